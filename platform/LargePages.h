#pragma once
// Large buffers filled once from their start to their end (the records of a database
// being built, a whole database read for a walk over it) fault their memory in one page
// at a time, and on some machines every fault costs more than filling the page. Where
// the system offers transparent huge pages on request, such a buffer can have them: a
// few faults of 2 MiB instead of thousands of 4 KiB. Only a hint; where the system has
// none, nothing changes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vel {

// A growing buffer of bytes in memory of its own. From 2 MiB on it is aligned to 2 MiB
// and advised as above; a smaller one keeps to ordinary pages, as a huge page would be
// zeroed whole for a few bytes. Bytes it grows by are not written (the system's memory
// is zero already) and nothing is copied until it outgrows its capacity.
class LargePageBuffer {
public:
    LargePageBuffer() = default;
    ~LargePageBuffer();
    LargePageBuffer(LargePageBuffer&& other) noexcept;
    LargePageBuffer& operator=(LargePageBuffer&& other) noexcept;
    LargePageBuffer(const LargePageBuffer&) = delete;
    LargePageBuffer& operator=(const LargePageBuffer&) = delete;

    // Makes room for at least `capacity` bytes; throws std::bad_alloc without memory.
    void Reserve(std::size_t capacity);
    // Grows by `size` bytes and returns where they start.
    std::uint8_t* Extend(std::size_t size);
    // Cuts the buffer back to its first `size` bytes.
    void Shrink(std::size_t size) { size_ = size < size_ ? size : size_; }
    // Gives the memory back.
    void Release();

    std::uint8_t* Data() { return data_; }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // bytes mapped at data_
};

}  // namespace vel
