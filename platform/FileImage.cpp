#include "platform/FileImage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = slack ? RoundUp(start, kLargePage) : start;
    if (aligned > start) ::munmap(raw, aligned - start);
    if (const std::size_t tail = start + slack - aligned) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    if (slack) ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

}  // namespace

FileImage::~FileImage() { Release(); }

FileImage::FileImage(FileImage&& other) noexcept { *this = std::move(other); }

FileImage& FileImage::operator=(FileImage&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void FileImage::Release() {
    if (data_) ::munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

bool FileImage::Reserve(std::size_t capacity) {
    capacity = capacity >= kLargePage ? RoundUp(capacity, kLargePage) : RoundUp(capacity, PageSize());
    std::uint8_t* fresh = MapMemory(capacity);
    if (!fresh) return false;
    if (size_) std::memcpy(fresh, data_, size_);
    if (data_) ::munmap(data_, capacity_);
    data_ = fresh;
    capacity_ = capacity;
    return true;
}

int FileImage::Read(const std::string& path) {
    Release();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    // The size is a hint only: a pipe, or a file that grows meanwhile, is read to its end.
    if (!error) error = ReadFrom(fd, S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 65536);
    ::close(fd);
    return error;
}

int FileImage::ReadFrom(int fd, std::size_t expected) {
    // One byte more than expected, so that the end of a file of the size it claims is
    // found without growing the memory.
    if (!Reserve(expected + 1)) return ENOMEM;
    for (;;) {
        if (size_ == capacity_ && !Reserve(capacity_ * 2)) return ENOMEM;
        ssize_t n = ::read(fd, data_ + size_, capacity_ - size_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        size_ += static_cast<std::size_t>(n);
    }
}

}  // namespace vel
