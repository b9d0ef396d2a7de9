#pragma once
// Whether two names lead to one file: the same device and inode once links are
// followed. Names alone cannot tell ("a.pdb", "./a.pdb", a link to it, and on this
// platform "A.PDB" is another file).
#include <string>

namespace vel {

// False when either name names nothing.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace vel
