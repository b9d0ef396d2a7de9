#pragma once
// Texts compared without regard to letter case. There are two notions of case:
// - keywords, settings and the texts of database and CSV files know only the ASCII
//   letters' case, as the handheld and the original command line did;
// - names (registry keys and values, files and folders copied from Windows) compare
//   as Windows compares them: the accented letters of Windows-1252 fold too.
#include <locale>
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

// The upper-case form of one Windows-1252 character; ß and µ have none in the code
// page and stay as they are.
char UpperCase(char c);

// Two Windows-1252 texts equal when letter case is ignored as the user's language
// ignores it (the locale of LC_ALL / LC_CTYPE / LANG). A locale that knows no
// letters beyond ASCII ("C", "POSIX") folds the letters of the code page instead.
bool TextEquals(std::string_view a, std::string_view b);
bool TextEquals(std::string_view a, std::string_view b, const std::locale& language);

// The first character and every one after a separator in upper case, the rest as
// they are: "my list" -> "My List", "o'neil" -> "O'neil". The separators are line
// feed, space and " $ ( * + - . / : < = @ [ \ -- no others.
std::string ProperCase(std::string_view text);

}  // namespace vel
