/*
 * Compares a prefix letter by letter, folding only ASCII A to Z into lower case.
 */
#include "velconv/TextMatch.h"

#include <algorithm>

namespace vel {

namespace {

// Any other byte, non-ASCII ones included, is compared as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return Lower(a) == Lower(b); }

}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameLetter);
}

}  // namespace vel
