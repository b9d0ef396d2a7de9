/*
 * Converts between the three text kinds by unwrapping the bytes, running a conversion from
 * Utf8Text, and wrapping the result in the target kind.
 */
#include "platform/TextKinds.h"

#include "platform/Utf8Text.h"

namespace vel {

namespace {

bool IsUtf8(std::string_view bytes) {
    Utf8Check check;
    check.Take(bytes);
    return check.Whole();
}

}  // namespace

Utf8 ToUtf8(const DatabaseText& text) { return Utf8(Windows1252ToUtf8(text.view())); }

Utf8 ToUtf8(const FileName& name) {
    // Valid UTF-8 bytes are kept unchanged; a name that ends inside a sequence counts as not
    // UTF-8.
    return IsUtf8(name.view()) ? Utf8(name.bytes()) : Utf8(Windows1252ToUtf8(name.view()));
}

DatabaseText ToDatabaseText(const Utf8& text, std::vector<char32_t>& lacking) {
    return DatabaseText(NameToWindows1252(text.view(), lacking));
}

DatabaseText ToDatabaseText(const FileName& name, std::vector<char32_t>& lacking) {
    return DatabaseText(NameToWindows1252(name.view(), lacking));
}

}  // namespace vel
