#include "engine/CsvFileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/CsvText.h"

namespace vel {

namespace {

constexpr std::size_t kNameBytes = 32;

// The length of the UTF-8 text that can be converted now: all of it but a sequence
// the end cuts, and a CR at the end, whose line end depends on the byte after it.
std::size_t CompleteUtf8(std::string_view raw) {
    if (!raw.empty() && raw.back() == '\r') return raw.size() - 1;
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(raw[i]); };
    std::size_t start = raw.size();
    while (start > 0 && raw.size() - start < 3 && (byte(start - 1) & 0xC0) == 0x80) --start;
    if (start == 0) return raw.size();
    --start;
    std::uint8_t lead = byte(start);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return raw.size() - start < length ? start : raw.size();
}

}  // namespace

CsvFileText::CsvFileText(Engine& engine, std::string name, std::size_t blockSize)
    : engine_(engine), name_(std::move(name)), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

CsvFileText::~CsvFileText() {
    if (fd_ >= 0) ::close(fd_);
}

int CsvFileText::Open() {
    fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return errno;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    regular_ = S_ISREG(st.st_mode);
    if (regular_) size_ = static_cast<std::size_t>(st.st_size);
    return 0;
}

std::size_t CsvFileText::Fill(std::uint8_t* to, std::size_t room) {
    if (failed_ || (!started_ && !Start())) return 0;
    if (undecided_) return FillUndecided(to, room);
    return utf8_ ? FillConverted(to, room) : FillPlain(to, room);
}

bool CsvFileText::CheckToTheEnd() {
    Bytes scratch(blockSize_);
    while (Fill(scratch.data(), scratch.size()) > 0) {
    }
    return !failed_;
}

// The first bytes decide: a NUL among them may be a database's name, the byte-order
// mark makes the file UTF-8.
bool CsvFileText::Start() {
    started_ = true;
    if (!ReadHead(kNameBytes)) return false;
    if (head_.find('\0') != std::string::npos) {
        if (ReadHead(kHeadOfKind)) RefuseBinary(engine_, name_, ViewOf(head_));
        failed_ = true;
        return false;
    }
    utf8_ = engine_.options.csvEncoding == CsvEncoding::Utf8;
    undecided_ = engine_.options.csvEncoding == CsvEncoding::Automatic;
    if (StartsWithUtf8Mark(head_)) {
        utf8_ = true;
        undecided_ = false;
        headPos_ = kUtf8Mark.size();
    }
    return true;
}

// Reads until the head holds `size` bytes or the file has ended.
bool CsvFileText::ReadHead(std::size_t size) {
    std::size_t filled = head_.size();
    head_.resize(size);
    while (filled < size) {
        long got = ReadSome(head_.data() + filled, size - filled);
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    head_.resize(filled);
    return !failed_;
}

std::size_t CsvFileText::FillPlain(std::uint8_t* to, std::size_t room) {
    if (headPos_ < head_.size()) {
        std::size_t n = std::min(room, head_.size() - headPos_);
        std::memcpy(to, head_.data() + headPos_, n);
        headPos_ += n;
        return n;
    }
    return ReadRaw(to, room);
}

// ASCII reads the same in both encodings, so it is handed over as it comes; the
// first byte beyond it decides for the rest.
std::size_t CsvFileText::FillUndecided(std::uint8_t* to, std::size_t room) {
    std::size_t n = FillPlain(to, room);
    const std::string_view given(reinterpret_cast<const char*>(to), n);
    const std::size_t ascii = AsciiPrefix(given);
    CountPlace(given.substr(0, ascii));
    if (ascii == n) return n;
    Decide(given.substr(ascii));
    if (failed_) return 0;
    if (!utf8_) return n;  // the bytes stand as they are
    if (ascii > 0) return ascii;
    return FillConverted(to, room);
}

// `pending` is the input from its first byte beyond ASCII up to what is still to be
// read; as UTF-8 it waits for conversion.
void CsvFileText::Decide(std::string_view pending) {
    undecided_ = false;
    Utf8Check check;
    utf8_ = check.Take(pending) && RestIsUtf8(check) && check.Whole();
    if (failed_ || !utf8_) return;
    engine_.csvReadAsUtf8 = true;
    raw_.assign(pending);
    // A CR just before the byte that decided ended a line of its own.
    if (crPending_) {
        ++place_.line;
        place_.column = 1;
    }
}

// Looks through the input after what was handed over, up to its end. A regular file
// is read ahead where it stands; any other input is read to its end into the head,
// whence it is handed over next.
bool CsvFileText::RestIsUtf8(Utf8Check& check) {
    if (!check.Take(std::string_view(head_).substr(headPos_))) return false;
    if (!regular_) {
        std::string rest;
        Bytes block(blockSize_);
        while (std::size_t got = ReadRaw(block.data(), block.size())) {
            rest.append(reinterpret_cast<const char*>(block.data()), got);
        }
        head_.erase(0, headPos_);
        head_ += rest;
        headPos_ = 0;
        return !failed_ && check.Take(rest);
    }
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    std::string block(std::max<std::size_t>(blockSize_, 65536), '\0');
    for (;;) {
        ssize_t got = ::pread(fd_, block.data(), block.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            FailReading(errno);
            return false;
        }
        if (got == 0) return true;
        at += got;
        if (!check.Take(std::string_view(block).substr(0, static_cast<std::size_t>(got)))) return false;
    }
}

// The place after ASCII text handed over as it is, counted as ConvertNextBlock counts
// it; a CR at the end waits for the byte after it.
void CsvFileText::CountPlace(std::string_view ascii) {
    if (ascii.empty()) return;
    if (crPending_ && ascii.front() != '\n') {
        ++place_.line;
        place_.column = 1;
    }
    crPending_ = ascii.back() == '\r';
    if (crPending_) ascii.remove_suffix(1);
    const char* text = ascii.data();
    const std::size_t size = ascii.size();
    std::size_t lines = static_cast<std::size_t>(std::count(text, text + size, '\n'));
    const void* lastLf = size ? ::memrchr(text, '\n', size) : nullptr;
    std::size_t lastEnd = lastLf ? static_cast<std::size_t>(static_cast<const char*>(lastLf) - text) : size;
    // A CR ends a line of its own unless an LF follows it.
    for (const char* cr = static_cast<const char*>(std::memchr(text, '\r', size)); cr;
         cr = static_cast<const char*>(
             std::memchr(cr + 1, '\r', static_cast<std::size_t>(text + size - cr - 1)))) {
        std::size_t at = static_cast<std::size_t>(cr - text);
        if (at + 1 < size && text[at + 1] == '\n') continue;
        ++lines;
        if (lastEnd == size || at > lastEnd) lastEnd = at;
    }
    place_.line += lines;
    place_.column = lastEnd == size ? place_.column + size : size - lastEnd;
}

std::size_t CsvFileText::FillConverted(std::uint8_t* to, std::size_t room) {
    while (convertedPos_ == converted_.size()) {
        // The input may have ended while text still waits (a pipe read to its end).
        if (failed_ || (ended_ && raw_.empty() && headPos_ == head_.size())) return 0;
        ConvertNextBlock();
    }
    std::size_t n = std::min(room, converted_.size() - convertedPos_);
    std::memcpy(to, converted_.data() + convertedPos_, n);
    convertedPos_ += n;
    return n;
}

void CsvFileText::ConvertNextBlock() {
    const std::size_t before = raw_.size();
    if (headPos_ < head_.size()) {
        raw_.append(head_, headPos_);
        headPos_ = head_.size();
    } else {
        raw_.resize(before + blockSize_);
        std::size_t got = ReadRaw(reinterpret_cast<std::uint8_t*>(raw_.data()) + before, blockSize_);
        raw_.resize(before + got);
        if (failed_) return;
    }
    const std::size_t complete = ended_ ? raw_.size() : CompleteUtf8(raw_);
    converted_.clear();
    convertedPos_ = 0;
    Utf8Problem problem;
    if (!Utf8ToWindows1252(std::string_view(raw_).substr(0, complete), converted_, problem))
        return RefuseUtf8At(problem);
    raw_.erase(0, complete);
    // The place moves past the text; after its last line end there is no CR, since a
    // CR either ends a line itself or comes before the LF that does.
    std::size_t lastEnd = std::string::npos;
    for (std::size_t i = 0; i < converted_.size(); ++i) {
        char c = converted_[i];
        if (c == '\n' || (c == '\r' && (i + 1 == converted_.size() || converted_[i + 1] != '\n'))) {
            ++place_.line;
            lastEnd = i;
        }
    }
    place_.column =
        lastEnd == std::string::npos ? place_.column + converted_.size() : converted_.size() - lastEnd;
}

// `problem` counts from the start of the block; the file's reading reports it, unless
// the rest of the file holds a NUL byte.
void CsvFileText::RefuseUtf8At(Utf8Problem problem) {
    if (problem.line == 1) problem.column += place_.column - 1;
    problem.line += place_.line - 1;
    raw_.resize(blockSize_);
    while (ReadRaw(reinterpret_cast<std::uint8_t*>(raw_.data()), raw_.size()) > 0) {
    }
    if (!failed_) RefuseUtf8(engine_, name_, problem);
    failed_ = true;
}

// The file's next bytes, checked for NUL; 0 at its end (noted) or after a failure.
std::size_t CsvFileText::ReadRaw(std::uint8_t* to, std::size_t room) {
    if (ended_) return 0;
    long got = ReadSome(to, room);
    if (got <= 0) {
        ended_ = !failed_;
        return 0;
    }
    auto n = static_cast<std::size_t>(got);
    if (std::memchr(to, 0, n)) {
        // Not a database: it would have shown in the head.
        RefuseBinary(engine_, name_, ViewOf(head_));
        failed_ = true;
        return 0;
    }
    return n;
}

long CsvFileText::ReadSome(void* to, std::size_t room) {
    for (;;) {
        ssize_t got = ::read(fd_, to, room);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        FailReading(errno);
        return -1;
    }
}

void CsvFileText::FailReading(int error) {
    engine_.notices.SystemError(error, "ERROR:Opening File: %s for Reading\n", name_.c_str());
    failed_ = true;
}

}  // namespace vel
