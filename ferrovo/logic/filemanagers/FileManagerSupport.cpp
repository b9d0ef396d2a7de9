/*
 * Finds the folders Caja loads its extensions from, looks in them for the caja-actions library,
 * and turns the answer into a note for people. CajaActionsInstalled searches CajaExtensionFolders
 * by default, and FileManagersNote takes its result.
 */
#include "ferrovo/logic/filemanagers/FileManagerSupport.h"

#include <filesystem>

namespace vel {

namespace fs = std::filesystem;

std::vector<std::string> CajaExtensionFolders() {
    std::vector<std::string> folders = {"/usr/lib/caja/extensions-2.0", "/usr/local/lib/caja/extensions-2.0"};
    // If /usr/lib cannot be opened, ec ends the loop and only the two fixed folders are returned.
    std::error_code ec;
    // Debian keeps them below the architecture's folder, /usr/lib/x86_64-linux-gnu.
    for (fs::directory_iterator it("/usr/lib", ec), end; !ec && it != end; it.increment(ec)) {
        fs::path candidate = it->path() / "caja" / "extensions-2.0";
        // Only entries whose names hold "-linux-", such as x86_64-linux-gnu, are kept. The
        // candidate need not exist, since a missing folder yields nothing when it is searched.
        if (it->path().filename().string().find("-linux-") != std::string::npos)
            folders.push_back(candidate.string());
    }
    return folders;
}

bool CajaActionsInstalled(const std::vector<std::string>& folders) {
    for (const auto& folder : folders) {
        std::error_code ec;
        // A folder that cannot be opened, a missing one included, sets ec and is skipped. The
        // match is by name prefix, so any suffix counts.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().starts_with("libcaja-actions")) return true;
    }
    return false;
}

std::string FileManagersNote(bool cajaActionsInstalled) {
    return std::string("The entries show in Dolphin, Nemo, Thunar, PCManFM-Qt and Nautilus.\n") +
           (cajaActionsInstalled
                ? "Caja shows them through its extension caja-actions, which is installed.\n"
                : "Caja shows them only with its extension caja-actions, which is not installed.\n");
}

}  // namespace vel
