#pragma once
// Database text (Windows-1252) as the terminal shows it: converted to UTF-8, the
// encoding of today's terminals, unless the locale asks for Windows-1252 itself.
#include <string>
#include <string_view>

namespace vel {

std::string ForTerminal(std::string_view windows1252);

}  // namespace vel
