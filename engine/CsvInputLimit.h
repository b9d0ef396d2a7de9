#pragma once
// How far a CSV text that can be read only once (standard input, a pipe) is read
// before it is built: to its end, or only as far as shows that it is no CSV file of a
// database. A database's CSV file holds the field names and at most 65504 records,
// each line at most kLongestCsvLine bytes, and no NUL byte; a few empty lines may end
// it. An endless input (/dev/zero, `yes a,b`) is thus stopped early rather than
// gathered without end.
#include <cstddef>
#include <string_view>

namespace vel {

// Empty lines a file may end with beyond the largest database's lines.
inline constexpr int kCsvTrailingLineSlack = 64;
// The logical lines of the largest database's CSV file, with that slack.
int MostCsvInputLines();

class CsvInputLimit {
public:
    enum class Verdict {
        More,          // read on
        NoCsv,         // a NUL byte or a line too long: the build refuses it and says why
        TooManyLines,  // more lines than any database's CSV file has: the caller says so
    };

    // The next piece of the input, as read.
    Verdict Take(std::string_view piece);
    // Logical lines ended so far (line ends outside quoted values; CR LF is one).
    int Lines() const { return lines_; }

private:
    bool quoted_ = false;
    bool afterLineEnd_ = false;  // the next CR or LF belongs to the same line end
    int lines_ = 0;
    std::size_t lineBytes_ = 0;  // of the physical line being read
};

}  // namespace vel
