#pragma once
// A whole file read into memory that is cheap to fill and to walk. A large file goes
// into memory of its own taken straight from the system in large pages (2 MiB where
// the system offers them): nothing is zeroed or copied twice by the program, and a walk
// over the bytes meets a few hundred times fewer pages than in ordinary 4 KiB pages.
// Every page a program touches for the first time costs a fault, which on virtual
// machines is dear, so this is what the readers that walk whole databases use.
//
// The bytes are a copy: the file may be rewritten or cut short meanwhile by anyone.
// Pipes, terminals and /dev/stdin are read to their end all the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vel {

class FileImage {
public:
    FileImage() = default;
    ~FileImage();
    FileImage(FileImage&& other) noexcept;
    FileImage& operator=(FileImage&& other) noexcept;
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    // 0 when the whole file was read, else the errno that stopped it (EISDIR for a
    // folder); the bytes then hold what was read before.
    int Read(const std::string& path);

    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    bool Reserve(std::size_t capacity);
    int ReadFrom(int fd, std::size_t expected);
    void Release();

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // bytes mapped at data_
};

}  // namespace vel
