/*
 * Converts JFile field type codes to and from readable text, and tells which codes only later
 * JFile versions know. One table, kTypes, links each low-byte code to a name and a later-version
 * flag. TypeText and LaterVersionTypeName look a code up by its low byte. ParseTypeText matches a
 * name and then folds each "+protected" or "+hidden" suffix into the high byte. A code the table
 * cannot name is written as a hex number, which ParseTypeText reads back through ParseNumber.
 */
#include "tools/jconv/JFileFieldType.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace jconv {
namespace {

struct TypeName {
    std::uint16_t code;
    std::string_view name;
    bool laterVersion;  // unknown to JFile 2 and 3
};

constexpr std::array<TypeName, 18> kTypes{{
    {0x01, "string", false},
    {0x02, "boolean", false},
    {0x04, "date", false},
    {0x08, "integer", false},
    {0x10, "float", false},
    {0x20, "time", false},
    {0x40, "popup", false},
    {0x41, "autodate", true},
    {0x42, "autotime", true},
    {0x43, "autoincrement", true},
    {0x44, "binary", true},
    {0x46, "calcfieldfield", true},
    {0x47, "calcvaluefield", true},
    {0x48, "calcfieldvalue", true},
    {0x49, "moddate", true},
    {0x50, "modtime", true},
    {0x51, "multipopup", true},
    {0x52, "synccheckbox", true},
}};

// Only these two high-byte bits have names, so any other high bit makes TypeText fall back to hex.
constexpr std::uint16_t kKnownOptions = type::kProtected | type::kHidden;

// Callers pass only the low byte, so option bits never affect the match; a code in the table's
// gaps, such as 0x45, gives nullptr.
const TypeName* Find(std::uint16_t low) {
    for (const auto& t : kTypes)
        if (t.code == low) return &t;
    return nullptr;
}

std::string Hex(std::uint16_t code) {
    char text[8];
    // Eight bytes hold "0x", four digits and the NUL: 0x8045 becomes "0x8045".
    std::snprintf(text, sizeof text, "0x%04X", code);
    return text;
}

std::optional<std::uint16_t> ParseNumber(std::string_view text) {
    int base = 10;
    // Requiring more than two characters keeps a bare "0x" from becoming empty; it then fails in
    // base 10 at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Rejects trailing characters, so "date" or "12abc" fall through to the name lookup. Also
    // rejects empty text and anything above 16 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string TypeText(std::uint16_t code) {
    const TypeName* t = Find(code & 0xFF);
    // 0xC008 gives "integer+protected+hidden", but 0x2008 carries the unnamed bit 0x2000 and
    // becomes "0x2008".
    if (!t || (code & 0xFF00 & ~kKnownOptions)) return Hex(code);
    std::string text(t->name);
    if (code & type::kProtected) text += "+protected";
    if (code & type::kHidden) text += "+hidden";
    return text;
}

std::optional<std::uint16_t> ParseTypeText(std::string_view text) {
    // Numbers are tried first, so "8" yields 0x0008 without the name lookup.
    if (auto number = ParseNumber(text)) return number;
    std::size_t plus = text.find('+');
    const TypeName* base = nullptr;
    for (const auto& t : kTypes)
        if (t.name == text.substr(0, plus)) base = &t;
    if (!base) return std::nullopt;
    std::uint16_t code = base->code;
    // Each pass strips up to and past the next '+', so "date+hidden+protected" gives 0xC004. An
    // unknown or empty option, such as a trailing '+', rejects the whole text.
    while (plus != std::string_view::npos) {
        text.remove_prefix(plus + 1);
        plus = text.find('+');
        std::string_view option = text.substr(0, plus);
        if (option == "protected")
            code |= type::kProtected;
        else if (option == "hidden")
            code |= type::kHidden;
        else
            return std::nullopt;
    }
    return code;
}

std::optional<std::string> LaterVersionTypeName(std::uint16_t code) {
    const TypeName* t = Find(code & 0xFF);
    // Any high-byte bit counts as 4.x, so the full TypeText is returned, as in "string+hidden" or
    // a hex form.
    if (code & 0xFF00) return TypeText(code);
    if (t && t->laterVersion) return std::string(t->name);
    return std::nullopt;
}

}  // namespace jconv
