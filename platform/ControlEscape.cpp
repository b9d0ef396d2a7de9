#include "platform/ControlEscape.h"

#include <cstdint>
#include <cstdio>

namespace vel {

namespace {

void AppendEscape(std::string& out, const char* form, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, form, value);
    out += escape;
}

// The length of the well-formed UTF-8 character at `at` (2 to 4), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    // Lead bytes below 0xC2 or above 0xF4 give 0.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not characters.
    if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
        (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F))
        return 0;
    return length;
}

}  // namespace

std::string EscapeControls(std::string_view text, LineBreaks lineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        const bool kept = lineBreaks == LineBreaks::Keep && (byte == '\n' || byte == '\t');
        if ((byte < 0x20 || byte == 0x7F) && !kept) {
            AppendEscape(out, "\\x%02X", byte);
            ++i;
            continue;
        }
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(text, i);
        if (length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
            AppendEscape(out, "\\u%04X", static_cast<std::uint8_t>(text[i + 1]));
        } else if (length == 0 && byte <= 0x9F) {
            AppendEscape(out, "\\x%02X", byte);
        } else {
            // An invalid byte from 0xA0 up is copied alone here; the overlong E0 80 80 gives E0,
            // then \x80 twice.
            out.append(text.substr(i, length == 0 ? 1 : length));
        }
        i += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace vel
