/*
 * Builds the program name and argument lists that run the external converters: makedoc, jconv95
 * and velconv. Each builder uses the configured location when one is set, and the bare program
 * name otherwise.
 */
#include "ferrovo/logic/ConverterCommand.h"

namespace vel {

namespace {

std::string Located(const std::string& location, const char* bareName) {
    return location.empty() ? std::string(bareName) : location;
}

// Braced("csv:infile:{", "a.csv") gives "csv:infile:{a.csv}". NameVelconvCannotTake finds texts
// holding '}', which would end such a value early.
std::string Braced(const char* keyword, const std::string& value) { return keyword + value + "}"; }

}  // namespace

ConverterCommand DocToText(const ConverterLocations& at, const std::string& source, const std::string& target) {
    // This list differs from TextToDoc's by the leading "-d" and by having no title.
    return {Located(at.makedoc, kMakedoc), {"-d", source, target}};
}

ConverterCommand TextToDoc(const ConverterLocations& at, const std::string& source, const std::string& target,
                           const std::string& title) {
    return {Located(at.makedoc, kMakedoc), {source, target, title}};
}

ConverterCommand JFileToCsv(const ConverterLocations& at, const std::string& source, const std::string& target,
                            const std::string& info) {
    // The first argument is "2" here and "1" in CsvToJFile; info is appended only when it is not
    // empty.
    ConverterCommand command{Located(at.jconv95, kJconv95), {"2", source, target}};
    if (!info.empty()) command.arguments.push_back(info);
    return command;
}

ConverterCommand CsvToJFile(const ConverterLocations& at, const std::string& source, const std::string& target,
                            const std::string& title, const std::string& info) {
    ConverterCommand command{Located(at.jconv95, kJconv95), {"1", source, target, title}};
    if (!info.empty()) command.arguments.push_back(info);
    return command;
}

ConverterCommand VelmoraToCsv(const ConverterLocations& at, const std::string& source, const std::string& target) {
    return {Located(at.velconv, kVelconv),
            {"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:overwrite", Braced("csv:infile:{", source),
             Braced("csv:outfile:{", target)}};
}

ConverterCommand CsvToVelmora(const ConverterLocations& at, const std::string& source, const std::string& target,
                              const std::string& title, const std::string& existing) {
    ConverterCommand command{Located(at.velconv, kVelconv),
                             {"command:topdb", "pdb:hasquotes", "pdb:fieldnames", "pdb:overwrite",
                              Braced("pdb:infile:{", source), Braced("pdb:outfile:{", target),
                              Braced("pdb:dbname:{", title)}};
    // The useexisting argument is added only when an existing database is named.
    if (!existing.empty()) command.arguments.push_back(Braced("pdb:useexisting:{", existing));
    return command;
}

std::optional<std::string> NameVelconvCannotTake(const std::vector<std::string>& texts) {
    // The first text holding '}' is returned for the caller to name; nothing is returned when
    // every text can be passed.
    for (const auto& text : texts)
        if (text.find('}') != std::string::npos) return text;
    return std::nullopt;
}

}  // namespace vel
