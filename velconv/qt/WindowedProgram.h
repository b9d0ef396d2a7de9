#pragma once
// velconv on a display: the main window, the password prompt and the database picker.
// A batch command line converts with the windowed message boxes and prompts and ends
// without showing the main window; otherwise the main window runs until it is closed.
#include <filesystem>
#include <string>
#include <vector>

namespace vel {

// Needs a QApplication. "--console" has already been taken off the arguments.
int RunWindowed(const std::vector<std::string>& args, const std::filesystem::path& settingsFile);

// The whole windowed run: makes the application (Qt takes its own options, -style,
// -platform, ..., off the arguments first), runs, and shows an escaped exception.
int RunWindowedProgram(int& argc, char** argv);

}  // namespace vel
