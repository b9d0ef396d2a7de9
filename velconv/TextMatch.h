#pragma once
// Keyword tests of the command line beside the engine's text rules (ContainsNoCase,
// LeadingNumber), with the same notion of letter case.
#include <string_view>

#include "engine/TextRules.h"

namespace vel {

// True when `text` begins with `prefix`, ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace vel
