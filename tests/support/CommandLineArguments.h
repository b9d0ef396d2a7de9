#pragma once
// A command line given as one text, split into arguments as the programs of the
// handheld's desktop read theirs: arguments are separated by runs of characters
// below "!" (space, tab and control characters); a double quote begins a run in
// which those characters belong to the argument, and the next double quote ends it.
// The double quotes themselves are not part of the argument, and a quoted run may
// stand anywhere in an argument ("a"b c"d" is the one argument ab cd).
//
// The programs are started from argument lists, never through a shell, and build no
// command line as one text; the tests split the one-line forms of the converters'
// command lines with this rule to compare them with the lists the programs build.
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// The arguments of the text. An empty pair of quotes makes an empty argument; a
// quote that is never closed runs to the end of the text.
inline std::vector<std::string> SplitArguments(std::string_view text) {
    auto isSeparator = [](char c) { return static_cast<unsigned char>(c) < '!'; };
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        if (i == text.size()) break;
        std::string argument;
        bool quoted = false;
        for (; i < text.size() && (quoted || !isSeparator(text[i])); ++i) {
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
