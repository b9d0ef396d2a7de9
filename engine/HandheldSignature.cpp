/*
 * Looks up type and creator by scanning the five-row table in order; the first exact match wins.
 */
#include "engine/HandheldSignature.h"

namespace vel {

const HandheldSignature* SignatureOf(std::string_view typeAndCreator) {
    for (const auto& signature : kHandheldSignatures)
        if (signature.typeAndCreator == typeAndCreator) return &signature;
    return nullptr;
}

}  // namespace vel
