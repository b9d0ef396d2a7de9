#pragma once
// Reading a whole file in one go, as every reader of the programs does: the CSV input,
// databases, users.dat, the registry file, settings files, the editor's texts. A
// folder is refused (EISDIR) rather than read as empty. Errors are values: nothing
// here throws but std::bad_alloc, which the programs catch at their top.
//
// A limit bounds what is read: a regular file larger than it is refused unread, and
// a pipe or device (/dev/zero) is read only until it passes the limit; both give
// EFBIG. Readers pass the most their format can hold.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vel {

inline constexpr std::uint64_t kNoReadLimit = std::numeric_limits<std::uint64_t>::max();

// 0 when the file was read, else the errno that stopped it; `bytes` then holds what
// was read before (nothing after EFBIG).
int ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t limit = kNoReadLimit);
int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                  std::uint64_t limit = kNoReadLimit);

// The same from an open descriptor (standard input, say), read from where it stands.
int ReadWholeDescriptor(int fd, std::string& bytes, std::uint64_t limit = kNoReadLimit);

// The first line of a file (without its LF), read no further: a file whose first
// `most` bytes hold no LF (and that goes on) gives EFBIG, so that an endless file
// (/dev/zero) or a huge one is not read whole for one line.
int ReadFirstLine(const std::string& path, std::string& line, std::size_t most);

// The words for a reading error, as the readers word them: the system's, and for
// EFBIG that the input is larger than anything the reader takes.
std::string ReadErrorText(int error);

}  // namespace vel
