/*
 * Looks up a name in a folder, first as spelt and then by scanning the folder for a match that
 * ignores letter case, keeping the least such name in byte order so that repeated runs pick the
 * same entry.
 */
#include "platform/FindNoCase.h"

#include <optional>

#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace vel {

std::filesystem::path FindNoCase(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exact = folder / name;
    // symlink_status does not follow links, so a dangling link spelt exactly still counts as
    // found.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;

    std::optional<std::string> best;
    // A folder that cannot be read ends the scan early, and the spelling as given is returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (NamesEqualNoCase(entry, name) && (!best || entry < *best)) best = entry;
    }
    return best ? folder / *best : exact;
}

}  // namespace vel
