#pragma once
// Which file managers show the registered entries by themselves, and which only with
// an extension of their own: Caja reads the file-manager actions only through its
// caja-actions extension, which neither Caja nor MATE depends on.
#include <string>
#include <vector>

namespace vel {

// The folders Caja loads its extensions from, for a system of this layout.
std::vector<std::string> CajaExtensionFolders();

// Whether the caja-actions extension lies in one of the folders.
bool CajaActionsInstalled(const std::vector<std::string>& folders = CajaExtensionFolders());

// Two lines for people: the file managers that show the entries, and Caja's
// extension with whether it is installed.
std::string FileManagersNote(bool cajaActionsInstalled);

// Told after registering: Thunar reads its actions only when it starts (and a
// running Thunar is kept by its session), unlike the other file managers.
inline constexpr const char* kThunarRestartNote =
    "Thunar shows the entries once it is restarted: run thunar -q, then open it again.";

}  // namespace vel
