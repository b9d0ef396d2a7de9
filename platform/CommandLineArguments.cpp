/*
 * Splits text into arguments at runs of spaces and control bytes. A double quote toggles quoting
 * and is dropped, so a "b c"d gives a and b cd.
 */
#include "platform/CommandLineArguments.h"

namespace vel {

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) < '!'; }

}  // namespace

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        if (i == text.size()) break;
        std::string argument;
        bool quoted = false;
        // An unclosed quote keeps the rest of the text in one argument.
        for (; i < text.size() && (quoted || !IsSeparator(text[i])); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else
                argument += text[i];
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace vel
