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

// Puts fake xdg-open and xdg-mime scripts first on PATH and desktop entries under XDG_DATA_HOME,
// so the handover to a spreadsheet program can be watched without a desktop.
class SpreadsheetOpeningTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.File("bin"));
        // The fake opener writes its first argument and that file's octal mode to a temporary
        // file, then renames it to $OPENED, so Opened never reads a half-written result.
        WriteFile(dir.File("bin/xdg-open"),
                  "#!/bin/sh\nprintf '%s %s' \"$1\" \"$(stat -c %a \"$1\")\" > \"$OPENED.tmp\"\n"
                  "mv \"$OPENED.tmp\" \"$OPENED\"\n");
        fs::permissions(dir.File("bin/xdg-open"), fs::perms::owner_all);
        // The desktop's program for XLSX files, as xdg-mime tells it: $XLSX_DEFAULT.
        WriteFile(dir.File("bin/xdg-mime"),
                  "#!/bin/sh\n[ \"$3\" = \"$XLSX_TYPE\" ] && echo \"$XLSX_DEFAULT\"\n");
        fs::permissions(dir.File("bin/xdg-mime"), fs::perms::owner_all);
        setenv("XLSX_TYPE", kXlsxType, 1);
        setenv("XLSX_DEFAULT", "org.example.Sheets.desktop", 1);
        // XDG_DATA_HOME must be set, because the desktop entries go into its applications folder.
        const char* data = std::getenv("XDG_DATA_HOME");
        applications = std::string(data) + "/applications";
        fs::create_directories(applications);
        WriteFile(applications + "/org.example.Sheets.desktop",
                  "[Desktop Entry]\nType=Application\nName=Sheets\nExec=sheets "
                  "%f\nCategories=Office;Spreadsheet;\n");
        // One entry is a spreadsheet program and one a web browser, so each test can choose which
        // one xdg-mime names.
        WriteFile(applications + "/org.example.Browser.desktop",
                  "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser "
                  "%u\nCategories=Network;WebBrowser;\n"
                  "MimeType=text/html;x-scheme-handler/http;\n");
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        // PATH holds only the fake bin folder and the system folders, so the fake scripts are
        // found before any real ones.
        setenv("PATH", (dir.File("bin") + ":/usr/bin:/bin").c_str(), 1);
        setenv("OPENED", dir.File("opened").c_str(), 1);
    }
    // Restores PATH and removes the variables and desktop entries, because changes to the
    // environment outlive each test.
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("OPENED");
        unsetenv("XLSX_DEFAULT");
        unsetenv("XLSX_TYPE");
        fs::remove_all(applications);
    }
    // What the opener was given, once it has ended (at most a few seconds).
    std::string Opened() {
        // Polls up to 100 times, 50 ms apart, for about five seconds in all, because the opener
        // runs on its own and may finish after the call returns.
        for (int i = 0; i < 100 && !fs::exists(dir.File("opened")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return fs::exists(dir.File("opened")) ? ReadFile(dir.File("opened")) : "";
    }
    // Makes a writer that always writes "PK" into the file it is given and returns ok as its
    // success.
    static SpreadsheetWriter Writes(bool ok) {
        return [ok](const std::string& file) {
            WriteFile(file, "PK");
            return ok;
        };
    }

    TempDir dir;
    std::string oldPath;
    std::string applications;
};

TEST_F(SpreadsheetOpeningTest, TheWindowsOpeningHandsOverAReadOnlyCopyAndGoesOn) {
    const SpreadsheetOpening opening = OpenInSpreadsheet("Contacts.xlsx", Writes(true), OpenerWait::No);
    EXPECT_EQ(opening.result, SpreadsheetOpening::Result::Opened) << opening.error;
    const std::string opened = Opened();
    // The opener's record has the form "path mode", and the folder is the parent of that path.
    const std::string folder = fs::path(opened.substr(0, opened.find(' '))).parent_path().string();
    EXPECT_EQ(fs::path(folder).filename().string().rfind(kOpenFolderPrefix, 0), 0u) << opened;
    // The 14 characters before the space are "/Contacts.xlsx", and mode 400 means the copy is
    // read-only, for its owner alone.
    EXPECT_EQ(opened.substr(opened.find(' ') - 14), "/Contacts.xlsx 400");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // Only the owner may enter the folder that holds the copy.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a private folder";
}

TEST_F(SpreadsheetOpeningTest, AFailedExportLeavesNoFolderAMissingOpenerIsTold) {
    // TMPDIR must be set, because the open folders are counted there.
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
    // A failed write leaves the number of open folders unchanged.
    EXPECT_EQ(openFolders(), before);

    // With PATH pointing at a folder that does not exist, xdg-open cannot start, and the error
    // gives the system's reason.
    setenv("PATH", dir.File("none").c_str(), 1);
    const SpreadsheetOpening missing = OpenInSpreadsheet("c.xlsx", Writes(true), OpenerWait::No);
    EXPECT_EQ(missing.result, SpreadsheetOpening::Result::Failed);
    EXPECT_EQ(missing.error, "cannot start xdg-open: No such file or directory");
}

// With no program for XLSX files, or only a web browser (which would save it into the
// downloads and show nothing), the file is written but not handed over: the result
// says so and where it is. Where the desktop cannot be asked, the opener is tried.
TEST_F(SpreadsheetOpeningTest, NoSpreadsheetProgramOrOnlyABrowserIsToldWithTheFile) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "No spreadsheet program is set up to open XLSX files.\nThe spreadsheet is "},
        {"org.example.Browser.desktop",
         "No spreadsheet program is set up to open XLSX files: they go to the web browser "
         "(org.example.Browser.desktop), which shows no spreadsheet.\nThe spreadsheet is "},
    };
    // For each answer xdg-mime gives, the test waits for the opening to end. It expects the file
    // kept with its path in the message, but never handed to xdg-open.
    for (const auto& [program, start] : cases) {
        setenv("XLSX_DEFAULT", program.c_str(), 1);
        const SpreadsheetOpening opening =
            OpenInSpreadsheet("Contacts.xlsx", Writes(true), OpenerWait::UntilEnded);
        EXPECT_EQ(opening.result, SpreadsheetOpening::Result::NoProgram) << program;
        EXPECT_EQ(opening.error, start + opening.file + " (removed after a while).");
        EXPECT_EQ(fs::path(opening.file).filename(), "Contacts.xlsx");
        EXPECT_EQ(ReadFile(opening.file), "PK");
        EXPECT_FALSE(fs::exists(dir.File("opened"))) << "not handed to " << program;
    }
    // After the loop XLSX_DEFAULT still names the browser entry, so the lookup reports a browser.
    // Naming the spreadsheet entry again makes the program usable, and the opening succeeds.
    EXPECT_EQ(FindSpreadsheetProgram().browser, true);
    setenv("XLSX_DEFAULT", "org.example.Sheets.desktop", 1);
    EXPECT_TRUE(FindSpreadsheetProgram().Usable());
    EXPECT_EQ(OpenInSpreadsheet("c.xlsx", Writes(true), OpenerWait::UntilEnded).result,
              SpreadsheetOpening::Result::Opened);
}

}  // namespace
