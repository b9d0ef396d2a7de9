#pragma once
// What one start of the front-end is asked to do, read from its command line. The
// file managers start it with a switch and the file as one argument:
//
//   (nothing)     the options only
//   FILE, /E FILE doc mode: a doc file from a TXT file, or a TXT file from a doc file
//   /D FILE       database mode: a database from a CSV file, or a CSV file from one
//   /U FILE       the automatic update of a handheld file
//   /I FILE       install the file for the next HotSync, without the dialog
//
// Switches are compared without regard to case; after a switch the file is the
// second argument, and further arguments are ignored.
#include <string>
#include <vector>

namespace vel {

struct Invocation {
    enum class Mode { Options, Install, Convert };
    Mode mode = Mode::Options;
    std::string FileArg;
    bool DocMode = true;
    bool UpdateMode = false;
};

// args without the program's name.
Invocation ReadInvocation(const std::vector<std::string>& args);

}  // namespace vel
