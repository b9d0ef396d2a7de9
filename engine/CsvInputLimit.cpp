#include "engine/CsvInputLimit.h"

#include "engine/CsvReader.h"
#include "engine/DatabaseHeader.h"

namespace vel {

int MostCsvInputLines() { return kMaxDataRecords + 1 + kCsvTrailingLineSlack; }

// A double quote turns quoting on and off, as the reader's states do (a doubled one
// inside a value turns it off and on again); CR and LF end a line outside quotes, and a
// second one right after belongs to the same line end.
CsvInputLimit::Verdict CsvInputLimit::Take(std::string_view piece) {
    for (char c : piece) {
        if (c == '\0') return Verdict::NoCsv;
        const bool lineByte = c == '\r' || c == '\n';
        if (lineByte) {
            lineBytes_ = 0;
        } else if (++lineBytes_ > kLongestCsvLine) {
            return Verdict::NoCsv;
        }
        if (c == '"') quoted_ = !quoted_;
        if (!lineByte || quoted_) {
            afterLineEnd_ = false;
            continue;
        }
        if (afterLineEnd_) {
            afterLineEnd_ = false;
            continue;
        }
        afterLineEnd_ = true;
        if (++lines_ > MostCsvInputLines()) return Verdict::TooManyLines;
    }
    return Verdict::More;
}

}  // namespace vel
