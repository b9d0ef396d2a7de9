#pragma once
// The names the conversion pages propose: the output file for an input file, and the
// database name cut to what the handheld stores. The path helpers are platform/PathNames.
#include <string>

namespace vel {

constexpr std::size_t kDatabaseNameLength = 31;

// The output name proposed for an input file: its extension replaced by `extension`
// (".CSV", ".PDB") written in the letter case of the input's own extension, letter by
// letter (contacts.pdb gives contacts.csv, ADDR.PDB gives ADDR.CSV); an input without
// an extension gets `extension` as it stands. When a file of that name exists in
// another letter case, that file is the one proposed, since on this platform the
// other spelling would be a second file.
std::string DerivedName(const std::string& path, const std::string& extension);

// A database name as the handheld stores it: at most 31 characters.
std::string CutDatabaseName(const std::string& name);

}  // namespace vel
