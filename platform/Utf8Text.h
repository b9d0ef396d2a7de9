#pragma once
// UTF-8 text beside the programs' Windows-1252: CSV files in UTF-8 are converted on the
// way in and out, and text shown on a terminal is converted to its encoding.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// The byte-order mark a UTF-8 file may start with; it is no part of the text.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

inline bool StartsWithUtf8Mark(std::string_view bytes) {
    return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
}

// Windows-1252 bytes as UTF-8. Every byte has a form, so nothing is lost.
std::string Windows1252ToUtf8(std::string_view bytes);

// Where a UTF-8 text could not be converted to Windows-1252: its line and column
// (both counted from 1, the column in characters), and what stood there.
struct Utf8Problem {
    std::size_t line = 0;
    std::size_t column = 0;
    char32_t character = 0;  // the character the code page lacks
    bool malformed = false;  // the bytes there are no UTF-8 at all
};

// Converts UTF-8 to Windows-1252. False at the first character the code page lacks
// or at the first byte that is no UTF-8; `problem` then says where, and `out` is
// left as far as it got.
bool Utf8ToWindows1252(std::string_view text, std::string& out, Utf8Problem& problem);

// True when the text holds a byte beyond ASCII.
bool HoldsNonAscii(std::string_view text);

// The length of the text's start that is ASCII.
std::size_t AsciiPrefix(std::string_view text);

// Whether a text given piece by piece is UTF-8 throughout: a sequence that a piece's
// end cuts is completed by the next piece.
class Utf8Check {
public:
    // False once the text so far is no UTF-8.
    bool Take(std::string_view piece);
    // True when the whole text was UTF-8 and did not end inside a sequence.
    bool Whole() const { return ok_ && cut_.empty(); }

private:
    bool ok_ = true;
    std::string cut_;  // the start of a sequence that the last piece's end cut
};

// A name in the platform's encoding (file names are UTF-8 here) as Windows-1252 text,
// as a database's title holds it: each character the code page lacks becomes "?"
// and is added to `lacking`. A name whose bytes are no UTF-8 at all was not written
// in UTF-8 (a name made on another system) and is taken as Windows-1252 as it stands.
std::string NameToWindows1252(std::string_view name, std::vector<char32_t>& lacking);

// "U+4E2D": how a message names a character, whatever the encoding it is shown in.
std::string CodePointName(char32_t character);

}  // namespace vel
