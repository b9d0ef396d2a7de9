#pragma once
// Taking characters off both ends of a text, by one of a few named rules, so that
// every reader says which characters it drops:
//
//   kSpaces           " "                  names and titles typed by the user
//   kSpacesAndTabs    " \t"                the start of a line of a settings file
//   kLineSpace        " \t\r"              a line's ends: spaces, tabs and the CR of CR LF
//   kBlanksAndControls  every byte up to " " (space and the control characters):
//                                          values from the registry and the command line
#include <string_view>
#include <type_traits>

namespace vel {

inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kLineSpace = " \t\r";
inline constexpr std::string_view kBlanksAndControls{
    "\0\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0b\x0c\r\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b"
    "\x1c"
    "\x1d\x1e\x1f ",
    33};

// Whether a character is one of the rule's (the rules hold ASCII characters only, so
// a byte of a UTF-8 sequence or a UTF-16 unit above 127 never is).
template <class Char>
constexpr bool InTrimRule(Char c, std::string_view rule) {
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    return code < 0x80 && rule.find(static_cast<char>(code)) != std::string_view::npos;
}

// The text without the rule's characters at its start, at its end, or at both; for
// 8-bit text and for UTF-16 (the editor's lines) alike.
template <class Char>
constexpr std::basic_string_view<Char> TrimStart(std::basic_string_view<Char> text, std::string_view rule) {
    std::size_t first = 0;
    while (first < text.size() && InTrimRule(text[first], rule)) ++first;
    return text.substr(first);
}

template <class Char>
constexpr std::basic_string_view<Char> TrimEnd(std::basic_string_view<Char> text, std::string_view rule) {
    std::size_t end = text.size();
    while (end > 0 && InTrimRule(text[end - 1], rule)) --end;
    return text.substr(0, end);
}

template <class Char>
constexpr std::basic_string_view<Char> Trim(std::basic_string_view<Char> text, std::string_view rule) {
    return TrimEnd(TrimStart(text, rule), rule);
}

// 8-bit text given as std::string or a literal.
inline std::string_view TrimStart(std::string_view text, std::string_view rule) {
    return TrimStart<char>(text, rule);
}
inline std::string_view TrimEnd(std::string_view text, std::string_view rule) {
    return TrimEnd<char>(text, rule);
}
inline std::string_view Trim(std::string_view text, std::string_view rule) { return Trim<char>(text, rule); }

}  // namespace vel
