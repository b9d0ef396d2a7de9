/*
 * Compares and changes the case of 8-bit text at two depths: some helpers fold only A to Z, others
 * also fold the accented Windows-1252 letters by a fixed offset of 32 plus a few single cases.
 * Locale-aware comparison widens each byte through FromWindows1252 and asks the locale's wide
 * ctype facet, falling back to the code-page fold for an ASCII-only locale.
 */
#include "platform/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/Windows1252.h"

namespace vel {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameAsciiLetter(char a, char b) { return LowerAscii(a) == LowerAscii(b); }

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test comes first because this form of std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameAsciiLetter);
}

bool ContainsNoCase(std::string_view text, std::string_view pattern) {
    // Checked apart because std::search with an empty pattern returns text.begin(), which for an
    // empty text equals text.end() and would read as not found.
    return pattern.empty() || std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                                          SameAsciiLetter) != text.end();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test keeps std::equal from reading past the end of a shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), SameAsciiLetter);
}

char FoldCase(char c) {
    auto b = static_cast<std::uint8_t>(c);
    // Plain letters move up by 32: 'A' (0x41) becomes 'a' (0x61).
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    // The range ends at Þ, so ß, the byte after it, is left as it is.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);  // À..Þ except ×
    switch (b) {
        case 0x8A:
            return static_cast<char>(0x9A);  // Š
        case 0x8C:
            return static_cast<char>(0x9C);  // Œ
        case 0x8E:
            return static_cast<char>(0x9E);  // Ž
        case 0x9F:
            return static_cast<char>(0xFF);  // Ÿ
        default:
            return c;
    }
}

std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = FoldCase(c);
    return out;
}

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of other lengths can never match, and no folded
    // copies are built.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

char UpperCase(char c) {
    auto b = static_cast<std::uint8_t>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);  // à..þ except ÷
    switch (b) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ
        default:
            return c;
    }
}

namespace {

bool KnowsOnlyAscii(const std::locale& language) {
    std::string name = language.name();
    // Only these two names count as ASCII-only; every other locale takes the facet path.
    return name == "C" || name == "POSIX";
}

// The locale the user chose in the environment; the classic one when the
// environment names a locale that is not installed.
const std::locale& UserLocale() {
    // Built once, on the first call; std::locale("") throws std::runtime_error when the
    // environment names a locale that is not installed.
    static const std::locale user = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return user;
}

}  // namespace

bool TextEquals(std::string_view a, std::string_view b, const std::locale& language) {
    // Each byte is one Windows-1252 character, so texts of other sizes cannot match.
    if (a.size() != b.size()) return false;
    if (KnowsOnlyAscii(language)) return NamesEqualNoCase(a, b);
    const auto& letters = std::use_facet<std::ctype<wchar_t>>(language);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        auto x = static_cast<wchar_t>(FromWindows1252(a[i]));
        auto y = static_cast<wchar_t>(FromWindows1252(b[i]));
        // Some letters have one form only in one direction (ÿ and Ÿ, the Turkish
        // dotted and dotless i); either agreeing makes them the same letter.
        if (letters.tolower(x) != letters.tolower(y) && letters.toupper(x) != letters.toupper(y))
            return false;
    }
    return true;
}

bool TextEquals(std::string_view a, std::string_view b) { return TextEquals(a, b, UserLocale()); }

namespace {

bool IsWordSeparator(char c) {
    switch (c) {
        case '\n':
        case ' ':
        case '"':
        case '$':
        case '(':
        case '*':
        case '+':
        case '-':
        case '.':
        case '/':
        case ':':
        case '<':
        case '=':
        case '@':
        case '[':
        case '\\':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string ProperCase(std::string_view text) {
    std::string out(text);
    // True at the start so the first character is raised; separators are never changed, and a run
    // of them keeps the flag set: "a--b" gives "A--B".
    bool startsWord = true;
    for (char& c : out) {
        if (IsWordSeparator(c)) {
            startsWord = true;
        } else if (startsWord) {
            c = UpperCase(c);
            startsWord = false;
        }
    }
    return out;
}

}  // namespace vel
