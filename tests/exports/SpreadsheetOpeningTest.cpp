// "Open in spreadsheet" without a desktop: a stand-in xdg-open on PATH tells what it
// was given, as the window's opening leaves it running on its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "exports/SpreadsheetOpening.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

class SpreadsheetOpeningTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.File("bin"));
        WriteFile(dir.File("bin/xdg-open"),
                  "#!/bin/sh\nprintf '%s %s' \"$1\" \"$(stat -c %a \"$1\")\" > \"$OPENED.tmp\"\n"
                  "mv \"$OPENED.tmp\" \"$OPENED\"\n");
        fs::permissions(dir.File("bin/xdg-open"), fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir.File("bin") + ":/usr/bin:/bin").c_str(), 1);
        setenv("OPENED", dir.File("opened").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("OPENED");
    }
    // What the opener was given, once it has ended (at most a few seconds).
    std::string Opened() {
        for (int i = 0; i < 100 && !fs::exists(dir.File("opened")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return fs::exists(dir.File("opened")) ? ReadFile(dir.File("opened")) : "";
    }
    static SpreadsheetWriter Writes(bool ok) {
        return [ok](const std::string& file) {
            WriteFile(file, "PK");
            return ok;
        };
    }

    TempDir dir;
    std::string oldPath;
};

TEST_F(SpreadsheetOpeningTest, TheWindowsOpeningHandsOverAReadOnlyCopyAndGoesOn) {
    const SpreadsheetOpening opening = OpenInSpreadsheet("Contacts.xlsx", Writes(true), OpenerWait::No);
    EXPECT_EQ(opening.result, SpreadsheetOpening::Result::Opened) << opening.error;
    const std::string opened = Opened();
    const std::string folder = fs::path(opened.substr(0, opened.find(' '))).parent_path().string();
    EXPECT_EQ(fs::path(folder).filename().string().rfind(kOpenFolderPrefix, 0), 0u) << opened;
    EXPECT_EQ(opened.substr(opened.find(' ') - 14), "/Contacts.xlsx 400");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a private folder";
}

TEST_F(SpreadsheetOpeningTest, AFailedExportLeavesNoFolderAMissingOpenerIsTold) {
    const std::string tmp = std::getenv("TMPDIR");
    auto openFolders = [&] {
        int count = 0;
        for (const auto& e : fs::directory_iterator(tmp))
            count += e.path().filename().string().rfind(kOpenFolderPrefix, 0) == 0;
        return count;
    };
    const int before = openFolders();
    EXPECT_EQ(OpenInSpreadsheet("c.xlsx", Writes(false), OpenerWait::No).result,
              SpreadsheetOpening::Result::ExportFailed);
    EXPECT_EQ(openFolders(), before);

    setenv("PATH", dir.File("none").c_str(), 1);
    const SpreadsheetOpening missing = OpenInSpreadsheet("c.xlsx", Writes(true), OpenerWait::No);
    EXPECT_EQ(missing.result, SpreadsheetOpening::Result::Failed);
    EXPECT_EQ(missing.error, "cannot start xdg-open: No such file or directory");
}

}  // namespace
