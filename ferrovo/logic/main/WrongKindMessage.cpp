#include "ferrovo/logic/main/WrongKindMessage.h"

#include "platform/PathNames.h"
#include "platform/TextCase.h"

namespace vel {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What the file is by its extension.
std::string WhatItIs(const std::string& ext) {
    if (EqualsNoCase(ext, ".txt")) return "a text file";
    if (EqualsNoCase(ext, ".csv")) return "a CSV file";
    if (ext.empty() || ext == ".") return "a file without an extension";
    return "a " + ext + " file";
}

}  // namespace

std::string WrongKindMessage(const std::string& fileName, bool docMode, bool updateMode) {
    std::string ext = ExtOf(fileName);
    std::string start = Quoted(fileName) + " is " + WhatItIs(ext);
    if (updateMode)
        return start +
               ", not a pilot doc or DB file (.pdb or .prc): \"Update Pilot PDB...\" and \"Update Pilot "
               "PRC...\" update handheld files.";
    if (docMode && EqualsNoCase(ext, ".csv"))
        return start +
               ", not a text file (.txt) or a pilot doc file (.pdb or .prc): \"Make Pilot Doc...\" and "
               "\"Make Text File...\" convert those. \"Make Pilot DB...\" makes a database of a CSV file.";
    if (!docMode && EqualsNoCase(ext, ".txt"))
        return start +
               ", not a CSV file (.csv) or a pilot DB file (.pdb or .prc): \"Make Pilot DB...\" and "
               "\"Make CSV File...\" convert those. \"Make Pilot Doc...\" makes a doc of a text file.";
    return "";
}

}  // namespace vel
