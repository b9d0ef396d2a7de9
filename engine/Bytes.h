#pragma once
// Byte buffers and the two byte orders of a database file. The container and the
// definition record are big-endian; the values inside data records are little-endian.
// Every read goes through ByteReader, which answers 0 for bytes past the end, so no
// caller can read outside its buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView ViewOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Sequential reader over a buffer; bytes past the end read as 0.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

    std::uint8_t U8() { return pos_ < bytes_.size() ? bytes_[pos_++] : (pos_++, 0); }
    std::uint16_t BE16() {
        std::uint16_t hi = U8();
        return static_cast<std::uint16_t>(hi << 8 | U8());
    }
    std::uint32_t BE32() {
        std::uint32_t hi = BE16();
        return hi << 16 | BE16();
    }
    template <std::size_t N>
    void Raw(std::array<char, N>& out) {
        for (auto& c : out) c = static_cast<char>(U8());
    }
    template <std::size_t N>
    void Raw(std::array<std::int8_t, N>& out) {
        for (auto& c : out) c = static_cast<std::int8_t>(U8());
    }
    std::size_t Position() const { return pos_; }

private:
    ByteView bytes_;
    std::size_t pos_ = 0;
};

// Appending writer; the 16-bit forms write the low 16 bits of the value.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : out_(out) {}

    void U8(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void BE16(std::uint32_t v) { U8(v >> 8), U8(v); }
    void BE32(std::uint32_t v) { BE16(v >> 16), BE16(v); }
    void LE16(std::uint32_t v) { U8(v), U8(v >> 8); }
    void LE32(std::uint32_t v) { LE16(v), LE16(v >> 16); }
    void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
    void Raw(ByteView bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    template <std::size_t N>
    void Raw(const std::array<char, N>& in) {
        for (char c : in) U8(static_cast<std::uint8_t>(c));
    }
    template <std::size_t N>
    void Raw(const std::array<std::int8_t, N>& in) {
        for (auto c : in) U8(static_cast<std::uint8_t>(c));
    }

private:
    Bytes& out_;
};

inline std::uint16_t LE16At(ByteView b, std::size_t at) {
    auto byte = [&](std::size_t i) -> std::uint32_t { return i < b.size() ? b[i] : 0; };
    return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8);
}
inline std::uint32_t LE32At(ByteView b, std::size_t at) {
    return LE16At(b, at) | static_cast<std::uint32_t>(LE16At(b, at + 2)) << 16;
}

// Text held in a fixed-width NUL-terminated field of a file record.
template <std::size_t N>
std::string TextOf(const std::array<char, N>& field) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string(field.data(), n);
}

// Stores text cut to N-1 characters, the rest of the field zero.
template <std::size_t N>
void SetText(std::array<char, N>& field, std::string_view text) {
    field.fill('\0');
    text = text.substr(0, std::min(text.size(), N - 1));
    std::copy(text.begin(), text.end(), field.begin());
}

}  // namespace vel
