/*
 * Turns a file's bare name or given text into a database name, cut by CutDatabaseName, and spells
 * the lacking characters out for messages.
 */
#include "velconv/logic/main/DatabaseName.h"

#include "platform/PathNames.h"
#include "platform/Utf8Text.h"
#include "velconv/logic/main/ProposedNames.h"

namespace vel {

namespace {

DatabaseText Cut(const DatabaseText& name) { return DatabaseText(CutDatabaseName(name.bytes())); }

}  // namespace

DatabaseText DatabaseNameOf(const FileName& file, std::vector<char32_t>& lacking) {
    return Cut(ToDatabaseText(FileName(NameWithoutExt(file.bytes())), lacking));
}

// Callers that do not report lacking characters pass a throwaway list.
DatabaseText DatabaseNameOf(const FileName& file) {
    std::vector<char32_t> lacking;
    return DatabaseNameOf(file, lacking);
}

DatabaseText DatabaseNameOf(const Utf8& text, std::vector<char32_t>& lacking) {
    return Cut(ToDatabaseText(text, lacking));
}

std::string LackingCharacters(const std::vector<char32_t>& lacking) {
    std::string text;
    for (char32_t c : lacking) {
        // Names are joined by single spaces, with none before the first or after the last.
        if (!text.empty()) text += ' ';
        text += CodePointName(c);
    }
    return text;
}

}  // namespace vel
