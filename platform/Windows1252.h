#pragma once
// The 8-bit text of the programs is Windows-1252. Names (registry keys and values,
// files copied from Windows) compare without regard to letter case, as Windows
// compares them: ASCII letters and the accented letters of the code page fold.
#include <string>
#include <string_view>

namespace vel {

// The Windows-1252 byte for a Unicode code point, or '?' when the code page lacks it.
char ToWindows1252(char32_t codePoint);

// UTF-16 little-endian bytes (no byte-order mark) as Windows-1252 text. Unpaired
// surrogates and an odd last byte become '?'.
std::string Utf16LeToWindows1252(std::string_view bytes);

// The lower-case form of one Windows-1252 character.
char FoldCase(char c);
std::string FoldCase(std::string_view text);

bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace vel
