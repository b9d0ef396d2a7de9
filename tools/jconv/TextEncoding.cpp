#include "tools/jconv/TextEncoding.h"

#include <cstdio>

#include "platform/Windows1252.h"

namespace jconv {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at `at` and its length in bytes, or nothing for a malformed,
// overlong or surrogate sequence.
std::optional<std::pair<char32_t, std::size_t>> DecodeAt(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return std::pair<char32_t, std::size_t>{c, length};
}

}  // namespace

bool StartsWithBom(std::string_view text) { return text.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

std::string Utf8FromWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, vel::FromWindows1252(c));
    return out;
}

Utf8Conversion Windows1252FromUtf8(std::string_view text) {
    Utf8Conversion result;
    result.text.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        auto decoded = DecodeAt(text, at);
        if (!decoded) {
            result.failedAt = at;
            return result;
        }
        char byte = vel::ToWindows1252(decoded->first);
        if (byte == '?' && decoded->first != U'?') {
            result.failedAt = at;
            result.unmappable = decoded->first;
            return result;
        }
        result.text += byte;
        at += decoded->second;
    }
    return result;
}

std::string PlaceOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (text[i] != '\r') {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string FailureText(std::string_view text, const Utf8Conversion& conversion) {
    const std::size_t at = conversion.failedAt.value_or(0);
    if (conversion.unmappable) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*conversion.unmappable));
        return PlaceOf(text, at) + ": the character " + code + " has no Windows-1252 form";
    }
    return PlaceOf(text, at) + ": the text is not UTF-8";
}

std::string ArgumentText(std::string_view argument) {
    Utf8Conversion conversion = Windows1252FromUtf8(argument);
    return conversion.failedAt ? std::string(argument) : conversion.text;
}

}  // namespace jconv
