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

#include "platform/LargePages.h"

namespace vel {

class FileImage {
public:
    // 0 when the whole file was read, else the errno that stopped it (EISDIR for a
    // folder); the bytes then hold what was read before.
    int Read(const std::string& path);

    std::span<const std::uint8_t> Bytes() const { return bytes_.Bytes(); }

private:
    int ReadFrom(int fd, std::size_t expected);

    LargePageBuffer bytes_;
};

}  // namespace vel
