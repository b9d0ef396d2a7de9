/*
 * Turns velconv's command-line arguments into CommandOptions by way of a table of option specs.
 * Each spec gives an option's name, whether it takes a value, and a setter that writes one member
 * and returns an error text. ParseCommandOptions walks the arguments in order. Arguments that are
 * not options fill the command and then the operands, and "--" stops option parsing. Each known
 * option is recorded in `given`, gets its value from "=value" or from the next argument, and is
 * passed to its setter. The first error stops parsing and is returned with the options gathered so
 * far.
 */
#include "velconv/cli/CommandOptions.h"

#include <cctype>
#include <functional>

namespace vel {

namespace {

using Setter = std::function<std::string(CommandOptions&, const std::string& value)>;

// One row of kOptions; FindOption matches `name` exactly, and `takesValue` decides where
// ParseCommandOptions looks for the value.
struct OptionSpec {
    const char* name;
    bool takesValue;
    Setter set;  // returns an error text, or empty text
};

// The setter ignores any value and sets the member to true, so giving the flag twice has the same
// effect as giving it once.
Setter Flag(bool CommandOptions::*member) {
    return [member](CommandOptions& o, const std::string&) {
        o.*member = true;
        return std::string();
    };
}

// The value is stored as it stands, empty text included ("--name=" stores ""), and a later use of
// the option replaces an earlier one.
Setter Text(std::optional<std::string> CommandOptions::*member) {
    return [member](CommandOptions& o, const std::string& value) {
        o.*member = value;
        return std::string();
    };
}

// Accepts exactly one decimal digit below `count`. With count 7, "6" stores 6, while "7" or "10"
// gives "... takes a number from 0 to 6". Name and count are captured by value because the setter
// outlives this call.
Setter Number(std::optional<int> CommandOptions::*member, const char* name, int count) {
    return [=](CommandOptions& o, const std::string& value) {
        // The cast to unsigned char keeps std::isdigit away from negative char values, which are
        // undefined for it.
        if (value.size() != 1 || !std::isdigit(static_cast<unsigned char>(value[0])) ||
            value[0] - '0' >= count) {
            return std::string(name) + " takes a number from 0 to " + std::to_string(count - 1);
        }
        o.*member = value[0] - '0';
        return std::string();
    };
}

// "-h" is the only short name. Each value-taking entry either stores text as given or checks it in
// its setter.
const OptionSpec kOptions[] = {
    {"--help", false, Flag(&CommandOptions::help)},
    {"-h", false, Flag(&CommandOptions::help)},
    {"--version", false, Flag(&CommandOptions::version)},
    {"--quotes", false, Flag(&CommandOptions::quotes)},
    {"--spreadsheet-safe", false, Flag(&CommandOptions::spreadsheetSafe)},
    {"--no-names", false, Flag(&CommandOptions::noNames)},
    {"--overwrite", false, Flag(&CommandOptions::overwrite)},
    {"--separator", true,
     [](CommandOptions& o, const std::string& value) {
         // One byte, not one character, so a multi-byte UTF-8 character is refused here.
         if (value.size() != 1) return std::string("--separator takes one character");
         o.separator = value[0];
         return std::string();
     }},
    {"--date-format", true, Number(&CommandOptions::dateFormat, "--date-format", 7)},
    {"--time-format", true, Number(&CommandOptions::timeFormat, "--time-format", 5)},
    {"--password-file", true, Text(&CommandOptions::passwordFile)},
    {"--name", true, Text(&CommandOptions::name)},
    {"--existing", true, Text(&CommandOptions::existing)},
    {"--install", true, Text(&CommandOptions::install)},
    {"--pdf", true, Text(&CommandOptions::pdf)},
    {"--output-dir", true, Text(&CommandOptions::outputDir)},
    {"--format", true, Text(&CommandOptions::format)},
    {"--schema", false, Flag(&CommandOptions::schema)},
    {"--encoding", true,
     [](CommandOptions& o, const std::string& value) {
         std::string name;
         // Lowercased first, so "UTF-8", "Utf8" and "CP1252" are all accepted.
         for (char c : value) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         if (name == "utf-8" || name == "utf8") {
             o.utf8 = true;
         } else if (name == "windows-1252" || name == "cp1252") {
             o.utf8 = false;
         } else {
             return std::string("--encoding takes windows-1252 or utf-8");
         }
         return std::string();
     }},
};

// Returns a pointer into the static table, valid for the program's whole run, or nullptr when no
// name matches exactly.
const OptionSpec* FindOption(const std::string& name) {
    for (const auto& known : kOptions) {
        if (name == known.name) return &known;
    }
    return nullptr;
}

// A lone "-" is not an option, so it reaches the operands, where export and import read it as
// standard output or input.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

ParsedOptions ParseCommandOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--", even an argument such as "-x" is taken as the command or an operand.
        if (optionsEnded || !IsOption(arg)) {
            if (parsed.options.command.empty()) {
                parsed.options.command = arg;
            } else {
                parsed.options.operands.push_back(arg);
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The name ends at the first '=', so "--separator==" has the name "--separator" and the
        // value "=".
        auto eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        const OptionSpec* known = FindOption(name);
        // An unknown name stops parsing before it is recorded in `given`.
        if (!known) return {parsed.options, "unknown option " + name};
        // Names are recorded in order, repeats included, for RunNamedCommand to check against the
        // command's own options.
        parsed.options.given.push_back(name);
        std::string value;
        if (known->takesValue && eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (known->takesValue) {
            if (i + 1 >= args.size()) return {parsed.options, name + " needs a value"};
            // The next argument is taken even when it starts with '-', so "--separator -" sets the
            // separator to '-'.
            value = args[++i];
        } else if (eq != std::string::npos) {
            // A flag given with "=", such as "--quotes=yes", is refused.
            return {parsed.options, name + " takes no value"};
        }
        if (std::string error = known->set(parsed.options, value); !error.empty())
            return {parsed.options, error};
    }
    return parsed;
}

}  // namespace vel
