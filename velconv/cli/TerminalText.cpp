#include "velconv/cli/TerminalText.h"

#include <cstdlib>

#include "platform/TextCase.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

// The character set of the locale, from the variables in the order the C library
// reads them; the program's own C locale is left untouched.
std::string LocaleName() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

bool TerminalIsWindows1252() {
    std::string locale = LocaleName();
    return ContainsNoCase(locale, "1252");
}

}  // namespace

std::string ForTerminal(std::string_view windows1252) {
    static const bool raw = TerminalIsWindows1252();
    return raw ? std::string(windows1252) : Windows1252ToUtf8(windows1252);
}

}  // namespace vel
