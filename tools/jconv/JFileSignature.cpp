/*
 * Maps between JFileVersion values and the JFile rows of the shared handheld signature table. The
 * parallel arrays kVersions and kVersionNames link each enum value to the version string the table
 * uses. JFileVersionOf looks an eight-byte type and creator up and turns the row's string back
 * into a version. TypeOf and CreatorOf go the other way, packing a row's bytes into big-endian
 * words.
 */
#include "tools/jconv/JFileSignature.h"

#include <array>
#include <string>

#include "engine/HandheldSignature.h"

namespace jconv {
namespace {

constexpr std::array<JFileVersion, 3> kVersions{JFileVersion::V2, JFileVersion::V4, JFileVersion::V5};
constexpr std::array<std::string_view, 3> kVersionNames{"2", "4", "5"};

std::string_view NameOf(JFileVersion version) {
    for (std::size_t i = 0; i < kVersions.size(); ++i)
        if (kVersions[i] == version) return kVersionNames[i];
    // An enum value missing from the array falls back to "2".
    return kVersionNames[0];
}

std::uint32_t Word(std::string_view text) {
    std::uint32_t v = 0;
    // Packs the bytes big-endian, first byte highest, in the same order FourCC uses.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(text[i]);
    return v;
}

// The handheld files' table row of the version.
std::string_view TypeAndCreatorOf(JFileVersion version) {
    for (const auto& s : vel::kHandheldSignatures)
        if (s.kind == vel::FileKind::JFile && s.version == NameOf(version)) return s.typeAndCreator;
    // With no matching JFile row, the table's first row is used.
    return vel::kHandheldSignatures[0].typeAndCreator;
}

}  // namespace

std::optional<JFileVersion> JFileVersionOf(std::uint32_t type, std::uint32_t creator) {
    std::string bytes;
    for (std::uint32_t word : {type, creator})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((word >> shift) & 0xFF);
    return JFileVersionOf(bytes);
}

std::optional<JFileVersion> JFileVersionOf(std::string_view typeAndCreator) {
    // Only the first eight bytes are used; longer input is accepted.
    if (typeAndCreator.size() < 8) return std::nullopt;
    const vel::HandheldSignature* known = vel::SignatureOf(typeAndCreator.substr(0, 8));
    if (!known || known->kind != vel::FileKind::JFile) return std::nullopt;
    for (std::size_t i = 0; i < kVersions.size(); ++i)
        if (kVersionNames[i] == known->version) return kVersions[i];
    return std::nullopt;
}

std::uint32_t TypeOf(JFileVersion version) { return Word(TypeAndCreatorOf(version).substr(0, 4)); }
std::uint32_t CreatorOf(JFileVersion version) { return Word(TypeAndCreatorOf(version).substr(4, 4)); }
std::string_view VersionName(JFileVersion version) { return NameOf(version); }

}  // namespace jconv
