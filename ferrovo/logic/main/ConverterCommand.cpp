/*
 * Builds each converter's argument list for one direction, and checks whether a name or title can
 * be carried in velconv's braced keyword arguments. Each builder starts from the converter's
 * configured location, or its bare name when none is set. File names pass through FileName so that
 * none is read as an option, while titles go unchanged. velconv's values are wrapped by Braced, so
 * WhatVelconvCannotCarry refuses any text holding a "}" or a keyword before a command is built
 * from it.
 */
#include "ferrovo/logic/main/ConverterCommand.h"

#include "platform/TextCase.h"

namespace vel {

namespace {

// An empty configured location starts the program by its bare name; for example, an empty
// at.makedoc gives "makedoc".
std::string Located(const std::string& location, const char* bareName) {
    return location.empty() ? std::string(bareName) : location;
}

// The keyword already ends in "{", so Braced("csv:infile:{", "a.pdb") gives "csv:infile:{a.pdb}".
std::string Braced(const char* keyword, const std::string& value) { return keyword + value + "}"; }

// A relative name that begins with "-" would be read as an option ("-d" as makedoc's
// direction), so it goes as "./-d", which names the same file.
std::string FileName(const std::string& name) { return !name.empty() && name[0] == '-' ? "./" + name : name; }

}  // namespace

ConverterCommand DocToText(const ConverterLocations& at, const std::string& source,
                           const std::string& target) {
    return {Located(at.makedoc, kMakedoc), {"-d", FileName(source), FileName(target)}};
}

ConverterCommand TextToDoc(const ConverterLocations& at, const std::string& source, const std::string& target,
                           const std::string& title) {
    return {Located(at.makedoc, kMakedoc), {FileName(source), FileName(target), title}};
}

ConverterCommand JFileToCsv(const ConverterLocations& at, const std::string& source,
                            const std::string& target, const std::string& info) {
    // The information file is appended last, and only when given, so an empty info adds no
    // argument.
    ConverterCommand command{Located(at.jconv95, kJconv95), {"2", FileName(source), FileName(target)}};
    if (!info.empty()) command.arguments.push_back(FileName(info));
    return command;
}

ConverterCommand CsvToJFile(const ConverterLocations& at, const std::string& source,
                            const std::string& target, const std::string& title, const std::string& info) {
    ConverterCommand command{Located(at.jconv95, kJconv95), {"1", FileName(source), FileName(target), title}};
    if (!info.empty()) command.arguments.push_back(FileName(info));
    return command;
}

ConverterCommand VelmoraToCsv(const ConverterLocations& at, const std::string& source,
                              const std::string& target) {
    // File names go through FileName inside the braces; for example, a source "-x.pdb" gives
    // "csv:infile:{./-x.pdb}".
    return {Located(at.velconv, kVelconv),
            {"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:overwrite",
             Braced("csv:infile:{", FileName(source)), Braced("csv:outfile:{", FileName(target))}};
}

ConverterCommand CsvToVelmora(const ConverterLocations& at, const std::string& source,
                              const std::string& target, const std::string& title,
                              const std::string& existing) {
    // The title is braced exactly as given, with no FileName prefix, because it names the database
    // and not a file.
    ConverterCommand command{Located(at.velconv, kVelconv),
                             {"command:topdb", "pdb:hasquotes", "pdb:fieldnames", "pdb:overwrite",
                              Braced("pdb:infile:{", FileName(source)),
                              Braced("pdb:outfile:{", FileName(target)), Braced("pdb:dbname:{", title)}};
    // The existing database goes in only when one is named, always as the last argument.
    if (!existing.empty()) command.arguments.push_back(Braced("pdb:useexisting:{", FileName(existing)));
    return command;
}

// velconv's keywords: a velconv of an earlier build finds some of them anywhere in
// an argument, in any letter case.
constexpr const char* kVelconvKeywords[] = {
    "command:topdb", "command:tocsv",     "csv:placequotes",   "csv:fieldnames", "csv:overwrite",
    "csv:infile:{",  "csv:outfile:{",     "pdb:infile:{",      "pdb:overwrite",  "pdb:outfile:{",
    "pdb:dbname:{",  "pdb:autoinstall:{", "pdb:useexisting:{", "pdb:fieldnames",
};

// The "}" is tested first, then the keywords in table order, so "a} csv:overwrite" reports "}" and
// "My CSV:Overwrite" reports "csv:overwrite".
std::string WhatVelconvCannotCarry(const std::string& text) {
    if (text.find('}') != std::string::npos) return "}";
    for (const char* keyword : kVelconvKeywords)
        if (ContainsNoCase(text, keyword)) return keyword;
    return {};
}

// Returns the offending text itself, not the part velconv cannot carry; an empty list, or one
// whose texts all pass, gives nullopt.
std::optional<std::string> NameVelconvCannotTake(const std::vector<std::string>& texts) {
    for (const auto& text : texts)
        if (!WhatVelconvCannotCarry(text).empty()) return text;
    return std::nullopt;
}

}  // namespace vel
