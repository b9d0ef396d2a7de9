#pragma once
// Where a handheld title comes from when the user gives none: the name a database
// already has in its header, or the file's name. File names are UTF-8 on this
// platform; titles are Windows-1252, as the database holds them, so a file's name
// is converted at this boundary, and proper case is applied to the converted text
// (so "ärger" becomes "Ärger", and "€uro" or a name in another script keeps its
// characters whole).
#include <string>
#include <vector>

namespace vel {

struct NameTitle {
    std::string title;              // Windows-1252, proper case
    std::vector<char32_t> lacking;  // characters of the name a title cannot hold, shown as "?"
};

// The title a file's name proposes: its name without folder and extension.
NameTitle TitleFromFileName(const std::string& fileName);

// Why the name proposes no title when it holds characters a title cannot hold (a
// title of "?" would name a database nobody meant); empty when it holds none. In
// UTF-8, as messages are shown.
std::string LackingCharactersNote(const std::string& fileName, const NameTitle& title);

// What to tell the user when a typed title (UTF-8) holds characters a title cannot
// hold; empty when it holds none.
std::string TypedTitleNote(const std::string& typed, const std::vector<char32_t>& lacking);

// The database name in a Palm database header (its first 32 bytes, up to the first
// zero byte), without leading and trailing spaces; empty when the file holds none
// or cannot be read.
std::string StoredDatabaseName(const std::string& fileName);

}  // namespace vel
