#pragma once
// The settings file "VX.INI": where it lives, how its lines are read and how it is
// replaced. Which keys mean what belongs to the main window.
#include <filesystem>
#include <string>
#include <vector>

namespace vel {

// Beside the executable when a VX.INI there already exists and is writable (a
// portable installation); otherwise velconv/VX.INI in the user's configuration
// folder ($XDG_CONFIG_HOME, or ~/.config).
std::filesystem::path SettingsFilePath(const std::filesystem::path& executable);

// The canonical path of the running program.
std::filesystem::path ExecutablePath();

// The lines that carry settings: pieces of at most 1023 characters (a longer line
// gives several), cut at their line break, without section lines. A missing or
// unreadable file gives none; an unreadable one (a folder, no permission, a read
// error, larger than any settings file) also gives the words that say so, so that the
// run can tell the user and go on with the defaults.
struct SettingLines {
    std::vector<std::string> lines;
    std::string problem;  // empty when the file was read or is not there
};
SettingLines ReadSettingLines(const std::filesystem::path& file);

// The text after the first "=", or empty text.
std::string SettingValue(const std::string& line);

// Off exactly when the value says FALSE in any letter case.
bool SettingIsOn(const std::string& value);

// Replaces the file with `content`, through a temporary file in the same folder, so
// that a failed write leaves the previous file. Creates the folder when needed.
bool ReplaceFile(const std::filesystem::path& file, const std::string& content);

}  // namespace vel
