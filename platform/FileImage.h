#pragma once
// A whole file read into memory that is cheap to fill and to walk. A large file goes
// into memory of its own taken straight from the system in large pages (2 MiB where
// the system offers them): nothing is zeroed or copied twice by the program, and a walk
// over the bytes meets a few hundred times fewer pages than in ordinary 4 KiB pages.
// Every page a program touches for the first time costs a fault, which on virtual
// machines is dear, so this is what the readers that walk whole databases use.
//
// The bytes are a copy: the file may be rewritten or cut short meanwhile by anyone.
// Pipes, terminals and /dev/stdin are read to their end all the same, unless the
// reader says from the first bytes how much of the input can matter (ReadExtent).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/LargePages.h"

namespace vel {

// How much of an input is worth reading, told from its first bytes: up to `bytes`.
// Input beyond that is refused (EFBIG) when `refuseMore`, else left unread.
struct ReadExtent {
    std::uint64_t bytes = 0;
    bool refuseMore = false;
};
// Nothing while the bytes read so far do not tell yet.
using ExtentJudge = std::function<std::optional<ReadExtent>(std::span<const std::uint8_t>)>;

class FileImage {
public:
    // 0 when the whole file (or as much as `judge` allows) was read, else the errno
    // that stopped it (EISDIR for a folder, EFBIG past a refusing extent); the bytes
    // then hold what was read before.
    int Read(const std::string& path, const ExtentJudge& judge = {});

    std::span<const std::uint8_t> Bytes() const { return bytes_.Bytes(); }

private:
    int ReadFrom(int fd, std::size_t expected, const ExtentJudge& judge);

    LargePageBuffer bytes_;
};

}  // namespace vel
