#pragma once
// A value in braces on the command line, such as csv:infile:{My Data/addr.pdb}. The
// platform splits an unquoted value at its white space, so the value may run over
// several arguments; it is put together again with one space between the pieces.
#include <string>
#include <vector>

namespace vel {

// Takes the value that begins at the first "{" of argument i (or of the first later
// argument holding one) and stores it in `value`. Returns the index of the argument
// where the value ended. A value whose "}" never comes takes the rest of the line.
std::size_t TakeBracedValue(const std::vector<std::string>& args, std::size_t i, std::string& value);

}  // namespace vel
