// "velconv open" started from a file manager: whatever goes wrong is shown in a box
// when the run has windows, since nobody there reads the error stream; on the console
// it stays one line on the error stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/TestEnvironment.h"
#include "velconv/cli/Program.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

const std::string kExample = std::string(VELMORA_SOURCE_DIR) + "/examples/contacts.pdb";

// PATH set to a folder of the test's own for as long as it lives.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string old_;
};

class OpenMessagesTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.File("bin"));
        WriteFile(dir.File("bin/xdg-open"), "#!/bin/sh\nexit 3\n");
        fs::permissions(dir.File("bin/xdg-open"), fs::perms::owner_all);
        // A spreadsheet program is set up, as xdg-mime tells it.
        WriteFile(dir.File("bin/xdg-mime"), "#!/bin/sh\necho org.example.Sheets.desktop\n");
        fs::permissions(dir.File("bin/xdg-mime"), fs::perms::owner_all);
        WriteFile(dir.File("notes.pdb"), "plain text, no database\n");
    }
    int Open(const std::string& file, bool windowed) {
        ScopedPath path(dir.File("bin") + ":/usr/bin:/bin");
        context.windowed = windowed;
        return vel::RunProgram({"open", file}, context);
    }
    bool BoxSays(const std::string& text) const {
        for (const auto& box : dialogs.transcript)
            if (box.find(text) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    FakeUsers users;
    std::ostringstream out, err;
    vel::ProgramContext context{dialogs, users, dir.File("VX.INI"), out, err};
};

TEST_F(OpenMessagesTest, WithWindowsEveryFailureIsShownInABox) {
    const struct {
        std::string file;
        const char* box;
    } cases[] = {
        {dir.File("notes.pdb"),
         "ERROR!: ERROR: Reading header!\nMake sure you are converting a Velmora data file!"},
        {dir.File("missing.pdb"), "ERROR!: ERROR: Cannot Open File: "},
        {kExample, "ERROR!: xdg-open could not open "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.transcript.clear();
        EXPECT_EQ(Open(c.file, true), 1);
        EXPECT_TRUE(BoxSays(c.box)) << testing::PrintToString(dialogs.transcript);
    }
}

TEST_F(OpenMessagesTest, OnTheConsoleTheOpenersFailureIsOneLine) {
    EXPECT_EQ(Open(kExample, false), 1);
    EXPECT_NE(err.str().find("velconv: xdg-open could not open "), std::string::npos) << err.str();
    EXPECT_FALSE(BoxSays("xdg-open")) << testing::PrintToString(dialogs.transcript);
}

}  // namespace
