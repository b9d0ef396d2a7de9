#pragma once
// The command lines of the three converters, one per direction, as argument lists:
//
//   doc file to TXT        makedoc -d SOURCE TARGET
//   TXT to doc file        makedoc SOURCE TARGET TITLE
//   JFile database to CSV  jconv95 2 SOURCE TARGET [INFO]
//   CSV to JFile database  jconv95 1 SOURCE TARGET TITLE [INFO]
//   Velmora to CSV         velconv command:tocsv csv:placequotes csv:fieldnames
//                                  csv:overwrite csv:infile:{SOURCE} csv:outfile:{TARGET}
//   CSV to Velmora         velconv command:topdb pdb:hasquotes pdb:fieldnames
//                                  pdb:overwrite pdb:infile:{SOURCE} pdb:outfile:{TARGET}
//                                  pdb:dbname:{TITLE} [pdb:useexisting:{EXISTING}]
//
// Each name and title is one argument exactly as given (spaces, quotes and all), which
// is what the converters' one-line command texts meant by putting them in double
// quotes; nothing goes through a shell. A relative file name that begins with "-" goes
// as "./-name", so no converter reads it as an option; titles go as they are. velconv
// ends a braced value at its first "}", and one of its keywords inside a name may be
// read as the keyword, so such a name cannot be handed to it (NameVelconvCannotTake).
#include <optional>
#include <string>
#include <vector>

#include "ferrovo/logic/Settings.h"

namespace vel {

struct ConverterCommand {
    std::string program;  // a full name, or a bare name found on the search path
    std::vector<std::string> arguments;
};

// The program names, started bare when no location was found for them.
inline constexpr const char* kMakedoc = "makedoc";
inline constexpr const char* kJconv95 = "jconv95";
inline constexpr const char* kVelconv = "velconv";

ConverterCommand DocToText(const ConverterLocations& at, const std::string& source,
                           const std::string& target);
ConverterCommand TextToDoc(const ConverterLocations& at, const std::string& source, const std::string& target,
                           const std::string& title);
// info: the information file to make, empty for none.
ConverterCommand JFileToCsv(const ConverterLocations& at, const std::string& source,
                            const std::string& target, const std::string& info);
// info: the information file to use, empty for none.
ConverterCommand CsvToJFile(const ConverterLocations& at, const std::string& source,
                            const std::string& target, const std::string& title, const std::string& info);
ConverterCommand VelmoraToCsv(const ConverterLocations& at, const std::string& source,
                              const std::string& target);
// existing: the database whose field definitions the build takes, empty for none.
ConverterCommand CsvToVelmora(const ConverterLocations& at, const std::string& source,
                              const std::string& target, const std::string& title,
                              const std::string& existing);

// What in a name or title velconv's keyword line cannot carry: a "}" (velconv would
// cut the value short there) or one of velconv's keywords in any letter case; empty
// when it can carry the text.
std::string WhatVelconvCannotCarry(const std::string& text);
// The first of the texts velconv cannot be handed.
std::optional<std::string> NameVelconvCannotTake(const std::vector<std::string>& texts);

}  // namespace vel
