#pragma once
// The names under which the user finds the programs, for the texts that tell them to
// move the programs or where the converters live. A program installed with the
// ".exe" extension (as on the system these texts were first written for) gives the
// names with it, and the texts read as they always did; here the programs carry no
// extension, and a text naming "Ferrovo.exe" would send the user looking for a file
// that is not there.
#include <string>

namespace vel {

struct ProgramNames {
    std::string front;  // the running program's own file name: "ferrovo", or "Ferrovo.exe"
    std::string makedoc, jconv95, velconv;
};

// programPath: the running program.
ProgramNames NamesBeside(const std::string& programPath);

}  // namespace vel
