#pragma once
// Which JFile version a database belongs to, told by the eight bytes of type and
// creator at offset 60 of its header:
//
//   "JbDb" "JBas"   JFile 2.x and 3.x (at most 20 fields)
//   "JfDb" "JFil"   JFile 4.x, formerly JFile Pro (at most 50 fields)
//   "JfD5" "JFi5"   JFile 5.x (the 4.x layout; may be encrypted)
//
// The signatures are rows of the handheld files' one table (engine/HandheldSignature.h),
// which velconv and the front-end read too. This is all a program needs to recognise
// a JFile database before handing it to jconv95, on the header bytes it has already
// read.
#include <cstdint>
#include <optional>
#include <string_view>

namespace jconv {

enum class JFileVersion { V2, V4, V5 };

inline constexpr std::uint32_t FourCC(const char (&text)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

// The version whose type and creator these are, or nothing for any other database.
std::optional<JFileVersion> JFileVersionOf(std::uint32_t type, std::uint32_t creator);

// The same from the eight bytes at offset 60 ("JbDbJBas"); fewer than eight bytes
// are no JFile database.
std::optional<JFileVersion> JFileVersionOf(std::string_view typeAndCreator);

// Whether the eight bytes at offset 60 mark a JFile database of any version.
inline bool IsJFileDatabase(std::string_view typeAndCreator) {
    return JFileVersionOf(typeAndCreator).has_value();
}

// The type and creator a database of this version carries.
std::uint32_t TypeOf(JFileVersion version);
std::uint32_t CreatorOf(JFileVersion version);

// "2", "4" or "5", as the information file and the messages name a version.
std::string_view VersionName(JFileVersion version);

}  // namespace jconv
