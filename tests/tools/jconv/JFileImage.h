#pragma once
// Database files written byte by byte for the tests, each field appended with its own
// call so that a test reads as the layout it builds.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Bytes.h"

class Image {
public:
    Image& U8(std::uint32_t v) { return Put(v, 1); }
    Image& BE16(std::uint32_t v) { return Put(v, 2); }
    Image& BE32(std::uint32_t v) { return Put(v, 4); }
    // Text in a fixed width, the rest zero; the text must leave room for its NUL
    // unless `width` is 0, which writes the text and one NUL.
    Image& Text(std::string_view text, std::size_t width = 0) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.insert(bytes_.end(), width ? width - text.size() : 1, 0);
        return *this;
    }
    Image& Raw(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Image& Zeros(std::size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    // The same 16-bit value in n slots.
    Image& Repeat16(std::uint32_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) BE16(v);
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    const vel::Bytes& Bytes() const { return bytes_; }
    vel::ByteView View() const { return bytes_; }
    std::string String() const { return std::string(bytes_.begin(), bytes_.end()); }
    // Overwrites a 32-bit value already written (a record offset known only later).
    void PatchBE32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }

private:
    Image& Put(std::uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    vel::Bytes bytes_;
};

// The 78-byte header of a database of n records, followed by its record list with
// zero offsets (patched by the caller once the records' places are known).
inline Image Header(std::string_view title, std::string_view type, std::string_view creator,
                    std::uint16_t version, std::uint32_t appInfoOffset, std::uint16_t n) {
    Image h;
    h.Text(title, 32)         //  0 name
        .BE16(0x0008)         // 32 attributes: backup
        .BE16(version)        // 34 version (5.x: flags)
        .BE32(0xB5E50000u)    // 36 created
        .BE32(0xB5E50000u)    // 40 modified
        .BE32(0)              // 44 backed up
        .BE32(0)              // 48 modification number
        .BE32(appInfoOffset)  // 52 application information
        .BE32(0)              // 56 sort information
        .Raw(type)            // 60 type
        .Raw(creator)         // 64 creator
        .BE32(0)              // 68 unique ID seed
        .BE32(0)              // 72 next record list
        .BE16(n);             // 76 record count
    return h;
}
