#pragma once
// What the fuzz targets share: a private working folder for the files the readers
// take by name, and user interfaces that answer every question with Cancel (or a
// fixed password), so that a run never waits and never writes outside its folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/PasswordPrompt.h"
#include "platform/Progress.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/UserDirectory.h"

namespace fuzz {

// A folder of this run's own, removed at exit.
inline const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(WorkFolder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Writes the input to a file of the working folder and returns its name.
inline std::string InputFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = (WorkFolder() / name).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

// The engine's roles, quiet: its progress goes nowhere (what it has to tell stays in
// its notices).
class QuietEngineUi : public vel::Progress, public vel::PasswordPrompt {
public:
    void ShowProgress(const std::string&) override {}
    // The prompt asks until the password is right or the user cancels: answered once,
    // then cancelled.
    std::optional<std::string> AskPassword(const std::string&) override {
        return std::exchange(password, std::nullopt);
    }
    std::optional<std::string> password;
};

class CancellingDialogs : public vel::ConverterDialogs {
public:
    vel::MessageAnswer Message(const std::string&, const std::string&, vel::MessageIcon,
                               vel::MessageButtons) override {
        return vel::MessageAnswer::Cancel;
    }
    using vel::ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const vel::FileDialogSetup&, const std::string&) override {
        return {};
    }
    std::optional<std::string> AskPassword(const std::string&) override { return {}; }
    vel::PickerResult PickDatabase() override { return {}; }
    void ShowStatus(const std::string&) override {}
};

}  // namespace fuzz
