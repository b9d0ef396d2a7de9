#include "engine/CsvReader.h"

#include <algorithm>
#include <cstring>

namespace vel {

namespace {

constexpr int kQuote = '"';

bool IsLineEndByte(int byte) { return byte == '\r' || byte == '\n' || byte == '\0'; }

}  // namespace

CsvReader::CsvReader(ByteView data, char separator)
    : data_(data), separator_(static_cast<unsigned char>(separator)) {
    for (int byte : {int{'\r'}, int{'\n'}, 0, kQuote}) {
        endsUnquotedRun_[static_cast<std::size_t>(byte)] = true;
        endsQuotedRun_[static_cast<std::size_t>(byte)] = true;
    }
    endsUnquotedRun_[static_cast<std::size_t>(separator_)] = true;
}

CsvReader::CsvReader(CsvBlockSource& source, char separator, std::size_t blockSize)
    : CsvReader(ByteView{}, separator) {
    source_ = &source;
    final_ = false;
    buffer_.resize(std::max<std::size_t>(blockSize, 1));
}

void CsvReader::SeekToStart() {
    pos_ = 0;
    physicalLine_ = 1;
}

bool CsvReader::ReadCsvLine(CsvLine& line) {
    if (tooLongLine_) return false;
    const std::size_t physicalLine = physicalLine_;
    Step step = ParseLine(line);
    while (step == Step::NeedMore) {
        if (data_.size() - lineStart_ > kLongestCsvLine) break;
        // The line is read again from its start once more of it is in the buffer.
        Refill(lineStart_);
        physicalLine_ = physicalLine;
        step = ParseLine(line);
    }
    if (pos_ - lineStart_ > kLongestCsvLine || step == Step::NeedMore) {
        tooLongLine_ = physicalLine;
        line.fields.clear();
        line.fieldCount = 0;
        return false;
    }
    FinishLine(line);
    return step != Step::NoLine;
}

CsvReader::Step CsvReader::ParseLine(CsvLine& line) {
    lineStart_ = pos_;
    line.fieldCount = 0;
    line.scratch.clear();
    scratchFields_.clear();
    if (pos_ >= data_.size()) return final_ ? Step::NoLine : Step::NeedMore;
    state_ = State::FieldStart;
    StartField();
    Step step = Step::Continue;
    while (step == Step::Continue) {
        TakePlainFields(line);
        int byte = Next();
        if (byte == kMore) return Step::NeedMore;
        switch (state_) {
            case State::FieldStart:
                step = FieldStartByte(byte, line);
                break;
            case State::Unquoted:
                step = UnquotedByte(byte, line);
                break;
            case State::Quoted:
                step = QuotedByte(byte, line);
                break;
        }
    }
    return step == Step::LineEnd ? SkipPairedLineEnd() : step;
}

// Most fields are unquoted runs of ordinary bytes ended by the separator; they are
// taken here without a transition for every field. Anything else (a quote, a line end,
// the end of the buffer, a quote after the separator) is left to the state machine,
// from the start of the field it is in.
void CsvReader::TakePlainFields(CsvLine& line) {
    const bool fresh = state_ == State::Unquoted && fieldSize_ == 0 && !fieldInScratch_;
    if (state_ != State::FieldStart && !fresh) return;
    for (;;) {
        const std::size_t start = pos_;
        pos_ = RunEnd(endsUnquotedRun_);
        if (pos_ + 1 >= data_.size() || data_[pos_] != separator_ || data_[pos_ + 1] == kQuote) {
            pos_ = start;
            return;
        }
        // As the state machine does: a separator at the start of a field ends an empty
        // one and stays there; after bytes it opens the next field, unquoted.
        if (state_ == State::Unquoted || pos_ > start) {
            fieldBegin_ = data_.data() + start;
            fieldSize_ = pos_ - start;
            state_ = State::Unquoted;
        }
        EndField(line);
        ++pos_;
    }
}

CsvReader::Step CsvReader::FieldStartByte(int byte, CsvLine& line) {
    if (byte == kEnd) return Step::DataEnd;
    if (IsLineEndByte(byte)) return LineEndByte(byte);
    StartField();
    if (byte == kQuote) {
        state_ = State::Quoted;
    } else if (byte == separator_) {
        EndField(line);
    } else {
        AddByte(static_cast<char>(byte), pos_ - 1, line);
        AddPlainRun(false, line);
        state_ = State::Unquoted;
    }
    return Step::Continue;
}

CsvReader::Step CsvReader::UnquotedByte(int byte, CsvLine& line) {
    if (byte == kEnd || IsLineEndByte(byte)) {
        EndField(line);
        return byte == kEnd ? Step::DataEnd : LineEndByte(byte);
    }
    if (byte == separator_) {
        int next = Peek();
        if (next == kMore) return Step::NeedMore;
        EndField(line);
        StartField();
        // A quote right after the separator opens a quoted field; anything else,
        // a line end included, belongs to a new unquoted one.
        if (next == kQuote) {
            ++pos_;
            state_ = State::Quoted;
        }
    } else if (byte == kQuote) {
        int next = Peek();
        if (next == kMore) return Step::NeedMore;
        if (next == kQuote) {
            AddByte('"', pos_++, line);
        } else if (next == separator_) {
            ++pos_;
            EndField(line);
            state_ = State::FieldStart;
        } else {
            state_ = State::Quoted;
        }
    } else {
        AddByte(static_cast<char>(byte), pos_ - 1, line);
        AddPlainRun(false, line);
    }
    return Step::Continue;
}

CsvReader::Step CsvReader::QuotedByte(int byte, CsvLine& line) {
    if (byte == kEnd) {
        EndField(line);
        return Step::DataEnd;
    }
    if (byte == kQuote) {
        int next = Peek();
        if (next == kMore) return Step::NeedMore;
        if (next == kQuote) {
            AddByte('"', pos_++, line);
            return Step::Continue;
        }
        if (next == separator_) ++pos_;
        EndField(line);
        state_ = State::FieldStart;
        return Step::Continue;
    }
    if (IsLineEndByte(byte)) {
        // Stored text turns line breaks into LF later; here every break byte is one CR.
        if (LineEndByte(byte) == Step::NeedMore) return Step::NeedMore;
        AddByte('\r', pos_ - 1, line);
    } else {
        AddByte(static_cast<char>(byte), pos_ - 1, line);
    }
    AddPlainRun(true, line);
    return Step::Continue;
}

// A line-end byte just read, counted as a line of the file unless it is the CR of a
// CR LF pair (the LF counts).
CsvReader::Step CsvReader::LineEndByte(int byte) {
    if (byte == '\n') ++physicalLine_;
    if (byte == '\r') {
        int next = Peek();
        if (next == kMore) return Step::NeedMore;
        if (next != '\n') ++physicalLine_;
    }
    return Step::LineEnd;
}

// CR LF, LF CR, CR CR and LF LF each end one line.
CsvReader::Step CsvReader::SkipPairedLineEnd() {
    int next = Peek();
    if (next == kMore) return Step::NeedMore;
    if (next != '\r' && next != '\n') return Step::LineEnd;
    ++pos_;
    return LineEndByte(next);
}

// Moves the unread bytes from `keepFrom` on to the front of the buffer and reads more
// behind them; a line that fills half the buffer makes it grow, so that a long line
// is read again only a few times.
void CsvReader::Refill(std::size_t keepFrom) {
    std::size_t kept = data_.size() - keepFrom;
    if (kept > 0 && keepFrom > 0) std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
    consumed_ += keepFrom;
    if (kept > buffer_.size() / 2) buffer_.resize(buffer_.size() * 2);
    std::size_t got = source_->Fill(buffer_.data() + kept, buffer_.size() - kept);
    final_ = got == 0;
    data_ = ByteView(buffer_.data(), kept + got);
    pos_ = 0;
}

void CsvReader::StartField() {
    fieldSize_ = 0;
    fieldInScratch_ = false;
}

// Bytes that follow the field's bytes in the data extend its view; any others move
// the field into the scratch text.
void CsvReader::AddBytes(const std::uint8_t* bytes, std::size_t size, CsvLine& line) {
    if (size == 0) return;
    if (!fieldInScratch_) {
        if (fieldSize_ == 0) fieldBegin_ = bytes;
        if (fieldBegin_ + fieldSize_ == bytes) {
            fieldSize_ += size;
            return;
        }
        MoveFieldToScratch(line);
    }
    line.scratch.append(reinterpret_cast<const char*>(bytes), size);
}

// One byte of the field, read from data position `at`; a byte the reader changed
// (a line break made CR) cannot be viewed where it was read.
void CsvReader::AddByte(char byte, std::size_t at, CsvLine& line) {
    if (data_[at] == static_cast<std::uint8_t>(byte)) return AddBytes(data_.data() + at, 1, line);
    MoveFieldToScratch(line);
    line.scratch.push_back(byte);
}

void CsvReader::MoveFieldToScratch(CsvLine& line) {
    if (fieldInScratch_) return;
    fieldInScratch_ = true;
    fieldScratchBegin_ = line.scratch.size();
    if (fieldSize_ > 0) line.scratch.append(reinterpret_cast<const char*>(fieldBegin_), fieldSize_);
}

// Ordinary bytes need no transition of their own; taking a run of them at once keeps
// large files fast.
void CsvReader::AddPlainRun(bool quoted, CsvLine& line) {
    std::size_t start = pos_;
    pos_ = RunEnd(quoted ? endsQuotedRun_ : endsUnquotedRun_);
    AddBytes(data_.data() + start, pos_ - start, line);
}

// Where the run of ordinary bytes from the current position ends. The scan keeps its
// place in a local: a member would be stored and read again around every byte read.
std::size_t CsvReader::RunEnd(const std::array<bool, 256>& ends) const {
    const std::uint8_t* const begin = data_.data();
    const std::uint8_t* const end = begin + data_.size();
    const std::uint8_t* p = begin + pos_;
    while (p != end && !ends[*p]) ++p;
    return static_cast<std::size_t>(p - begin);
}

void CsvReader::EndField(CsvLine& line) {
    auto index = static_cast<std::size_t>(line.fieldCount++);
    if (index == line.fields.size()) line.fields.emplace_back();
    if (fieldInScratch_) {
        scratchFields_.push_back({index, fieldScratchBegin_, line.scratch.size() - fieldScratchBegin_});
        line.fields[index] = {};
    } else {
        line.fields[index] = std::string_view(reinterpret_cast<const char*>(fieldBegin_), fieldSize_);
    }
    StartField();
}

// The scratch text is complete, so the views into it can be taken; then the padding.
void CsvReader::FinishLine(CsvLine& line) {
    const std::string_view scratch = line.scratch;
    for (const auto& field : scratchFields_)
        line.fields[field.index] = scratch.substr(field.offset, field.size);
    auto size = static_cast<std::size_t>(std::max(line.fieldCount, kCsvMinimumFields));
    line.fields.resize(size);
    for (auto k = static_cast<std::size_t>(line.fieldCount); k < size; ++k) line.fields[k] = {};
}

int GetNumberOfRecords(CsvReader& reader, bool fieldNamesOption) {
    reader.SeekToStart();
    CsvLine line;
    if (fieldNamesOption) reader.ReadCsvLine(line);
    int records = 0;
    int blanks = 0;  // not yet known to be followed by a record
    while (reader.ReadCsvLine(line)) {
        if (IsBlankLine(line)) {
            ++blanks;
        } else {
            records += blanks + 1;
            blanks = 0;
        }
    }
    return records;
}

}  // namespace vel
