#pragma once
// The options of velconv's named commands (export, import, info), parsed once before
// anything runs.
#include <optional>
#include <string>
#include <vector>

namespace vel {

struct CommandOptions {
    std::string command;                // empty: none named
    std::vector<std::string> operands;  // the file names after the command
    bool help = false;
    bool version = false;
    bool quotes = false;
    bool spreadsheetSafe = false;
    bool noNames = false;
    bool overwrite = false;
    std::optional<char> separator;
    std::optional<int> dateFormat;
    std::optional<int> timeFormat;
    std::optional<std::string> passwordFile;
    std::optional<std::string> name;
    std::optional<std::string> existing;
    std::optional<std::string> install;
    std::optional<std::string> pdf;
    std::optional<std::string> outputDir;  // every operand an input, each output in this folder
    std::optional<std::string> format;     // export: csv, xlsx, sqlite or json
    bool schema = false;                   // export: the field definitions as JSON
    std::optional<bool> utf8;              // --encoding: true for UTF-8, false for Windows-1252
    std::vector<std::string> given;        // names of the options used, for checking them against the command
};

struct ParsedOptions {
    CommandOptions options;
    std::string error;  // empty when the arguments made sense
};

// The first argument that is not an option names the command; the rest are operands.
// "--name value" and "--name=value" both work; "--" ends the options.
ParsedOptions ParseCommandOptions(const std::vector<std::string>& args);

}  // namespace vel
