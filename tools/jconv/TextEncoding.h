#pragma once
// The CSV and information files are Windows-1252 by default, like the database's own
// texts; in UTF-8 (chosen, or recognised by its byte-order mark) they are converted on
// the way in and out through platform/Utf8Text.h. Nothing is replaced or dropped
// silently: a character the code page lacks stops the conversion with its place.
#include <optional>
#include <string>
#include <string_view>

namespace jconv {

// The text as a UTF-8 file, without a byte-order mark, as the CSV export writes one.
std::string Utf8File(std::string_view windows1252);

// Whether a file's bytes are to be read as UTF-8: chosen, or starting with the mark.
bool ReadsAsUtf8(std::string_view bytes, bool chosen);

// A UTF-8 file's text (its byte-order mark dropped) in Windows-1252; nothing, and
// `error` saying where and why ("line 3, column 7: the character U+2603 has no
// Windows-1252 form"), when it cannot be converted.
std::optional<std::string> FromUtf8File(std::string_view bytes, std::string& error);

// A command-line argument taken as text of the database: UTF-8 (as arguments are on
// this platform) converted when it is UTF-8 with a Windows-1252 form, else its bytes
// as they are.
std::string ArgumentText(std::string_view argument);

}  // namespace jconv
