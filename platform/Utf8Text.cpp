#include "platform/Utf8Text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/Windows1252.h"

namespace vel {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // The code page reaches no further than the basic plane.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The bytes after a sequence's lead byte; -1 for a byte that cannot lead one.
int ExtraBytes(std::uint8_t lead) {
    return lead < 0x80                    ? 0
           : lead >= 0xC2 && lead <= 0xDF ? 1
           : lead >= 0xE0 && lead <= 0xEF ? 2
           : lead >= 0xF0 && lead <= 0xF4 ? 3
                                          : -1;
}

// Decodes one character at `i` and moves past it; false for bytes that are no
// UTF-8 (a stray continuation byte, a cut sequence, an overlong form, a surrogate).
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& c) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t lead = byte(i);
    int extra = ExtraBytes(lead);
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0)) return false;
    c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        std::uint8_t next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) return false;
        c = c << 6 | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool InCodePage(char32_t c) {
    char byte = ToWindows1252(c);
    return byte != '?' || c == U'?';
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(out, FromWindows1252(b));
    return out;
}

bool Utf8ToWindows1252(std::string_view text, std::string& out, Utf8Problem& problem) {
    out.reserve(out.size() + text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (!NextCodePoint(text, i, c)) {
            problem = {line, column, 0, true};
            return false;
        }
        if (!InCodePage(c)) {
            problem = {line, column, c, false};
            return false;
        }
        out += ToWindows1252(c);
        // A CR LF pair, a lone CR and a lone LF each end one line.
        bool lineEnd = c == U'\n' || (c == U'\r' && (i >= text.size() || text[i] != '\n'));
        line += lineEnd ? 1 : 0;
        column = lineEnd ? 1 : c == U'\r' ? column : column + 1;
    }
    return true;
}

std::size_t AsciiPrefix(std::string_view text) {
    // Eight bytes at a time: ASCII is most of any CSV file.
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < text.size() && static_cast<std::uint8_t>(text[i]) < 0x80) ++i;
    return i;
}

bool HoldsNonAscii(std::string_view text) { return AsciiPrefix(text) < text.size(); }

bool Utf8Check::Take(std::string_view piece) {
    // First the sequence the last piece cut, completed from this one.
    while (ok_ && !cut_.empty() && !piece.empty()) {
        cut_ += piece.front();
        piece.remove_prefix(1);
        if (cut_.size() < static_cast<std::size_t>(ExtraBytes(static_cast<std::uint8_t>(cut_[0]))) + 1)
            continue;
        std::size_t i = 0;
        char32_t c = 0;
        ok_ = NextCodePoint(cut_, i, c);
        cut_.clear();
    }
    std::size_t i = 0;
    while (ok_ && i < piece.size()) {
        i += AsciiPrefix(piece.substr(i));
        if (i == piece.size()) break;
        int extra = ExtraBytes(static_cast<std::uint8_t>(piece[i]));
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= piece.size()) {
            // Cut by the piece's end, unless what is there already goes wrong.
            bool continuing = true;
            for (std::size_t k = i + 1; k < piece.size(); ++k)
                continuing &= (static_cast<std::uint8_t>(piece[k]) & 0xC0) == 0x80;
            if (continuing) {
                cut_ = piece.substr(i);
                break;
            }
        }
        char32_t c = 0;
        ok_ = NextCodePoint(piece, i, c);
    }
    return ok_;
}

std::string NameToWindows1252(std::string_view name, std::vector<char32_t>& lacking) {
    std::string out;
    std::vector<char32_t> missing;
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        if (!NextCodePoint(name, i, c)) return std::string(name);
        if (!InCodePage(c)) missing.push_back(c);
        out += ToWindows1252(c);
    }
    lacking.insert(lacking.end(), missing.begin(), missing.end());
    return out;
}

std::string CodePointName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

}  // namespace vel
