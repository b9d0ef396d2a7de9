#pragma once
// The CSV and information files are Windows-1252 by default, like the database's own
// texts; in UTF-8 (chosen, or recognised by its byte-order mark) they are converted on
// the way in and out. Windows-1252 to UTF-8 always succeeds; the way back stops at
// the first character that is not UTF-8 or has no Windows-1252 form, so nothing is
// ever replaced or dropped silently.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Bytes.h"

namespace jconv {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool StartsWithBom(std::string_view text);

std::string Utf8FromWindows1252(std::string_view text);

struct Utf8Conversion {
    std::string text;                       // the Windows-1252 text, up to a failure
    std::optional<std::size_t> failedAt;    // byte offset of the character that failed
    std::optional<char32_t> unmappable;     // that character, when it was valid UTF-8
};

Utf8Conversion Windows1252FromUtf8(std::string_view text);

// "line 3, column 7": where a byte offset lies in a text, lines ended by LF, CR LF or
// a lone CR, both counted from 1.
std::string PlaceOf(std::string_view text, std::size_t offset);

// Why a conversion failed, for a message.
std::string FailureText(std::string_view text, const Utf8Conversion& conversion);

// A command-line argument taken as text of the database: UTF-8 (as arguments are on
// this platform) converted when it is valid UTF-8 with a Windows-1252 form, else its
// bytes as they are.
std::string ArgumentText(std::string_view argument);

}  // namespace jconv
