/*
 * Finds the first argument at or after i that holds "{", then gathers text up to the first "}",
 * joining arguments with one space.
 */
#include "velconv/logic/main/BracedValue.h"

namespace vel {

std::size_t TakeBracedValue(const std::vector<std::string>& args, std::size_t i, std::string& value) {
    value.clear();
    std::size_t brace = std::string::npos;
    for (; i < args.size(); ++i) {
        brace = args[i].find('{');
        if (brace != std::string::npos) break;
    }
    // No "{" anywhere: the last index is returned, so a caller's ++i ends its loop; an empty list
    // gives 0.
    if (i >= args.size()) {
        return args.empty() ? 0 : args.size() - 1;
    }
    std::string text = args[i].substr(brace + 1);
    for (;;) {
        auto close = text.find('}');
        if (close != std::string::npos) {
            value += text.substr(0, close);
            return i;
        }
        value += text;
        // Out of arguments before "}": the value keeps what was gathered.
        if (i + 1 >= args.size()) return i;
        value += ' ';
        text = args[++i];
    }
}

}  // namespace vel
