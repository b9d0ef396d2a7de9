#include "velconv/cli/PasswordFromFile.h"

#include <fstream>
#include <utility>

namespace vel {

std::optional<std::string> ReadPasswordFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (in.bad()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string> PasswordFromFile::AskPassword() { return std::exchange(password_, std::nullopt); }

}  // namespace vel
