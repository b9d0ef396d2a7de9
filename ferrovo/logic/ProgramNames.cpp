/*
 * Derives the names the user sees for the front-end and the three converters from the running
 * program's own file name.
 */
#include "ferrovo/logic/ProgramNames.h"

#include "ferrovo/logic/main/ConverterCommand.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"

namespace vel {

ProgramNames NamesBeside(const std::string& programPath) {
    std::string front = FileNamePart(programPath);
    std::string ext = ExtOf(front);
    // Only an extension equal to ".exe" in any letter case is carried over, as written, so
    // "Ferrovo.EXE" gives converter names ending in ".EXE", and any other extension gives none.
    std::string suffix = EqualsNoCase(ext, ".exe") ? ext : std::string();
    return {front, kMakedoc + suffix, kJconv95 + suffix, kVelconv + suffix};
}

}  // namespace vel
