// The front-end's start: the command-line modes, the handheld file's kind with its
// messages, the install mode and the first use.
#include <unistd.h>

#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/logic/main/ClassifyPalmFile.h"
#include "ferrovo/logic/main/Invocation.h"
#include "hotsync/HotSyncDataHint.h"

using namespace vel;
using fixture::Header;

namespace {

using Mode = Invocation::Mode;

// Without arguments, or with an empty first one, the mode is Options; a leading /D, /E, /U or /I,
// in either case, sets the mode and takes the next argument as the file; otherwise the first
// argument is the file. DocMode is false only for /D, and UpdateMode is true only for /U.
TEST(Invocation, ModesOfTheCommandLine) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Mode mode;
        std::string file;
        bool docMode;
        bool updateMode;
    };
    const Case cases[] = {
        {"nothing: options only", {}, Mode::Options, "", true, false},
        {"empty first argument: options only", {""}, Mode::Options, "", true, false},
        {"the file alone: doc mode", {"/h/a.txt"}, Mode::Convert, "/h/a.txt", true, false},
        {"/D: database mode", {"/D", "/h/a.csv"}, Mode::Convert, "/h/a.csv", false, false},
        {"/d is /D", {"/d", "/h/a.csv"}, Mode::Convert, "/h/a.csv", false, false},
        {"/E: like the file alone", {"/E", "/h/a.pdb"}, Mode::Convert, "/h/a.pdb", true, false},
        {"/e is /E", {"/e", "/h/a.pdb"}, Mode::Convert, "/h/a.pdb", true, false},
        {"/U: automatic update", {"/U", "/h/a.pdb"}, Mode::Convert, "/h/a.pdb", true, true},
        {"/u is /U", {"/u", "/h/a.pdb"}, Mode::Convert, "/h/a.pdb", true, true},
        {"/I: install", {"/I", "/h/a.pdb"}, Mode::Install, "/h/a.pdb", true, false},
        {"/i is /I", {"/i", "/h/a.pdb"}, Mode::Install, "/h/a.pdb", true, false},
        {"further arguments are ignored",
         {"/D", "/h/a.csv", "/h/b.csv"},
         Mode::Convert,
         "/h/a.csv",
         false,
         false},
        {"a file with spaces is one argument",
         {"/My Data/my list.csv"},
         Mode::Convert,
         "/My Data/my list.csv",
         true,
         false},
    };
    // Each expectation carries the case name, so a failure names its row.
    for (const auto& c : cases) {
        Invocation run = ReadInvocation(c.args);
        EXPECT_EQ(run.mode, c.mode) << c.name;
        EXPECT_EQ(run.FileArg, c.file) << c.name;
        EXPECT_EQ(run.DocMode, c.docMode) << c.name;
        EXPECT_EQ(run.UpdateMode, c.updateMode) << c.name;
    }
}

// The eight bytes of type and creator are matched exactly and case counts: "pmdbpmdb" is unknown,
// and so is the seven-character "TEXtREA".
TEST(ClassifyPalmFile, KindsByTypeAndCreator) {
    struct Case {
        const char* bytes;
        FileKind kind;
    };
    const Case cases[] = {
        {"TEXtREAd", fkDoc},   {"PmDBPmDB", fkVelmora}, {"JbDbJBas", fkJFile},   {"JfDbJFil", fkJFile},
        {"JfD5JFi5", fkJFile}, {"pmdbpmdb", fkUnknown}, {"applMemo", fkUnknown}, {"TEXtREA", fkUnknown},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOfTypeAndCreator(c.bytes), c.kind) << c.bytes;
}

// Header puts type and creator at offset 60 of 78 bytes, so the 67-byte cut ends inside them. A
// .prc gets the "application" message and any other unknown gets the "another application" one;
// empty and truncated files count as unknown, not unreadable.
TEST(ClassifyPalmFile, MessagesForFilesOfNoKnownKind) {
    TempDir dir;
    RecordingDialogs dialogs;
    Messages messages(dialogs);
    std::filesystem::create_directory(dir.File("folder.pdb"));
    WriteFile(dir.File("app.prc"), Header("applMEMO"));
    WriteFile(dir.File("app.pdb"), Header("applMEMO"));
    WriteFile(dir.File("empty.pdb"), "");
    WriteFile(dir.File("short.pdb"), Header("TEXtREAd").substr(0, 67));
    WriteFile(dir.File("doc.pdb"), Header("TEXtREAd"));
    struct Case {
        std::string file;
        FileKind kind;
        std::string message;  // after the quoted name; empty for none
    };
    const Case cases[] = {
        {dir.File("app.prc"), fkUnknown,
         " is not a pilot doc or DB file. Perhaps it is a pilot application..."},
        {dir.File("app.pdb"), fkUnknown,
         " is not a pilot doc or DB file. Perhaps it belongs to another pilot application..."},
        {dir.File("empty.pdb"), fkUnknown,
         " is not a pilot doc or DB file. Perhaps it belongs to another pilot application..."},
        {dir.File("short.pdb"), fkUnknown,
         " is not a pilot doc or DB file. Perhaps it belongs to another pilot application..."},
        {dir.File("doc.pdb"), fkDoc, ""},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        EXPECT_EQ(ClassifyPalmFile(c.file, messages), c.kind) << c.file;
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.shown.empty()) << c.file;
        } else {
            // ASSERT ends the test at a wrong message list, because shown[0] is read on the next
            // line.
            ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"\"" + c.file + "\"" + c.message}) << c.file;
            EXPECT_EQ(dialogs.shown[0].caption, "Error");
        }
    }
    // A missing path and a folder both give "Unable to read" and the unknown kind.
    for (const std::string& unreadable : {dir.File("missing.pdb"), dir.File("folder.pdb")}) {
        dialogs.shown.clear();
        EXPECT_EQ(ClassifyPalmFile(unreadable, messages), fkUnknown);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Unable to read \"" + unreadable + "\"."});
    }
}

// A word that names no file ("-x", a mistyped name) is told, with no dialog for it.
TEST_F(FrontEndTest, AFileThatDoesNotExistIsToldAndNoDialogOpens) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string file;
    };
    const Case cases[] = {
        {"an option ferrovo does not know", {"-x"}, "-x"},
        {"a missing text", {dir.File("gone.txt")}, dir.File("gone.txt")},
        {"a missing database to update", {"/U", dir.File("gone.pdb")}, dir.File("gone.pdb")}};
    // Run builds a new form on each pass; shown and revealed are cleared, so each case is judged
    // only on its own boxes.
    for (const Case& c : cases) {
        dialogs.shown.clear();
        view.revealed = false;
        Run(c.args);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"\"" + c.file + "\" does not exist."}) << c.name;
        EXPECT_FALSE(view.revealed) << c.name;
        EXPECT_TRUE(view.closed) << c.name;
    }
}

// /D expects a database, so a doc header is refused with a box naming both kinds, and the dialog
// closes and the program terminates.
TEST_F(FrontEndTest, ADocFileGivenToTheCsvCommandIsRefused) {
    WriteFile(dir.File("memo.pdb"), Header("TEXtREAd"));
    Run({"/D", dir.File("memo.pdb")});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"" + dir.File("memo.pdb") +
                                       "\" is not a pilot DB file. It is a pilot doc file."});
    EXPECT_TRUE(view.closed);
    EXPECT_TRUE(view.terminated);
}

// With no switch the start is in doc mode, so a database header is refused the same way.
TEST_F(FrontEndTest, ADatabaseGivenToTheTextCommandIsRefused) {
    WriteFile(dir.File("addr.pdb"), Header("PmDBPmDB"));
    Run({dir.File("addr.pdb")});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"" + dir.File("addr.pdb") +
                                       "\" is not a pilot doc file. It is a pilot DB file."});
    EXPECT_TRUE(view.closed);
}

// A file manager that shows an entry on every file (Nautilus) hands the front-end
// files of another kind: it tells what the file is and what the entry expects, and
// converts nothing (an update would otherwise make a doc of the text and install it).
TEST_F(FrontEndTest, AFileOfAnotherKindIsToldNotConverted) {
    WriteFile(dir.File("notes.txt"), "Dear diary\n");
    WriteFile(dir.File("table.csv"), "a,b\n1,2\n");
    // "book" is padded with zeros to offset 60, where a header's type and creator sit, then
    // followed by BOOKMOBI and zeros, so the file holds zero bytes.
    std::string mobi = "book";
    mobi.resize(60, '\0');
    WriteFile(dir.File("book.mobi"), mobi + "BOOKMOBI" + std::string(100, '\0'));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{dir.File("book.mobi")},
         "\"" + dir.File("book.mobi") + "\" holds binary data: it is not a text file"},
        {{"/D", dir.File("book.mobi")},
         "\"" + dir.File("book.mobi") + "\" holds binary data: it is not a CSV"},
        {{"/U", dir.File("notes.txt")},
         "\"" + dir.File("notes.txt") + "\" is a text file, not a pilot doc or DB file"},
        {{"/D", dir.File("notes.txt")},
         "\"" + dir.File("notes.txt") + "\" is a text file, not a CSV file (.csv)"},
        {{dir.File("table.csv")}, "\"" + dir.File("table.csv") + "\" is a CSV file, not a text file (.txt)"},
    };
    // Only the start of the one expected box is compared; the rest of the text is free. No dialog
    // is revealed and each run closes.
    for (const auto& [args, start] : cases) {
        dialogs.shown.clear();
        view.revealed = view.closed = false;
        Run(args);
        ASSERT_EQ(dialogs.Texts().size(), 1u) << args[0];
        EXPECT_TRUE(dialogs.Texts()[0].starts_with(start)) << dialogs.Texts()[0];
        EXPECT_FALSE(view.revealed);
        EXPECT_TRUE(view.closed);
    }
    // No output file is made from the .mobi.
    EXPECT_FALSE(std::filesystem::exists(dir.File("book.PDB")));
}

// Only installing needs the user (a conversion goes on without one: OptionsDialogTest).
TEST_F(FrontEndTest, NoHotSyncUserEndsTheInstallWithItsMessage) {
    // Without users.dat there is no user: Start fails, the last box is the user message, and the
    // view is never reached.
    std::filesystem::remove(desktop + "/users.dat");
    Run({"/I", dir.File("a.txt")});
    EXPECT_FALSE(started);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Ferrovo is unable to determine pilot user...aborting!");
    EXPECT_FALSE(view.shown);
}

// Installing is what needs the HotSync data: without the desktop software's keys the
// box says how to point the programs at the data, in the manual's words, and names
// the registry file in use; a conversion says nothing of HotSync.
TEST_F(FrontEndTest, NoHotSyncDataTellsTheInstallHowToPointAtIt) {
    // Deleting the whole root removes Core, Preferences and HotSync Manager. The conversion run is
    // only checked to mention no HotSync; the install shows a box that starts with
    // kHotSyncNotInstalled and a newline and carries the steps and the registry file's path, then
    // the user message.
    registry.DeleteKey("HKEY_CURRENT_USER\\Software\\U.S. Robotics");
    Run({"/D", dir.File("a.csv")});
    for (const auto& text : dialogs.Texts()) EXPECT_EQ(text.find("HotSync"), std::string::npos) << text;

    dialogs.shown.clear();
    Run({"/I", dir.File("a.txt")});
    ASSERT_GE(dialogs.shown.size(), 2u);
    const std::string& box = dialogs.shown[dialogs.shown.size() - 2].text;
    EXPECT_TRUE(box.starts_with(std::string(vel::kHotSyncNotInstalled) + "\n")) << box;
    EXPECT_NE(box.find(vel::kHotSyncDataSteps), std::string::npos) << box;
    EXPECT_NE(box.find(registry.Path()), std::string::npos) << box;
    EXPECT_EQ(dialogs.shown.back().text, "Ferrovo is unable to determine pilot user...aborting!");
}

// Removing Setup makes this a first use. The No queued here ends the start before the options and
// saves nothing; Yes opens the options with the first-use caption (recorded as true),
// optionsAnswer confirms them, Setup is saved as "1", and the conversion goes on.
TEST_F(FrontEndTest, FirstUseShowsTheSetupFirstWhateverTheArguments) {
    registry.DeleteValue(kSettings, "Setup");
    dialogs.warningAnswers = {false};
    Run({"/D", dir.File("a.csv")});
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].rfind("Before setting up Ferrovo you should move the following files", 0),
              0u);
    // The programs are listed after a blank line, each indented by five spaces.
    EXPECT_NE(dialogs.warnings[0].find("\n\n     ferrovo\n     makedoc (can be in your path)\n"),
              std::string::npos)
        << "the programs as they are named here";
    EXPECT_TRUE(dialogs.optionsShown.empty()) << "No: the options are not shown";
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(view.terminated);
    EXPECT_FALSE(registry.ValueExists(kSettings, "Setup")) << "nothing is saved";

    dialogs.warningAnswers = {true};
    Run({"/D", dir.File("a.csv")});
    EXPECT_EQ(dialogs.optionsShown, std::vector<bool>{true});
    EXPECT_EQ(registry.ReadString(kSettings, "Setup"), "1");
    EXPECT_TRUE(view.shown) << "the conversion asked for follows the first use";
}

// Run from the package's folder, which the user cannot write, the programs are in
// their permanent place: the first use goes straight to the options.
TEST_F(FrontEndTest, AnInstalledProgramIsNotAskedToBeMoved) {
    // The package folder is made unwritable: as root by giving it to another owner, since root may
    // write any folder, and otherwise by dropping the owner's write permission.
    std::filesystem::create_directories(dir.File("usr/bin"));
    // Another's folder (root may write any, so the package's is not root's to move).
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(dir.File("usr/bin").c_str(), 65534, 65534), 0);
    else
        std::filesystem::permissions(dir.File("usr/bin"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    programPath = dir.File("usr/bin/ferrovo");
    registry.DeleteValue(kSettings, "Setup");
    Run({});
    EXPECT_TRUE(dialogs.warnings.empty()) << dialogs.warnings.front();
    EXPECT_EQ(dialogs.optionsShown, std::vector<bool>{true});
    // Write permission is restored so the temporary folder can be removed.
    std::filesystem::permissions(dir.File("usr/bin"), std::filesystem::perms::owner_all);

    // A copy in the user's own folder is asked about, as before.
    registry.DeleteValue(kSettings, "Setup");
    // The test's own folder is writable, so the move question comes back; its No is queued.
    programPath = dir.File("ferrovo");
    dialogs.warningAnswers = {false};
    Run({});
    EXPECT_EQ(dialogs.warnings.size(), 1u);
}

// An update's mode follows the kind of its file: the status panel names the editor
// of the text it makes (a CSV file of a database, a text of a doc file).
TEST_F(FrontEndTest, AnUpdateShowsTheEditorOfItsKindOfText) {
    // FakeConverter points ConvPath at the scripts, which fail; only Panel[1] is checked, and it
    // names the CSV editor for a database and the TXT editor for a doc.
    FakeConverter("velconv", "exit 1");
    FakeConverter("makedoc", "exit 1");
    WriteFile(dir.File("addr.pdb"), fixture::Header("PmDBPmDB"));
    WriteFile(dir.File("story.pdb"), fixture::Header("TEXtREAd"));
    EXPECT_EQ(Run({"/U", dir.File("addr.pdb")}).Panel[1], "CSV Editor = Internal");
    EXPECT_EQ(Run({"/U", dir.File("story.pdb")}).Panel[1], "TXT Editor = Internal");
}

// A registered command naming another program path brings up the relocation question, which quotes
// the registered path without its "%1" argument and the running program's path. No answer is
// queued, so AskWarningYesNo returns false, the options stay closed and the dialog closes.
TEST_F(FrontEndTest, RelocationQuestionNamesBothPlaces) {
    registry.WriteString("HKEY_CLASSES_ROOT\\txtfile\\Shell\\Make Pilot Doc...\\command", "",
                         "/old/place/Ferrovo \"%1\"");
    Run({});
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    const std::string& text = dialogs.warnings[0];
    EXPECT_EQ(text.rfind("You are running Ferrovo from a location different from the location where it was "
                         "initially installed.\n\n     Current install location:  \"/old/place/Ferrovo\"\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("     You are running it from: \"" + fixture::BinFolder() + "/ferrovo\"\n\n"),
              std::string::npos);
    EXPECT_TRUE(dialogs.optionsShown.empty()) << "No keeps the options closed";
    EXPECT_TRUE(view.closed);
}

// Ferrovo is registered as the .pdb open command, the user's Install folder exists, and the source
// file holds "new" so a replaced copy can be told from the "old" one.
class InstallModeTest : public FrontEndTest {
protected:
    InstallModeTest() {
        RegisterOwnInstaller();
        std::filesystem::create_directories(InstallFolder());
        WriteFile(dir.File("addr.pdb"), "new");
    }
};

// No keeps the queued "old" copy, sets no flag, leaves the form hidden and closes. With the
// lowercase /i, Yes and then Ok answer the overwrite and the confirmation, the copy becomes "new",
// and Install12345 (kUserId) becomes 1.
TEST_F(InstallModeTest, AFileAlreadyQueuedIsReplacedOnlyAfterYes) {
    WriteFile(InstallFolder() + "/addr.pdb", "old");
    dialogs.answers = {MessageAnswer::No};
    Run({"/I", dir.File("addr.pdb")});
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
                                   "\"addr.pdb\" already exists in Smith J's install directory. Overwrite?"});
    EXPECT_EQ(ReadFile(InstallFolder() + "/addr.pdb"), "old");
    EXPECT_EQ(ReadFile(dir.File("addr.pdb")), "new");
    EXPECT_FALSE(InstallFlag().has_value());
    EXPECT_TRUE(form->Hidden);
    EXPECT_TRUE(view.closed);

    dialogs.shown.clear();
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    Run({"/i", dir.File("addr.pdb")});
    EXPECT_EQ(ReadFile(InstallFolder() + "/addr.pdb"), "new");
    EXPECT_EQ(dialogs.Texts().back(), "\"addr.pdb\" is installed for Smith J's next HotSync.");
    EXPECT_EQ(InstallFlag(), 1u);
}

// With SoundOnly set, the single asterisk replaces the confirmation box; the Install folder is
// removed first, so the copy shows it is made again.
TEST_F(InstallModeTest, SoundOnlyAcknowledgesWithTheAsteriskAlone) {
    Setting("SoundOnly", "1");
    std::filesystem::remove_all(InstallFolder());
    Run({"/I", dir.File("addr.pdb")});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.asterisks, 1);
    EXPECT_EQ(ReadFile(InstallFolder() + "/addr.pdb"), "new") << "the Install folder is made";
    EXPECT_EQ(InstallFlag(), 1u);
}

// The README sets the desktop software's keys up under "Palm Computing", the newer
// of the two roots: the front-end finds its users and sets its flags there too.
TEST_F(InstallModeTest, TheFlagGoesUnderTheRootTheUsersCameFrom) {
    // Only the Palm Computing root is set up here, and the flag must land under it without the
    // U.S. Robotics root being recreated.
    const std::string palm = "HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop";
    registry.DeleteKey("HKEY_CURRENT_USER\\Software\\U.S. Robotics");
    registry.WriteString(palm + "\\Core", "Path", desktop);
    registry.WriteString(palm + "\\Preferences", "LastUserName", "Smith J");
    registry.CreateKey(palm + "\\HotSync Manager");

    Run({"/I", dir.File("addr.pdb")});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"addr.pdb\" is installed for Smith J's next HotSync."});
    EXPECT_EQ(registry.ReadNumber(palm + "\\HotSync Manager", "Install12345"), 1u);
    EXPECT_FALSE(registry.KeyExists("HKEY_CURRENT_USER\\Software\\U.S. Robotics"))
        << "the older root is not made";
}

// An install that cannot be flagged is no install: it is never reported as one.
TEST_F(InstallModeTest, WithoutTheFlagsKeyNothingIsCopiedOrReportedInstalled) {
    // Without the HotSync Manager key, the one box names that key and the registry file; nothing
    // is copied and no asterisk sounds.
    registry.DeleteKey(std::string(kUsRobotics) + "\\HotSync Manager");
    Run({"/I", dir.File("addr.pdb")});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"Unable to install \"addr.pdb\": the registry has no key " +
                                       std::string(kUsRobotics) + "\\HotSync Manager (in " + registry.Path() +
                                       ")."});
    EXPECT_FALSE(fixture::Exists(InstallFolder() + "/addr.pdb"));
    EXPECT_EQ(dialogs.asterisks, 0);
}

// A missing source gives the copy failure and then the install failure, in that order, and sets no
// flag.
TEST_F(InstallModeTest, AFailedCopyIsToldAndSetsNoFlag) {
    Run({"/I", dir.File("missing.pdb")});
    EXPECT_EQ(dialogs.Texts(),
              (std::vector<std::string>{"Unable to copy \"" + dir.File("missing.pdb") + "\".",
                                        "Unable to install \"missing.pdb\"."}));
    EXPECT_FALSE(InstallFlag().has_value());
}

}  // namespace
