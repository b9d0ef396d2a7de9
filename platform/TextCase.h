#pragma once
// Texts compared without regard to letter case. There are two notions of case:
// - keywords, settings and the texts of database and CSV files know only the ASCII
//   letters' case, as the handheld and the original command line did;
// - names (registry keys and values, files and folders copied from Windows) compare
//   as Windows compares them: the accented letters of Windows-1252 fold too.
#include <string>
#include <string_view>

namespace vel {

// ASCII letters compared without case.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool ContainsNoCase(std::string_view text, std::string_view pattern);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The lower-case form of one Windows-1252 character, and of a text.
char FoldCase(char c);
std::string FoldCase(std::string_view text);

// Two names equal as Windows compares them.
bool NamesEqualNoCase(std::string_view a, std::string_view b);

}  // namespace vel
