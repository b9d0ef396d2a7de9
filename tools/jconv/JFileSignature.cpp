#include "tools/jconv/JFileSignature.h"

#include <array>

namespace jconv {
namespace {

struct Signature {
    JFileVersion version;
    std::uint32_t type;
    std::uint32_t creator;
    std::string_view name;
};

constexpr std::array<Signature, 3> kSignatures{{
    {JFileVersion::V2, FourCC("JbDb"), FourCC("JBas"), "2"},
    {JFileVersion::V4, FourCC("JfDb"), FourCC("JFil"), "4"},
    {JFileVersion::V5, FourCC("JfD5"), FourCC("JFi5"), "5"},
}};

const Signature& SignatureOf(JFileVersion version) {
    for (const auto& s : kSignatures)
        if (s.version == version) return s;
    return kSignatures[0];
}

}  // namespace

std::optional<JFileVersion> JFileVersionOf(std::uint32_t type, std::uint32_t creator) {
    for (const auto& s : kSignatures)
        if (s.type == type && s.creator == creator) return s.version;
    return std::nullopt;
}

std::optional<JFileVersion> JFileVersionOf(std::string_view typeAndCreator) {
    if (typeAndCreator.size() < 8) return std::nullopt;
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(typeAndCreator[at + i]);
        return v;
    };
    return JFileVersionOf(word(0), word(4));
}

std::uint32_t TypeOf(JFileVersion version) { return SignatureOf(version).type; }
std::uint32_t CreatorOf(JFileVersion version) { return SignatureOf(version).creator; }
std::string_view VersionName(JFileVersion version) { return SignatureOf(version).name; }

}  // namespace jconv
