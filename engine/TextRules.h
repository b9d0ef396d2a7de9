#pragma once
// Small text rules shared by the date and time parser, the command line and the
// settings file. They work on bytes of the ANSI code page; only the ASCII letters
// have a case.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/TextCase.h"  // ContainsNoCase, EqualsNoCase

namespace vel {

// Token k (from 0) of a text. Tokens are separated by runs of the separator, and
// separators at the start are skipped, so "12//25" has the tokens 12 and 25.
std::optional<std::string_view> TokenOf(std::string_view text, int k, char separator);

// The text's leading decimal number: white space skipped, optional sign, digits up to
// the first other character; no digits give 0. Values beyond the signed 32-bit range
// give the nearest limit.
std::int32_t LeadingNumber(std::string_view text);

}  // namespace vel
