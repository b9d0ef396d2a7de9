#pragma once
// The jconv95 command line:
//
//   jconv95 [options] 2 DATABASE.pdb OUT.csv [INFO]           database to CSV
//   jconv95 [options] 1 IN.csv DATABASE.pdb TITLE [INFO]      CSV to database
//
// "2" reads a JFile database of any version and writes its CSV file, and with INFO
// its information file (tools/jconv/InformationFile.h). "1" builds a database from a
// CSV file, every field a string unless INFO gives the fields' settings; it writes a
// JFile 2.x/3.x database unless --format 4 asks for 4.x, or INFO describes a 4.x or
// 5.x database and no --format is given (then 4.x, which JFile 5 upgrades itself).
// An existing output is replaced, only once it is complete. An input larger than any
// database (or its CSV or information file) can be is refused, a pipe or device once
// that much has been read; running out of memory stops the run with status 1.
//
// Options, before the direction: --format 2|4, --utf8 (CSV and information file in
// UTF-8), --separator C (one character instead of the comma), --help, --version; the
// direction, or "--", ends them. A "--" right after the direction is skipped too, so
// "jconv95 2 -- -d.pdb out.csv" reads the database "-d.pdb".
//
// Exit status: 0 converted; 1 not converted, or converted with records that could not
// be read; 2 a usage error. Messages go to standard error, prefixed "jconv95: ".
#include <iosfwd>
#include <string>
#include <vector>

namespace jconv {

enum ExitStatus { kConverted = 0, kFailed = 1, kUsageError = 2 };

// Runs one command line (without the program's name).
int RunJconv95(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace jconv
