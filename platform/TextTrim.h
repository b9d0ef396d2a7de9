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

namespace vel {

inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kLineSpace = " \t\r";
inline constexpr std::string_view kBlanksAndControls{
    "\0\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0b\x0c\r\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b"
    "\x1c"
    "\x1d\x1e\x1f ",
    33};

// The text without the rule's characters at its start, at its end, or at both.
std::string_view TrimStart(std::string_view text, std::string_view rule);
std::string_view TrimEnd(std::string_view text, std::string_view rule);
std::string_view Trim(std::string_view text, std::string_view rule);

}  // namespace vel
