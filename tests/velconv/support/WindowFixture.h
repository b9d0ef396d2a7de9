#pragma once
// A main window over scripted dialogs, three HotSync users and a settings file in a
// private folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

class WindowFixture : public testing::Test {
protected:
    std::string SettingsFile() const { return dir.File("VX.INI"); }
    void WriteSettings(const std::string& text) { WriteFile(SettingsFile(), text); }
    vel::TMainFormState& State() { return window.State(); }
    // The first message box that was shown, or empty text.
    std::string FirstMessage() const { return dialogs.transcript.empty() ? "" : dialogs.transcript.front(); }

    TempDir dir;
    ScriptedDialogs dialogs;
    FakeUsers users;
    std::ostringstream echo;
    vel::TMainForm window{dialogs, users, SettingsFile(), echo};
};
