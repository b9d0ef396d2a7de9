/*
 * Proposes an output file name for an input path and cuts database names to the stored length.
 * DerivedName swaps the extension while copying the input extension's letter case, then looks the
 * result up without regard to case in its folder, or in "." when the path names no folder. The
 * folder part stays as written and only the name part comes from that lookup.
 */
#include "velconv/logic/main/ProposedNames.h"

#include <cctype>

#include "platform/FindNoCase.h"

namespace vel {

namespace {

std::size_t NameStart(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension begins, or the end of the path when the name has none.
std::size_t ExtensionStart(const std::string& path) {
    auto dot = path.find_last_of('.');
    return dot == std::string::npos || dot < NameStart(path) ? path.size() : dot;
}

}  // namespace

std::string DerivedName(const std::string& path, const std::string& extension) {
    std::size_t dot = ExtensionStart(path);
    std::string cased = extension;
    // This keeps the dot, so own[0] is '.', which is neither lower nor upper case, and the new
    // extension's dot is left as it is.
    const std::string own = path.substr(dot);
    if (!own.empty()) {
        for (std::size_t i = 0; i < cased.size(); ++i) {
            // Past the end of a shorter extension, its last letter decides.
            unsigned char model = static_cast<unsigned char>(own[std::min(i, own.size() - 1)]);
            unsigned char c = static_cast<unsigned char>(cased[i]);
            if (std::islower(model)) cased[i] = static_cast<char>(std::tolower(c));
            if (std::isupper(model)) cased[i] = static_cast<char>(std::toupper(c));
        }
    }
    std::string name = path.substr(0, dot) + cased;
    std::size_t start = NameStart(name);
    // A name that ends in a slash has no file part to look up.
    if (start == name.size()) return name;
    std::string folder = name.substr(0, start);
    std::string found = FindNoCase(folder.empty() ? "." : folder, name.substr(start)).filename().string();
    return folder + found;
}

std::string CutDatabaseName(const std::string& name) { return name.substr(0, kDatabaseNameLength); }

}  // namespace vel
