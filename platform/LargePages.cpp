#include "platform/LargePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace vel {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// Fresh memory of `size` bytes; a large size (a whole number of large pages) starts on
// a large-page boundary and is offered to the system for large pages, which it can
// only use for whole aligned ones. The slack mapped to find the boundary is returned.
std::uint8_t* MapMemory(std::size_t size) {
    const std::size_t slack = size >= kLargePage ? kLargePage : 0;
    void* raw = ::mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    // The mapping's own pointer is kept and moved on to the boundary, so the memory is
    // never reached through a number turned back into a pointer.
    auto* const start = static_cast<std::uint8_t*>(raw);
    const auto address = reinterpret_cast<std::uintptr_t>(raw);
    const std::size_t lead = slack ? RoundUp(address, kLargePage) - address : 0;
    std::uint8_t* const aligned = start + lead;
    if (lead) ::munmap(start, lead);
    if (const std::size_t tail = slack - lead) ::munmap(aligned + size, tail);
#ifdef MADV_HUGEPAGE
    if (slack) ::madvise(aligned, size, MADV_HUGEPAGE);
#endif
    return aligned;
}

}  // namespace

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
    if (data_) ::munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

void LargePageBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    capacity = capacity >= kLargePage ? RoundUp(capacity, kLargePage) : RoundUp(capacity, PageSize());
    std::uint8_t* larger = MapMemory(capacity);
    if (data_) {
        std::memcpy(larger, data_, size_);
        ::munmap(data_, capacity_);
    }
    data_ = larger;
    capacity_ = capacity;
}

std::uint8_t* LargePageBuffer::Extend(std::size_t size) {
    if (capacity_ - size_ < size) Reserve(std::max(capacity_ * 2, size_ + size));
    std::uint8_t* at = data_ + size_;
    size_ += size;
    return at;
}

}  // namespace vel
