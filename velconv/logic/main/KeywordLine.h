#pragma once
// The keyword command line of the front-end that drives velconv
// ("command:topdb pdb:infile:{a.csv} ..."), read into requests without running
// anything. A keyword counts only as a whole argument (one that takes a value: at the
// argument's start), in any letter case, so a keyword inside a file name changes
// nothing.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "velconv/logic/main/ConversionRequest.h"

namespace vel {

// What the command line asks to run.
enum BatchCommand { kNoCommand = 0, kBuildCommand = 1, kExportCommand = 2 };

struct KeywordLine {
    // The last keyword of a conversion page decides which one runs.
    int command = kNoCommand;
    // What the keywords of each page gave; neither has its preferences yet (separator,
    // formats, encoding), and no names are derived from others.
    ConversionRequest toCsv;
    ConversionRequest toPdb;
    // PDB:AUTOINSTALL's user (-1: unchecked), as given.
    std::optional<int> autoInstall;
    bool overwrite = false;
    // A lone argument naming a database: the View page shows it.
    std::optional<FileName> viewed;
    // Characters of the database name that a database cannot hold.
    std::vector<char32_t> nameLacking;

    ConversionRequest& Request() { return command == kBuildCommand ? toPdb : toCsv; }
};

// Echoes each argument it examines ("1:command:tocsv,") to `echo`.
KeywordLine ReadKeywordLine(const std::vector<std::string>& args, std::ostream& echo);

// True when the argument is a keyword of the command line.
bool HoldsKeyword(const std::string& arg);

// The refusal of a database name with characters a database cannot hold.
std::string NameRefusal(const std::vector<char32_t>& lacking);

}  // namespace vel
