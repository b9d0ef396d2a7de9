#pragma once
// Reads CSV text one logical line at a time: the dialect the export writes and the
// usual hand-made variants. The text is either in memory as a whole or comes from a
// source block by block (a file of any size, read into one reused buffer).
//
// The reader is a state machine of three states (at the start of a field, inside an
// unquoted field, inside a quoted field) driven one byte at a time, with a look at
// the following byte after a separator and after a double quote. CR, LF and NUL end
// a line outside quotes; a second CR or LF right after belongs to the same line end.
// Runs of ordinary bytes are taken at once.
//
// Malformed input is never rejected; every byte sequence reads as some line:
// - a double quote inside an unquoted field makes the rest of that field quoted;
// - a closing quote followed by anything but a quote or the separator ends the field,
//   and that byte starts the next one ("ab"c gives ab and c);
// - an unclosed quote runs to the end of the data, taking every following line into
//   its field, with each CR, LF or NUL becoming a CR.
//
// A line that the end of the buffer cuts (the rest is still in the source) is moved
// to the front of the buffer, more is read behind it, and the line is read again from
// its start; a line longer than the buffer makes the buffer grow.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bytes.h"

namespace vel {

inline constexpr int kCsvMinimumFields = 30;
inline constexpr std::size_t kCsvBlockSize = std::size_t{256} * 1024;

// The longest line a database's CSV file can hold, as the export writes it: 30 values
// of at most 65535 characters (a field's 16-bit length), each character at most 3
// bytes in UTF-8 (a doubled quote takes 2), within two quotes, then 29 separators and
// CR LF: 30 * (3 * 65535 + 2) + 29 + 2 = 5,898,241 bytes. A longer line is no such
// file's and is refused rather than gathered without end (an endless input without
// line ends, /dev/zero, an unclosed quote in a huge file). The largest such file is
// 65505 of these lines (the field names and 65504 records) and a byte-order mark.
inline constexpr std::size_t kLongestCsvLine = 30 * (3 * 65535 + 2) + 29 + 2;
inline constexpr std::uint64_t kLargestCsvFile = 3 + std::uint64_t{65505} * kLongestCsvLine;

struct CsvLine {
    // At least 30 texts, padded with empty ones; more when the line has more. They view
    // the reader's buffer or `scratch` and hold until the next line is read.
    std::vector<std::string_view> fields;
    // The fields the line itself ended, without the padding.
    int fieldCount = 0;
    // The texts that differ from the bytes they were read from: a doubled quote made
    // one, a line break inside quotes made a CR, a quote dropped inside a field.
    std::string scratch;
};

// Field k of a line; k beyond the list gives an empty text.
inline std::string_view FieldOfLine(const CsvLine& line, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= line.fields.size()) return {};
    return line.fields[static_cast<std::size_t>(k)];
}

// A line without any field: an empty line of the file. At the end of a file such
// lines hold no records.
inline bool IsBlankLine(const CsvLine& line) { return line.fieldCount == 0; }

// Where a reader's text comes from when it is not in memory as a whole.
class CsvBlockSource {
public:
    virtual ~CsvBlockSource() = default;
    // Puts up to `room` bytes of the text at `to` and returns how many; 0 only at its
    // end, or after a failure that the source has reported.
    virtual std::size_t Fill(std::uint8_t* to, std::size_t room) = 0;
    virtual bool Failed() const = 0;
};

class CsvReader {
public:
    // Over text held in memory as a whole.
    CsvReader(ByteView data, char separator);
    // Over the text of a source, read `blockSize` bytes at a time.
    CsvReader(CsvBlockSource& source, char separator, std::size_t blockSize = kCsvBlockSize);

    // Reads the next logical line into `line`, reusing its storage; false at the end
    // of the data.
    bool ReadCsvLine(CsvLine& line);
    // Back to the first line; only for text held in memory.
    void SeekToStart();
    // Bytes of the text before the next line.
    std::size_t Position() const { return consumed_ + pos_; }
    // The line of the file on which the next logical line starts, counted from 1:
    // CR LF, a lone CR and a lone LF each end one.
    std::size_t PhysicalLine() const { return physicalLine_; }
    // True when the source stopped with a failure rather than at its end, or a line
    // was longer than kLongestCsvLine.
    bool Failed() const { return tooLongLine_ > 0 || (source_ && source_->Failed()); }
    // The line of the file where a line too long to read starts, 0 when there was none
    // (the caller reports it; a failure of the source is reported by the source).
    std::size_t TooLongLine() const { return tooLongLine_; }

private:
    enum class State { FieldStart, Unquoted, Quoted };
    enum class Step { Continue, LineEnd, DataEnd, NoLine, NeedMore };

    Step ParseLine(CsvLine& line);
    void TakePlainFields(CsvLine& line);
    Step FieldStartByte(int byte, CsvLine& line);
    Step UnquotedByte(int byte, CsvLine& line);
    Step QuotedByte(int byte, CsvLine& line);
    Step LineEndByte(int byte);
    Step SkipPairedLineEnd();
    void Refill(std::size_t keepFrom);

    int Next() { return pos_ < data_.size() ? data_[pos_++] : EndCode(); }
    int Peek() const { return pos_ < data_.size() ? data_[pos_] : EndCode(); }
    int EndCode() const { return final_ ? kEnd : kMore; }

    // The field being read: a view of the data while its bytes stand there as they
    // are, its own copy in the line's scratch text once they do not.
    void StartField();
    void AddByte(char byte, std::size_t at, CsvLine& line);
    void AddPlainRun(bool quoted, CsvLine& line);
    std::size_t RunEnd(const std::array<bool, 256>& ends) const;
    void AddBytes(const std::uint8_t* bytes, std::size_t size, CsvLine& line);
    void MoveFieldToScratch(CsvLine& line);
    void EndField(CsvLine& line);
    void FinishLine(CsvLine& line);

    static constexpr int kEnd = -1;   // the text has ended
    static constexpr int kMore = -2;  // the buffer has ended; the source has more

    ByteView data_;
    bool final_ = true;  // nothing follows data_
    CsvBlockSource* source_ = nullptr;
    Bytes buffer_;              // data_ when reading from a source
    std::size_t consumed_ = 0;  // bytes of the text before data_
    int separator_;
    // The bytes that end a run of ordinary ones, unquoted and quoted: line ends, the
    // quote, and (unquoted) the separator.
    std::array<bool, 256> endsUnquotedRun_{};
    std::array<bool, 256> endsQuotedRun_{};
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;  // where the line being read begins in data_
    State state_ = State::FieldStart;
    std::size_t physicalLine_ = 1;
    std::size_t tooLongLine_ = 0;

    const std::uint8_t* fieldBegin_ = nullptr;
    std::size_t fieldSize_ = 0;
    bool fieldInScratch_ = false;
    std::size_t fieldScratchBegin_ = 0;
    struct ScratchField {
        std::size_t index;
        std::size_t offset;
        std::size_t size;
    };
    std::vector<ScratchField> scratchFields_;
};

// Data lines of the whole buffer: all lines, less the first when it holds field names
// and less the blank lines that end the buffer. Leaves the reader at the end of the data.
int GetNumberOfRecords(CsvReader& reader, bool fieldNamesOption);

}  // namespace vel
