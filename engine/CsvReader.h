#pragma once
// Reads CSV text one logical line at a time: the dialect the export writes and the
// usual hand-made variants. The whole file is handed over as one buffer.
//
// The reader is a state machine of three states (at the start of a field, inside an
// unquoted field, inside a quoted field) driven one byte at a time, with a look at
// the following byte after a separator and after a double quote. CR, LF and NUL end
// a line outside quotes; a second CR or LF right after belongs to the same line end.
//
// Malformed input is never rejected; every byte sequence reads as some line:
// - a double quote inside an unquoted field makes the rest of that field quoted;
// - a closing quote followed by anything but a quote or the separator ends the field,
//   and that byte starts the next one ("ab"c gives ab and c);
// - an unclosed quote runs to the end of the data, taking every following line into
//   its field, with each CR, LF or NUL becoming a CR.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Bytes.h"

namespace vel {

inline constexpr int kCsvMinimumFields = 30;

struct CsvLine {
    // At least 30 texts, padded with empty ones; more when the line has more.
    std::vector<std::string> fields;
    // The fields the line itself ended, without the padding.
    int fieldCount = 0;
};

// Field k of a line; k beyond the list gives an empty text.
const std::string& FieldOfLine(const CsvLine& line, int k);

class CsvReader {
public:
    CsvReader(ByteView data, char separator);

    // Reads the next logical line into `line`, reusing its storage; false at the end
    // of the data.
    bool ReadCsvLine(CsvLine& line);
    void SeekToStart() { pos_ = 0; }
    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return data_.size(); }

private:
    enum class State { FieldStart, Unquoted, Quoted };
    enum class Step { Continue, LineEnd, DataEnd };

    Step FieldStartByte(int byte, CsvLine& line);
    Step UnquotedByte(int byte, CsvLine& line);
    Step QuotedByte(int byte, CsvLine& line);

    int Next() { return pos_ < data_.size() ? data_[pos_++] : kEnd; }
    int Peek() const { return pos_ < data_.size() ? data_[pos_] : kEnd; }
    void AppendPlainRun(std::string& field, bool quoted);
    void SkipPairedLineEnd();

    static constexpr int kEnd = -1;

    ByteView data_;
    int separator_;
    // The bytes that end a run of ordinary ones, unquoted and quoted: line ends, the
    // quote, and (unquoted) the separator.
    std::array<bool, 256> endsUnquotedRun_{};
    std::array<bool, 256> endsQuotedRun_{};
    std::size_t pos_ = 0;
    State state_ = State::FieldStart;
};

// Data lines of the whole buffer: all lines, less the first when it holds field names;
// never below 0. Leaves the reader at the end of the data.
int GetNumberOfRecords(CsvReader& reader, bool fieldNamesOption);

}  // namespace vel
