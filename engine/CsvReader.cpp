#include "engine/CsvReader.h"

#include <algorithm>

namespace vel {

namespace {

constexpr int kQuote = '"';

bool IsLineEndByte(int byte) { return byte == '\r' || byte == '\n' || byte == '\0'; }

// The field in progress is always the one just past the ended ones.
std::string& OpenField(CsvLine& line) {
    auto index = static_cast<std::size_t>(line.fieldCount);
    if (index == line.fields.size()) line.fields.emplace_back();
    line.fields[index].clear();
    return line.fields[index];
}

std::string& CurrentField(CsvLine& line) { return line.fields[static_cast<std::size_t>(line.fieldCount)]; }

void EndField(CsvLine& line) { ++line.fieldCount; }

void PadFields(CsvLine& line) {
    auto size = static_cast<std::size_t>(std::max(line.fieldCount, kCsvMinimumFields));
    line.fields.resize(size);
    for (auto k = static_cast<std::size_t>(line.fieldCount); k < size; ++k) line.fields[k].clear();
}

}  // namespace

const std::string& FieldOfLine(const CsvLine& line, int k) {
    static const std::string kEmpty;
    if (k < 0 || static_cast<std::size_t>(k) >= line.fields.size()) return kEmpty;
    return line.fields[static_cast<std::size_t>(k)];
}

CsvReader::CsvReader(ByteView data, char separator)
    : data_(data), separator_(static_cast<unsigned char>(separator)) {
    for (int byte : {int{'\r'}, int{'\n'}, 0, kQuote}) {
        endsUnquotedRun_[static_cast<std::size_t>(byte)] = true;
        endsQuotedRun_[static_cast<std::size_t>(byte)] = true;
    }
    endsUnquotedRun_[static_cast<std::size_t>(separator_)] = true;
}

bool CsvReader::ReadCsvLine(CsvLine& line) {
    line.fieldCount = 0;
    bool hasLine = pos_ < data_.size();
    if (hasLine) {
        state_ = State::FieldStart;
        Step step = Step::Continue;
        while (step == Step::Continue) {
            int byte = Next();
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
        if (step == Step::LineEnd) SkipPairedLineEnd();
    }
    PadFields(line);
    return hasLine;
}

CsvReader::Step CsvReader::FieldStartByte(int byte, CsvLine& line) {
    if (byte == kEnd) return Step::DataEnd;
    if (IsLineEndByte(byte)) return Step::LineEnd;
    if (byte == kQuote) {
        OpenField(line);
        state_ = State::Quoted;
    } else if (byte == separator_) {
        OpenField(line);
        EndField(line);
    } else {
        std::string& field = OpenField(line);
        field.push_back(static_cast<char>(byte));
        AppendPlainRun(field, false);
        state_ = State::Unquoted;
    }
    return Step::Continue;
}

CsvReader::Step CsvReader::UnquotedByte(int byte, CsvLine& line) {
    if (byte == kEnd || IsLineEndByte(byte)) {
        EndField(line);
        return byte == kEnd ? Step::DataEnd : Step::LineEnd;
    }
    if (byte == separator_) {
        EndField(line);
        OpenField(line);
        // A quote right after the separator opens a quoted field; anything else,
        // a line end included, belongs to a new unquoted one.
        if (Peek() == kQuote) {
            ++pos_;
            state_ = State::Quoted;
        }
    } else if (byte == kQuote) {
        int next = Peek();
        if (next == kQuote) {
            ++pos_;
            CurrentField(line).push_back('"');
        } else if (next == separator_) {
            ++pos_;
            EndField(line);
            state_ = State::FieldStart;
        } else {
            state_ = State::Quoted;
        }
    } else {
        std::string& field = CurrentField(line);
        field.push_back(static_cast<char>(byte));
        AppendPlainRun(field, false);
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
        if (next == kQuote) {
            ++pos_;
            CurrentField(line).push_back('"');
            return Step::Continue;
        }
        if (next == separator_) ++pos_;
        EndField(line);
        state_ = State::FieldStart;
        return Step::Continue;
    }
    std::string& field = CurrentField(line);
    // Stored text turns line breaks into LF later; here every break byte is one CR.
    field.push_back(IsLineEndByte(byte) ? '\r' : static_cast<char>(byte));
    AppendPlainRun(field, true);
    return Step::Continue;
}

// Ordinary bytes need no transition of their own; taking a run of them at once keeps
// large files fast.
void CsvReader::AppendPlainRun(std::string& field, bool quoted) {
    const auto& ends = quoted ? endsQuotedRun_ : endsUnquotedRun_;
    std::size_t start = pos_;
    while (pos_ < data_.size() && !ends[data_[pos_]]) ++pos_;
    field.append(reinterpret_cast<const char*>(data_.data()) + start, pos_ - start);
}

// CR LF, LF CR, CR CR and LF LF each end one line.
void CsvReader::SkipPairedLineEnd() {
    int next = Peek();
    if (next == '\r' || next == '\n') ++pos_;
}

int GetNumberOfRecords(CsvReader& reader, bool fieldNamesOption) {
    reader.SeekToStart();
    CsvLine line;
    int lines = 0;
    while (reader.ReadCsvLine(line)) ++lines;
    return fieldNamesOption ? std::max(lines - 1, 0) : lines;
}

}  // namespace vel
