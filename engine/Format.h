#pragma once
// printf-style formatting into a std::string, for the fixed message and status texts.
#include <cstdarg>
#include <string>

namespace vel {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

}  // namespace vel
