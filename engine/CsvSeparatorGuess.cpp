/*
 * The first line is scanned once, with a flag flipped at each double quote, to choose between ";"
 * and tab. HoldsFirstLineEnd and GuessNeedsMore tell the caller when enough of the file has been
 * read for that scan.
 */
#include "engine/CsvSeparatorGuess.h"

#include "engine/CsvReader.h"
#include "platform/Utf8Text.h"

namespace vel {

std::optional<char> GuessSeparator(std::string_view text) {
    if (StartsWithUtf8Mark(text)) text.remove_prefix(kUtf8Mark.size());
    int semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '\0') break;
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        // One comma outside quotes ends the guess with nothing.
        if (c == ',') return std::nullopt;
        semicolons += c == ';';
        tabs += c == '\t';
    }
    if (semicolons == 0 && tabs == 0) return std::nullopt;
    return semicolons >= tabs ? ';' : '\t';
}

bool HoldsFirstLineEnd(std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        // A NUL ends the line even inside quotes, as it does in GuessSeparator.
        if (c == '\0' || (!quoted && (c == '\r' || c == '\n'))) return true;
    }
    return false;
}

bool GuessNeedsMore(std::string_view text) {
    return text.size() <= kLongestCsvLine && !HoldsFirstLineEnd(text);
}

}  // namespace vel
