// LargePageBuffer in WebAssembly: one linear memory and no pages to advise, where an
// anonymous mapping is the allocator's memory zeroed first. Plain allocator memory,
// grown by realloc, gives the same buffer without writing every byte twice.
#include "platform/LargePages.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace vel {

LargePageBuffer::~LargePageBuffer() { Release(); }

LargePageBuffer::LargePageBuffer(LargePageBuffer&& other) noexcept { *this = std::move(other); }

LargePageBuffer& LargePageBuffer::operator=(LargePageBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void LargePageBuffer::Release() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

void LargePageBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    void* larger = std::realloc(data_, capacity);
    if (!larger) throw std::bad_alloc();
    data_ = static_cast<std::uint8_t*>(larger);
    capacity_ = capacity;
}

std::uint8_t* LargePageBuffer::Extend(std::size_t size) {
    if (capacity_ - size_ < size) Reserve(std::max(capacity_ * 2, size_ + size));
    std::uint8_t* at = data_ + size_;
    size_ += size;
    return at;
}

}  // namespace vel
