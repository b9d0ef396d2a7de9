#include "platform/LargePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace vel {

namespace {

constexpr std::size_t kLargePage = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// `size` bytes (a multiple of kLargePage) at an address that is a multiple of it: a
// larger mapping with its ends cut off.
std::uint8_t* MapAligned(std::size_t size) {
    void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t aligned = RoundUp(start, kLargePage);
    if (aligned > start) ::munmap(mapped, aligned - start);
    std::size_t tail = start + size + kLargePage - (aligned + size);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    AdviseLargePages(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

}  // namespace

void AdviseLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = RoundUp(start, page);  // the advice takes whole pages
    const std::uintptr_t end = (start + size) / page * page;
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

LargePageBuffer::~LargePageBuffer() {
    if (data_) ::munmap(data_, capacity_);
}

void LargePageBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    capacity = RoundUp(capacity, kLargePage);
    std::uint8_t* larger = MapAligned(capacity);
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
