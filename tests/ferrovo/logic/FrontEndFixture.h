#pragma once
// The conversion dialog's behaviour with scripted dialogs and window, a HotSync
// installation of one user in a folder of the test, and the converters beside the
// test program (or scripts standing in for them).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ferrovo/logic/FrontEndDialogs.h"
#include "ferrovo/logic/about/TAboutfrm.h"
#include "ferrovo/logic/main/TMainfrm.h"
#include "ferrovo/logic/options/TOptionsfrm.h"
#include "platform/PathNames.h"
#include "platform/Registry.h"
#include "support/RecordingDialogs.h"
#include "support/TestEnvironment.h"

// Waiting for a converter runs an event loop.
inline void EnsureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "ferrovo_logic_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Records every box with its sound and answers from a queue (Cancel when empty).
class ScriptedFrontEndDialogs : public RecordingDialogs,
                                public vel::BusyCursor,
                                public vel::FrontEndPrompts,
                                public vel::InternalEditor,
                                public vel::OptionsWindows,
                                public vel::AboutBoxes {
public:
    using RecordingDialogs::ChooseFile;

    vel::FrontEndDialogs Roles() { return {*this, *this, *this, *this, *this, *this}; }

    void HourGlass() override {
        ++hourGlasses;
        busy = true;
    }
    void NormalCursor() override {
        ++normalCursors;
        busy = false;
    }
    void Asterisk() override { ++asterisks; }
    bool AskWarningYesNo(const std::string& text, Default answer) override {
        warnings.push_back(text);
        warningDefaults.push_back(answer);
        bool yes = warningAnswers.empty() ? false : warningAnswers.front();
        if (!warningAnswers.empty()) warningAnswers.pop_front();
        return yes;
    }
    std::optional<std::string> AskTitle(const std::string& preset) override {
        titlePresets.push_back(preset);
        return titleAnswer;
    }
    void RunInternalEditor(const std::string& fileName, vel::EditingFlags& flags) override {
        flags.SourceSaved = false;
        flags.SourceSaveFailed = false;
        edited.push_back(fileName);
        if (editor) editor(fileName, flags);
    }
    // The window runs FormShow once on the screen; then the script works the
    // controls, and the answer closes it.
    bool ShowOptionsWindow(vel::TOptionsfrm& form) override {
        optionsShown.push_back(form.Caption == vel::TOptionsfrm::kFirstUseCaption);
        form.FormShow();
        if (options) options(form);
        return optionsAnswer;
    }
    // The chosen path is confirmed only when the dialog lets OK be pressed on it.
    std::optional<std::string> BrowseDirectory(
        const vel::BrowseSetup& setup, const std::function<bool(const std::string&)>& okEnabled) override {
        browsed.push_back(setup);
        if (!browseAnswer) return std::nullopt;
        bool ok = okEnabled(*browseAnswer);
        browseOk.push_back(ok);
        return ok ? browseAnswer : std::nullopt;
    }
    void ShowAboutBox(vel::TAboutfrm& about) override {
        about.FormShow();
        aboutProducts.push_back(about.ProductName.text);
    }

    int hourGlasses = 0, normalCursors = 0, asterisks = 0;
    bool busy = false;  // the hourglass is showing
    std::vector<std::string> warnings;
    std::deque<bool> warningAnswers;
    std::vector<Default> warningDefaults;
    std::vector<std::string> titlePresets;
    std::optional<std::string> titleAnswer;
    std::vector<std::string> edited;
    std::function<void(const std::string&, vel::EditingFlags&)> editor;
    std::vector<bool> optionsShown;
    bool optionsAnswer = true;
    std::function<void(vel::TOptionsfrm&)> options;
    std::vector<vel::BrowseSetup> browsed;
    std::optional<std::string> browseAnswer;
    std::vector<bool> browseOk;
    std::vector<std::string> aboutProducts;
};

class RecordingView : public vel::ferrovo::MainfrmView {
public:
    vel::ferrovo::TMainfrm* logic = nullptr;
    // shown: the start went on to the dialog, which was then revealed or closed.
    bool shown = false, revealed = false, closed = false, terminated = false;
    void Refresh() override {}
    void Reveal() override { shown = revealed = true; }
    void CloseDialog() override {
        shown = closed = true;
        logic->FormClose();
    }
    void Terminate() override { terminated = true; }
};

namespace fixture {

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// A 78-byte Palm database header with this type and creator, and no records.
inline std::string Header(const std::string& typeAndCreator) {
    std::string h(78, '\0');
    h.replace(0, 4, "Test");
    h.replace(60, typeAndCreator.size(), typeAndCreator);
    return h;
}

inline bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

inline std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The folder of the test program, where the converters are built.
inline std::string BinFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

}  // namespace fixture

class FrontEndTest : public testing::Test {
protected:
    static constexpr const char* kUsRobotics = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop";
    static constexpr const char* kSettings = "HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Settings";
    static constexpr std::uint16_t kUserId = 12345;

    FrontEndTest() {
        EnsureCoreApplication();
        std::filesystem::create_directories(desktop + "/SmithJ");
        registry.WriteString(std::string(kUsRobotics) + "\\Core", "Path", desktop);
        registry.WriteString(std::string(kUsRobotics) + "\\Preferences", "LastUserName", "Smith J");
        registry.CreateKey(std::string(kUsRobotics) + "\\HotSync Manager");
        // users.dat: one user, "Smith J" in the folder SmithJ.
        WriteFile(desktop + "/users.dat", fixture::Bytes({0x01}) + std::string(12, '\0') +
                                              fixture::Bytes({0x39, 0x30, 0, 0, 7}) + "Smith J" +
                                              fixture::Bytes({6}) + "SmithJ" + fixture::Bytes({0}));
        Setting("Setup", "1");
        Setting("Control", "1");
        Setting("ConvPath", fixture::BinFolder());
    }

    void Setting(const std::string& name, const std::string& value) {
        registry.WriteString(kSettings, name, value);
    }

    // The front-end registered as the install tool.
    void RegisterOwnInstaller() {
        registry.WriteString("HKEY_CLASSES_ROOT\\pdbFile\\Shell\\open\\command", "",
                             "/opt/ferrovo /I \"%1\"");
    }

    // A folder of scripts standing in for the converters; each records its arguments,
    // one a line, in <name>.args and runs body.
    void FakeConverter(const std::string& name, const std::string& body) {
        std::filesystem::create_directories(conv);
        std::string script = conv + "/" + name;
        WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + conv + "/" +
                              name + ".args\"\n" + body + "\n");
        ::chmod(script.c_str(), 0755);
        Setting("ConvPath", conv);
    }
    std::string RecordedArgs(const std::string& name) { return ReadFile(conv + "/" + name + ".args"); }

    // Starts the program with these arguments, as far as the scripted window lets it.
    vel::ferrovo::TMainfrm& Run(const std::vector<std::string>& args) {
        form = std::make_unique<vel::ferrovo::TMainfrm>(
            vel::ferrovo::MainfrmParts{registry, dialogs.Roles(), messages, view, failures, programPath});
        view.logic = form.get();
        started = form->FormCreate() && form->Start(args);
        return *form;
    }

    std::string InstallFolder() const { return desktop + "/SmithJ/Install"; }
    std::optional<std::uint32_t> InstallFlag() {
        return registry.ReadNumber(std::string(kUsRobotics) + "\\HotSync Manager", "Install12345");
    }

    TempDir dir;
    std::string programPath = fixture::BinFolder() + "/ferrovo";
    std::string desktop = dir.File("Palm");
    std::string conv = dir.File("conv");
    vel::Registry registry{dir.File("registry.reg")};
    vel::SilentFailures failures;
    ScriptedFrontEndDialogs dialogs;
    vel::Messages messages{dialogs};
    RecordingView view;
    std::unique_ptr<vel::ferrovo::TMainfrm> form;
    bool started = false;
};
