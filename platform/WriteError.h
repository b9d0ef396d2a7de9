#pragma once
// How a failed write is told. Writes meet a limit of the user's own making, the file
// size limit (`ulimit -f`): by default the system then ends the program with SIGXFSZ,
// without a word and before it can tidy up. The programs ignore that signal instead
// (IgnoreFileSizeSignal, at their start), so the write fails with EFBIG, the one
// writer keeps the old file and the message says what happened.
#include <string>

namespace vel {

// Makes a write past the file size limit fail with EFBIG instead of ending the
// program. Programs started later inherit it.
void IgnoreFileSizeSignal();

// The system's words for a write's errno, but "file size limit reached" for EFBIG
// (whose usual words, "File too large", blame the file).
std::string WriteErrorText(int error);

}  // namespace vel
