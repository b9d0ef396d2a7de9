#pragma once
// The output names the conversion pages propose for an input file.
#include <string>

namespace vel {

constexpr std::size_t kDatabaseNameLength = 31;

// The path with its extension (the last "." of the file-name part and what follows)
// replaced by `extension`; a name without one gets `extension` appended.
std::string WithExtension(const std::string& path, const std::string& extension);

// The output name proposed for an input file: its extension replaced by `extension`
// (".CSV", ".PDB") written in the letter case of the input's own extension, letter by
// letter (contacts.pdb gives contacts.csv, ADDR.PDB gives ADDR.CSV); an input without
// an extension gets `extension` as it stands. When a file of that name exists in
// another letter case, that file is the one proposed, since on this platform the
// other spelling would be a second file.
std::string DerivedName(const std::string& path, const std::string& extension);

// The file-name part without folder and extension.
std::string BareName(const std::string& path);

// A database name as the handheld stores it: at most 31 characters.
std::string CutDatabaseName(const std::string& name);

}  // namespace vel
