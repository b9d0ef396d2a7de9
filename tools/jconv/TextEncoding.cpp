/*
 * Converts between Windows-1252 text and UTF-8 files or arguments through the platform converter,
 * turning a failed file conversion into an error giving its line and column.
 */
#include "tools/jconv/TextEncoding.h"

#include "platform/Utf8Text.h"

namespace jconv {

std::string Utf8File(std::string_view windows1252) { return vel::Windows1252ToUtf8(windows1252); }

bool ReadsAsUtf8(std::string_view bytes, bool chosen) { return chosen || vel::StartsWithUtf8Mark(bytes); }

std::optional<std::string> FromUtf8File(std::string_view bytes, std::string& error) {
    // The mark is dropped before converting, so it never becomes part of the text.
    if (vel::StartsWithUtf8Mark(bytes)) bytes.remove_prefix(vel::kUtf8Mark.size());
    std::string text;
    vel::Utf8Problem problem;
    if (vel::Utf8ToWindows1252(bytes, text, problem)) return text;
    error = "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) + ": " +
            (problem.malformed
                 ? std::string("the text is not UTF-8")
                 : "the character " + vel::CodePointName(problem.character) + " has no Windows-1252 form");
    return std::nullopt;
}

std::string ArgumentText(std::string_view argument) {
    std::string text;
    vel::Utf8Problem problem;
    // An argument that is not UTF-8, or lacks a Windows-1252 form, keeps its bytes unchanged.
    return vel::Utf8ToWindows1252(argument, text, problem) ? text : std::string(argument);
}

}  // namespace jconv
