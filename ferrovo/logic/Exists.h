#pragma once
// Whether anything (a file, a folder, a link to one) is there under the name.
#include <string>

namespace vel {

bool Exists(const std::string& path);

}  // namespace vel
