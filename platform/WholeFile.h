#pragma once
// Reading a whole file in one go, as every reader of the programs does: the CSV input,
// databases, users.dat, the registry file. A folder is refused (EISDIR) rather than
// read as empty.
#include <cstdint>
#include <string>
#include <vector>

namespace vel {

// 0 when the file was read, else the errno that stopped it; `bytes` then holds what
// was read before.
int ReadWholeFile(const std::string& path, std::string& bytes);
int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// The same from an open descriptor (standard input, say), read from where it stands.
int ReadWholeDescriptor(int fd, std::string& bytes);

}  // namespace vel
