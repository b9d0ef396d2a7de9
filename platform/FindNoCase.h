#pragma once
// Folders copied from Windows keep the spelling they had there ("Users.DAT",
// "SMITHJ", "install"), and Windows found them in any letter case; so do we.
#include <filesystem>
#include <string>

namespace vel {

// The entry of folder called name: name itself when it exists as spelt, else the
// entry whose name equals it without regard to letter case (the first in name
// order when there are several), else folder/name as spelt, which is what a
// caller that has to create it should create.
std::filesystem::path FindNoCase(const std::filesystem::path& folder, const std::string& name);

}  // namespace vel
