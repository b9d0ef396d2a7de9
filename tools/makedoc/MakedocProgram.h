#pragma once
// The makedoc command line:
//
//   makedoc -d DOC.pdb OUT.txt     a doc file to text: the text has CR LF line ends,
//                                  as the other text files of the system
//   makedoc IN.txt DOC.pdb TITLE   a text to a doc file titled TITLE (at most 31
//                                  characters kept); the doc holds LF line ends, as
//                                  the handheld's readers expect
//
// A "--" before the files (after "-d" in the first form) ends the options, so a text
// file called "-d" can be named.
//
// The conversion itself is txt2pdbdoc's (Debian package txt2pdbdoc), run without a
// shell in a private folder made for the run; the output replaces the target only
// once it is complete.
//
// Exit status: 0 converted; 1 not converted (the reason on standard error, prefixed
// "makedoc: "); 2 a usage error.
#include <iosfwd>
#include <string>
#include <vector>

namespace makedoc {

enum ExitStatus { kConverted = 0, kFailed = 1, kUsageError = 2 };

// Runs one command line (without the program's name); txt2pdbdoc is the program
// that converts (found on PATH when it has no "/"). "--help" (or "-h") and
// "--version" alone write to `out` and succeed.
int RunMakedoc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::string& txt2pdbdoc = "txt2pdbdoc");

// Text line ends: every line end (LF, CR LF) made CR LF, or made LF.
std::string WithCrLf(const std::string& text);
std::string WithLf(const std::string& text);

}  // namespace makedoc
