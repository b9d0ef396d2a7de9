#pragma once
// The separator of a CSV file that a spreadsheet saved in a locale where the comma is
// the decimal mark: its first line holds no "," (outside double quotes) but ";" or a
// tab. Used by the console's import when no separator was asked for.
#include <optional>
#include <string_view>

namespace vel {

// ";" or tab (the more frequent; ";" on a tie), or nothing when the first line holds
// a comma or neither. A UTF-8 byte-order mark at the start is skipped. A NUL byte ends
// the line (no CSV file holds one, and the file is refused when it is read).
std::optional<char> GuessSeparator(std::string_view text);

// True when the text holds the first line's end (outside double quotes) or a NUL
// byte: the guess then needs no more of the file.
bool HoldsFirstLineEnd(std::string_view text);

// Whether the guess needs more of the file than `text`: not once it holds the first
// line's end or a NUL byte, nor once it is longer than any line of a database's CSV
// file (kLongestCsvLine), so an endless input (/dev/zero, a pipe that never ends a
// line) is never gathered without end.
bool GuessNeedsMore(std::string_view text);

}  // namespace vel
