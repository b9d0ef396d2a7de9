#pragma once
// The type code of a JFile field: a 16-bit word whose low byte is the type and whose
// high byte holds options (4.x and later: 0x8000 protected, 0x4000 hidden). Every
// value is stored as text whatever its type, so the type matters only to the
// handheld; jconv95 carries it through the information file unchanged, unknown
// codes included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jconv {

namespace type {
inline constexpr std::uint16_t kString = 0x01;
inline constexpr std::uint16_t kBoolean = 0x02;
inline constexpr std::uint16_t kDate = 0x04;
inline constexpr std::uint16_t kInteger = 0x08;
inline constexpr std::uint16_t kFloat = 0x10;
inline constexpr std::uint16_t kTime = 0x20;
inline constexpr std::uint16_t kPopup = 0x40;
inline constexpr std::uint16_t kProtected = 0x8000;
inline constexpr std::uint16_t kHidden = 0x4000;
}  // namespace type

// The readable form: the type's name ("date", "popup", "autoincrement"), followed by
// "+protected" and "+hidden" for those options; a code with no name, or with other
// option bits, is written as four hex digits ("0x0045").
std::string TypeText(std::uint16_t code);

// Reads a TypeText form, or any number (decimal or 0x hex) up to 0xFFFF.
std::optional<std::uint16_t> ParseTypeText(std::string_view text);

// The name of a type known only to JFile 4 and later ("auto-date"), or nothing for a
// type JFile 2 and 3 know or a code no version names. Option bits count as 4.x too.
std::optional<std::string> LaterVersionTypeName(std::uint16_t code);

}  // namespace jconv
