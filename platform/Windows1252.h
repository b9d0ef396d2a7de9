#pragma once
// The 8-bit text of the programs is Windows-1252.
#include <string>
#include <string_view>

namespace vel {

// The Windows-1252 byte for a Unicode code point, or '?' when the code page lacks it.
char ToWindows1252(char32_t codePoint);

// The Unicode code point of a Windows-1252 byte.
char32_t FromWindows1252(char byte);

// UTF-16 little-endian bytes (no byte-order mark) as Windows-1252 text. Unpaired
// surrogates and an odd last byte become '?'.
std::string Utf16LeToWindows1252(std::string_view bytes);

}  // namespace vel
