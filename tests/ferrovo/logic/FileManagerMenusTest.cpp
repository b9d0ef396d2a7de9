// The menu commands as the file managers see them: the files each group writes and
// removes again, the user's own Thunar actions and default applications left as
// they were, the MIME package, and the file reaching the program as one argument
// whatever its name holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <filesystem>
#include <sstream>

#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/filemanagers/CommandQuoting.h"
#include "ferrovo/logic/filemanagers/MimeApps.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

// Each group's files below the data folder.
const std::map<MenuGroup, std::vector<std::string>> kGroupFiles = {
    {MenuGroup::Doc,
     {"kio/servicemenus/ferrovo-make-pilot-doc.desktop", "kio/servicemenus/ferrovo-make-text-file.desktop",
      "nemo/actions/ferrovo-make-pilot-doc.nemo_action", "nemo/actions/ferrovo-make-text-file.nemo_action",
      "file-manager/actions/ferrovo-make-pilot-doc.desktop",
      "file-manager/actions/ferrovo-make-text-file.desktop", "nautilus/scripts/Make Pilot Doc...",
      "nautilus/scripts/Make Text File..."}},
    {MenuGroup::Db,
     {"kio/servicemenus/ferrovo-make-pilot-db.desktop", "kio/servicemenus/ferrovo-make-csv-file.desktop",
      "nemo/actions/ferrovo-make-pilot-db.nemo_action", "nemo/actions/ferrovo-make-csv-file.nemo_action",
      "file-manager/actions/ferrovo-make-pilot-db.desktop",
      "file-manager/actions/ferrovo-make-csv-file.desktop", "nautilus/scripts/Make Pilot DB...",
      "nautilus/scripts/Make CSV File..."}},
    {MenuGroup::Update,
     {"kio/servicemenus/ferrovo-update-pilot-pdb.desktop",
      "kio/servicemenus/ferrovo-update-pilot-prc.desktop",
      "nemo/actions/ferrovo-update-pilot-pdb.nemo_action",
      "nemo/actions/ferrovo-update-pilot-prc.nemo_action",
      "file-manager/actions/ferrovo-update-pilot-pdb.desktop",
      "file-manager/actions/ferrovo-update-pilot-prc.desktop", "nautilus/scripts/Update Pilot PDB...",
      "nautilus/scripts/Update Pilot PRC..."}},
    {MenuGroup::Install, {"applications/ferrovo-install.desktop"}},
    {MenuGroup::OpenInSpreadsheet,
     {"kio/servicemenus/ferrovo-open-in-spreadsheet.desktop",
      "nemo/actions/ferrovo-open-in-spreadsheet.nemo_action",
      "file-manager/actions/ferrovo-open-in-spreadsheet.desktop", "nautilus/scripts/Open in Spreadsheet"}},
};

// The Thunar unique-ids each group adds to uca.xml, in the order the tests expect ThunarActionIds
// to return them. The install group adds none, so installing it alone leaves the list empty.
const std::map<MenuGroup, std::vector<std::string>> kThunarIds = {
    {MenuGroup::Doc, {"ferrovo-make-pilot-doc", "ferrovo-make-text-file"}},
    {MenuGroup::Db, {"ferrovo-make-pilot-db", "ferrovo-make-csv-file"}},
    {MenuGroup::Update, {"ferrovo-update-pilot-pdb", "ferrovo-update-pilot-prc"}},
    {MenuGroup::Install, {}},
    {MenuGroup::OpenInSpreadsheet, {"ferrovo-open-in-spreadsheet"}},
};

// A hand-kept Thunar file with an XML comment, an escaped ampersand and empty elements. The tests
// compare it byte for byte after our entries are added and removed again, so any rewrite of
// uca.xml must carry these pieces through as they stand.
constexpr const char* kUserUca =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<actions>\n"
    "<!-- kept by hand -->\n"
    "<action>\n"
    "\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n"
    "\t<unique-id>1234567890-1</unique-id>\n"
    "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
    "\t<description>Example &amp; more</description>\n"
    "\t<patterns>*</patterns>\n"
    "\t<startup-notify/>\n"
    "\t<directories/>\n"
    "</action>\n"
    "</actions>\n";

// The user's own mimeapps.list, with two sections. Its application/vnd.palm default must survive
// every install and removal unchanged.
constexpr const char* kUserMimeApps =
    "[Added Associations]\n"
    "text/plain=org.example.Editor.desktop;\n"
    "\n"
    "[Default Applications]\n"
    "text/html=org.example.Browser.desktop;\n"
    "application/vnd.palm=org.example.PalmTool.desktop;\n";

// The lines of a key file, unescaped as desktop and key files are read.
std::string KeyFileEntry(const std::string& file, const std::string& key) {
    // Returns the value of the first line that starts with key followed by "=", in any group.
    // Because "=" is part of the prefix, "Icon" does not match "Icon-Name=". A missing key and an
    // empty value both give "".
    std::istringstream in(ReadFile(file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string raw = line.substr(key.size() + 1), value;
        // A backslash followed by n, t, r or s becomes newline, tab, carriage return or space;
        // before any other character it is dropped and that character kept. A backslash at the
        // very end stays as it is. For example, a\sb\\c reads as "a b\c".
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            char c = raw[++i];
            value += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
        }
        return value;
    }
    return "";
}

// Checks only the owner's execute bit; a file that cannot be stat'ed counts as not executable.
bool IsExecutable(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
}

// Runs a command line with /bin/sh from the folder given; true when it ended with 0.
bool RunShell(const std::string& command, const std::string& folder) {
    // The child changes folder first, so relative names in the command resolve against that
    // folder; if chdir or execl fails, the child exits with 127.
    pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A command killed by a signal, or one ending with any nonzero status, gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Replaces every occurrence and resumes the search after the inserted text, so text that the
// replacement itself brings in is not matched again. For example, Replaced("x%%y%%", "%%", "%")
// gives "x%y%".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each test gets its own temporary folder holding the data home, config home and registry file, so
// installs never touch the real desktop.
class FileManagerMenusTest : public testing::Test {
protected:
    TempDir dir;
    DesktopFolders folders{dir.File("data"), dir.File("config")};
    Registry registry{dir.File("registry.reg")};
    std::ostringstream err;
    // Failures are written into err, so a test can require that nothing was reported or look for
    // the path that was reported.
    SilentFailures failures{err};
    FrontEndSettings settings{registry, failures};

    std::string Data(const std::string& relative) { return folders.dataHome + "/" + relative; }
    std::string Uca() { return folders.configHome + "/Thunar/uca.xml"; }
    std::string MimeApps() { return folders.configHome + "/mimeapps.list"; }
    // Creates the parent folders first, because the data and config homes start empty.
    void Put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, text);
    }
};

// A fresh FileManagerMenus is made per group, but all of them share the same folders. Each pass
// therefore relies on the previous removal having left nothing behind. The two foreign files check
// that removal deletes only the listed files.
TEST_F(FileManagerMenusTest, EachGroupWritesItsFilesAndRemovalTakesExactlyThoseAway) {
    for (const auto& [group, files] : kGroupFiles) {
        SCOPED_TRACE(std::string(GroupName(group)));
        FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
        Put(Data("nautilus/scripts/My own script"), "#!/bin/sh\n");
        Put(Data("kio/servicemenus/someone-else.desktop"), "[Desktop Entry]\n");

        menus.Install(group);
        EXPECT_TRUE(menus.IsInstalled(group));
        for (const auto& file : files) EXPECT_TRUE(fs::is_regular_file(Data(file))) << file;
        for (const auto& file : files) {
            // Only the KDE service menus and Nautilus scripts are required to be executable; the
            // other formats are read, not run.
            if (file.starts_with("kio/") || file.starts_with("nautilus/")) {
                EXPECT_TRUE(IsExecutable(Data(file))) << file;
            }
        }
        EXPECT_TRUE(fs::exists(Data("mime/packages/ferrovo.xml")));
        std::vector<std::string> ids = ThunarActionIds(Uca());
        // The list is compared exactly, order included, against the group's ids.
        EXPECT_EQ(ids, kThunarIds.at(group));

        menus.Remove(group);
        EXPECT_FALSE(menus.IsInstalled(group));
        for (const auto& file : files) EXPECT_FALSE(fs::exists(Data(file))) << file;
        EXPECT_FALSE(fs::exists(Data("mime/packages/ferrovo.xml")));
        // The install created uca.xml and mimeapps.list for our entries alone. Once those entries
        // are gone and the files are empty again, the files themselves must be deleted.
        EXPECT_FALSE(fs::exists(Uca()));       // made for the entries, empty again
        EXPECT_FALSE(fs::exists(MimeApps()));  // likewise
        EXPECT_TRUE(fs::exists(Data("nautilus/scripts/My own script")));
        EXPECT_TRUE(fs::exists(Data("kio/servicemenus/someone-else.desktop")));
    }
    // Across all groups, nothing may have been reported as a failure.
    EXPECT_EQ(err.str(), "");
}

// All groups share one MIME package: it is written by the first install and kept while any group
// remains installed.
TEST_F(FileManagerMenusTest, TheMimePackageComesWithTheFirstGroupAndGoesWithTheLast) {
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    menus.Install(MenuGroup::Doc);
    menus.Install(MenuGroup::Update);
    std::string package = ReadFile(Data("mime/packages/ferrovo.xml"));
    // The package recognises files by the bytes at offset 60, for the two type-and-creator strings
    // the tests name.
    EXPECT_NE(package.find("<match type=\"string\" offset=\"60\" value=\"PmDBPmDB\"/>"), std::string::npos);
    EXPECT_NE(package.find("<match type=\"string\" offset=\"60\" value=\"TEXtREAd\"/>"), std::string::npos);
    // With no glob rule, the .pdb extension alone never claims a file.
    EXPECT_EQ(package.find("<glob"), std::string::npos);  // the other .pdb types stay visible

    menus.Remove(MenuGroup::Doc);
    EXPECT_TRUE(fs::exists(Data("mime/packages/ferrovo.xml")));
    // Removing Doc takes away only Doc's ids; Update's stay, in their order.
    EXPECT_EQ(ThunarActionIds(Uca()), kThunarIds.at(MenuGroup::Update));
    menus.Remove(MenuGroup::Update);
    EXPECT_FALSE(fs::exists(Data("mime/packages/ferrovo.xml")));
}

TEST_F(FileManagerMenusTest, TheUsersOwnThunarActionsStayAsTheyWere) {
    Put(Uca(), kUserUca);
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    menus.Install(MenuGroup::Doc);
    menus.Install(MenuGroup::Db);
    // The user's action stays first; ours follow in the order the groups were installed.
    std::vector<std::string> expected = {"1234567890-1", "ferrovo-make-pilot-doc", "ferrovo-make-text-file",
                                         "ferrovo-make-pilot-db", "ferrovo-make-csv-file"};
    EXPECT_EQ(ThunarActionIds(Uca()), expected);
    std::string during = ReadFile(Uca());
    EXPECT_NE(during.find("<!-- kept by hand -->"), std::string::npos);
    EXPECT_NE(during.find("<command>exo-open --working-directory %f --launch TerminalEmulator</command>"),
              std::string::npos);

    menus.Install(MenuGroup::Doc);  // again, after a move: no second copy
    // Installing Doc again leaves the count at 5, so existing ids are replaced rather than
    // appended.
    EXPECT_EQ(ThunarActionIds(Uca()).size(), 5u);

    menus.Remove(MenuGroup::Doc);
    menus.Remove(MenuGroup::Db);
    // After both removals the file is identical to what the user had, comment and entities
    // included.
    EXPECT_EQ(ReadFile(Uca()), kUserUca);
}

// A uca.xml that does not parse is left unchanged. The install still succeeds, and the report
// names the file.
TEST_F(FileManagerMenusTest, AThunarFileThatIsNoActionsListIsLeftAlone) {
    Put(Uca(), "<actions><action>broken");
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    EXPECT_TRUE(menus.Install(MenuGroup::Doc)) << "only Thunar's entries are left out";
    EXPECT_TRUE(menus.IsInstalled(MenuGroup::Doc));
    EXPECT_EQ(ReadFile(Uca()), "<actions><action>broken");
    EXPECT_NE(err.str().find(Uca()), std::string::npos) << err.str();
}

// Unless the user asks, the install group is offered to open the handheld files but
// takes no double-click: the user's list is not touched, nor made.
TEST_F(FileManagerMenusTest, TheInstallToolIsTheDefaultOnlyWhenAskedFor) {
    // Without SetInstallIsDefault, the install writes no mimeapps.list. The entry still lists the
    // three types, each followed by a semicolon.
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    ASSERT_TRUE(menus.Install(MenuGroup::Install));
    EXPECT_FALSE(fs::exists(MimeApps()));
    EXPECT_EQ(KeyFileEntry(Data("applications/ferrovo-install.desktop"), "MimeType"),
              "application/x-velmora-database;application/x-pilot-doc;application/x-jfile-database;");
    // With the user's list present, installing and then removing the group leaves it
    // byte-identical.
    Put(MimeApps(), kUserMimeApps);
    ASSERT_TRUE(menus.Install(MenuGroup::Install));
    ASSERT_TRUE(menus.Remove(MenuGroup::Install));
    EXPECT_EQ(ReadFile(MimeApps()), kUserMimeApps);
}

// After the package is removed, the formats that can hide an entry whose program is
// gone do so: Dolphin's TryExec, Nemo's Dependencies, the application's TryExec.
TEST_F(FileManagerMenusTest, EntriesNameTheProgramTheyNeed) {
    // TryExec and Dependencies hold the program path given to the constructor; Dependencies ends
    // in a semicolon, as a list.
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    ASSERT_TRUE(menus.Install(MenuGroup::Db));
    ASSERT_TRUE(menus.Install(MenuGroup::Install));
    for (const char* id : {"make-csv-file", "make-pilot-db"}) {
        EXPECT_EQ(KeyFileEntry(Data(std::string("kio/servicemenus/ferrovo-") + id + ".desktop"), "TryExec"),
                  "/opt/conv/ferrovo");
        EXPECT_EQ(
            KeyFileEntry(Data(std::string("nemo/actions/ferrovo-") + id + ".nemo_action"), "Dependencies"),
            "/opt/conv/ferrovo;");
    }
    EXPECT_EQ(KeyFileEntry(Data("applications/ferrovo-install.desktop"), "TryExec"), "/opt/conv/ferrovo");
    // and an icon wherever the format has one (Nautilus's scripts have none).
    EXPECT_EQ(KeyFileEntry(Data("kio/servicemenus/ferrovo-make-csv-file.desktop"), "Icon"), "velmora");
    EXPECT_EQ(KeyFileEntry(Data("nemo/actions/ferrovo-make-csv-file.nemo_action"), "Icon-Name"), "velmora");
    EXPECT_EQ(KeyFileEntry(Data("file-manager/actions/ferrovo-make-csv-file.desktop"), "Icon"), "velmora");
    EXPECT_EQ(KeyFileEntry(Data("applications/ferrovo-install.desktop"), "Icon"), "velmora");
    // The Thunar entry carries the icon, and no entry is written with an empty icon element.
    std::string uca = ReadFile(Uca());
    EXPECT_NE(uca.find("<icon>velmora</icon>"), std::string::npos) << uca;
    EXPECT_EQ(uca.find("<icon></icon>"), std::string::npos) << uca;
}

// With the default requested, each of the three handheld types points to the install entry, while
// unrelated types keep their defaults.
TEST_F(FileManagerMenusTest, TheInstallToolBecomesTheDefaultAndTheEarlierDefaultsComeBack) {
    Put(MimeApps(), kUserMimeApps);
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    menus.SetInstallIsDefault(true);
    menus.Install(MenuGroup::Install);
    for (const char* type :
         {"application/x-velmora-database", "application/x-pilot-doc", "application/x-jfile-database"})
        EXPECT_EQ(DefaultApplication(MimeApps(), type), "ferrovo-install.desktop;") << type;
    // The desktop's Palm files at large (e-books, applications) keep the user's choice.
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/vnd.palm"), "org.example.PalmTool.desktop;");
    EXPECT_EQ(DefaultApplication(MimeApps(), "text/html"), "org.example.Browser.desktop;");
    std::string entry = Data("applications/ferrovo-install.desktop");
    EXPECT_EQ(KeyFileEntry(entry, "Exec"), "/opt/conv/ferrovo /I %f");

    // A second install must not record our own entry as the earlier default; otherwise the removal
    // would not restore the user's original list.
    menus.Install(MenuGroup::Install);  // again: the user's earlier default is still what comes back
    menus.Remove(MenuGroup::Install);
    EXPECT_EQ(ReadFile(MimeApps()), kUserMimeApps);
    EXPECT_FALSE(fs::exists(entry));
}

// The user changes one type's default after the install. The removal then keeps that choice and
// drops only defaults that are still ours. Because x-velmora-database had no earlier default, it
// ends up with none.
TEST_F(FileManagerMenusTest, ADefaultTheUserChoseSinceIsKept) {
    Put(MimeApps(), kUserMimeApps);
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    menus.SetInstallIsDefault(true);
    menus.Install(MenuGroup::Install);
    int error = 0;
    ASSERT_TRUE(
        SetDefaultApplications(MimeApps(), {"application/x-pilot-doc"}, "org.example.Reader.desktop", error));
    menus.Remove(MenuGroup::Install);
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/x-pilot-doc"), "org.example.Reader.desktop;");
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/vnd.palm"), "org.example.PalmTool.desktop;");
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/x-velmora-database"), "");
}

// The program lies in a folder whose name needs every kind of quoting, and records
// the arguments it was started with.
class FileManagerCommandsTest : public FileManagerMenusTest {
protected:
    // The program is a shell script that writes each argument on its own line into "record". Since
    // programFolder lies directly in dir, that file is dir.File("record"). Each run overwrites the
    // file.
    void SetUp() override {
        fs::create_directories(programFolder);
        WriteFile(
            program,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/../record\"\n");
        ::chmod(program.c_str(), 0755);
        fs::create_directories(work);
        WriteFile(work + "/" + fileName, "");
        WriteFile(work + "/notes.txt", "");
    }
    std::string Record() { return ReadFile(dir.File("record")); }

    // The folder name holds a single quote, double quotes, $, backticks, a backslash and a percent
    // sign, so every Exec line must quote the program path for both the desktop-entry rules and
    // the shell.
    std::string programFolder = dir.File("it's \"odd\" $HOME `x` \\ 100%f");
    std::string program = programFolder + "/ferrovo";
    std::string work = dir.File("work");
    // The file name carries the same kinds of characters, so a wrong quote would split it or
    // expand a variable or command.
    std::string fileName = "addr book's \"copy\" $PATH `date` 50%.PDB";
};

TEST_F(FileManagerCommandsTest, DesktopEntriesPassTheFileAsOneArgument) {
    FileManagerMenus menus(settings, program, folders);
    menus.Install(MenuGroup::Db);
    menus.Install(MenuGroup::Install);
    std::string file = work + "/" + fileName;
    struct Case {
        std::string entry;
        std::string token;
    } cases[] = {
        {Data("kio/servicemenus/ferrovo-make-csv-file.desktop"), "%f"},
        {Data("file-manager/actions/ferrovo-make-csv-file.desktop"), "%f"},
        {Data("applications/ferrovo-install.desktop"), "%f"},
        {Data("nemo/actions/ferrovo-make-csv-file.nemo_action"), "%F"},
    };
    // Each recorded run must be the switch line followed by the whole path as one line.
    const std::string fileLines = "\n" + file + "\n";
    for (const auto& c : cases) {
        std::string exec = KeyFileEntry(c.entry, "Exec");
        ASSERT_NE(exec.find(c.token), std::string::npos) << c.entry;
        // The file manager puts the quoted file in for its token; our quoting is read
        // alike by the desktop-entry rules and a POSIX shell.
        std::string line = Replaced(exec, " " + c.token, " " + ShellQuoted(file));
        // Only the %f entries turn %% back into %, as the desktop-entry rules read a literal
        // percent; the Nemo entries use %F and are not unescaped here.
        if (c.token == "%f") line = Replaced(line, "%%", "%");
        ASSERT_TRUE(RunShell(line, work)) << line;
        // The install entry passes /I; the database entries pass /D.
        std::string expectedSwitch = c.entry.find("install") != std::string::npos ? "/I" : "/D";
        EXPECT_EQ(Record(), expectedSwitch + fileLines) << c.entry;
    }
    // Nemo is told to quote the file with single quotes.
    EXPECT_EQ(KeyFileEntry(cases[3].entry, "Quote"), "single");
}

// The spreadsheet entries start the velconv beside the program with its command
// "open" and the database.
TEST_F(FileManagerCommandsTest, SpreadsheetEntriesOpenTheDatabaseWithVelconv) {
    // velconv is a copy of the recording script beside the program, so the record shows the
    // arguments the spreadsheet entries pass to it.
    WriteFile(programFolder + "/velconv", ReadFile(program));
    ::chmod((programFolder + "/velconv").c_str(), 0755);
    FileManagerMenus menus(settings, program, folders);
    ASSERT_TRUE(menus.Install(MenuGroup::OpenInSpreadsheet));
    std::string file = work + "/" + fileName;
    for (const auto& [entry, token] : std::vector<std::pair<std::string, std::string>>{
             {Data("kio/servicemenus/ferrovo-open-in-spreadsheet.desktop"), "%f"},
             {Data("file-manager/actions/ferrovo-open-in-spreadsheet.desktop"), "%f"},
             {Data("nemo/actions/ferrovo-open-in-spreadsheet.nemo_action"), "%F"}}) {
        std::string line = Replaced(KeyFileEntry(entry, "Exec"), " " + token, " " + ShellQuoted(file));
        if (token == "%f") line = Replaced(line, "%%", "%");
        ASSERT_TRUE(RunShell(line, work)) << line;
        EXPECT_EQ(Record(), "open\n" + file + "\n") << entry;
    }
    // The Nautilus script gets a name relative to the work folder, yet the record holds the
    // absolute path. The script therefore resolves the name against the folder it runs in.
    ASSERT_TRUE(RunShell(
        ShellQuoted(Data("nautilus/scripts/Open in Spreadsheet")) + " " + ShellQuoted(fileName), work));
    EXPECT_EQ(Record(), "open\n" + file + "\n");
    // The spreadsheet group adds exactly one Thunar action.
    EXPECT_EQ(ThunarActionIds(Uca()), std::vector<std::string>{"ferrovo-open-in-spreadsheet"});
}

TEST_F(FileManagerCommandsTest, ThunarsCommandPassesTheFileAsOneArgument) {
    FileManagerMenus menus(settings, program, folders);
    menus.Install(MenuGroup::Update);
    std::string uca = ReadFile(Uca());
    // The 9 skips the "<command>" tag itself. Only our two Update actions are in the file, so the
    // first command found is ours.
    auto start = uca.find("<command>") + 9;
    std::string command = uca.substr(start, uca.find("</command>") - start);
    // XML entities are turned back into characters before the command is run, as Thunar would.
    command = Replaced(Replaced(Replaced(command, "&quot;", "\""), "&amp;", "&"), "&apos;", "'");
    std::string line =
        Replaced(Replaced(command, " %f", " " + ShellQuoted(work + "/" + fileName)), "%%", "%");
    ASSERT_TRUE(RunShell(line, work)) << line;
    // The Update entry passes /U followed by the whole file name as one argument.
    EXPECT_EQ(Record(), "/U\n" + work + "/" + fileName + "\n");
}

// Nautilus shows every script on every file: a file of another kind reaches the
// program too, which tells what it is and what the entry expects.
TEST_F(FileManagerCommandsTest, NautilusScriptsRunEachFileAlone) {
    FileManagerMenus menus(settings, program, folders);
    menus.Install(MenuGroup::Db);
    // The script is run from the work folder with a relative name, as Nautilus runs it.
    std::string script = Data("nautilus/scripts/Make CSV File...");
    // Nautilus runs the script in the folder shown, with the names chosen.
    ASSERT_TRUE(RunShell(ShellQuoted(script) + " " + ShellQuoted(fileName), work));
    EXPECT_EQ(Record(), "/D\n" + work + "/" + fileName + "\n");

    // Removing the record keeps output from the first run from satisfying the second check.
    fs::remove(dir.File("record"));
    // A text file reaches the program through the database script too, with the same /D switch.
    ASSERT_TRUE(RunShell(ShellQuoted(script) + " notes.txt", work));
    EXPECT_EQ(Record(), "/D\n" + work + "/notes.txt\n");

    std::string docScript = Data("nautilus/scripts/Make Pilot Doc...");
    menus.Install(MenuGroup::Doc);
    // Run from "/" with an absolute path, the Doc script records no switch.
    ASSERT_TRUE(RunShell(ShellQuoted(docScript) + " " + ShellQuoted(work + "/notes.txt"), "/"));
    EXPECT_EQ(Record(), work + "/notes.txt\n");  // no switch for the doc group
}

// The MIME package, read by the desktop's own MIME database, tells the handheld files
// apart by their type and creator.
TEST(FileManagerMimeTypes, HandheldFilesAreRecognisedByTypeAndCreator) {
    // The test needs the desktop's MIME cache tool; without it, the test is skipped instead of
    // failing.
    if (::access("/usr/bin/update-mime-database", X_OK) != 0)
        GTEST_SKIP() << "update-mime-database is not installed";
    TempDir dir;
    Registry registry(dir.File("registry.reg"));
    std::ostringstream err;
    SilentFailures failures(err);
    FrontEndSettings settings(registry, failures);
    FileManagerMenus menus(settings, "/opt/conv/ferrovo");  // the suite's own XDG_DATA_HOME
    menus.Install(MenuGroup::Db);
    ASSERT_EQ(err.str(), "");

    // Builds an 88-byte file: 60 zero bytes, the 8-byte type and creator at offset 60 where the
    // package's match rules look, then 20 zero bytes.
    auto file = [&](const std::string& name, const std::string& typeCreator) {
        std::string bytes(60, '\0');
        bytes += typeCreator + std::string(20, '\0');
        WriteFile(dir.File(name), bytes);
        return QString::fromStdString(dir.File(name));
    };
    QMimeDatabase db;
    // MatchContent makes the answer depend on the bytes alone, not on the .pdb name.
    auto type = [&](const QString& path) {
        return db.mimeTypeForFile(path, QMimeDatabase::MatchContent).name().toStdString();
    };
    EXPECT_EQ(type(file("addr.pdb", "PmDBPmDB")), "application/x-velmora-database");
    EXPECT_EQ(type(file("list.pdb", "JbDbJBas")), "application/x-jfile-database");
    // The database type is declared as a kind of the desktop's general Palm type.
    EXPECT_TRUE(db.mimeTypeForName("application/x-velmora-database").inherits("application/vnd.palm"));
    // Other files of the extension keep their own types.
    WriteFile(dir.File("protein.pdb"), "HEADER    PROTEIN\nATOM      1  N   MET A   1\n");
    // This lookup uses the default mode, so name and content both count, yet the protein file must
    // still get no x-velmora type.
    EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(dir.File("protein.pdb")))
                  .name()
                  .toStdString()
                  .find("x-velmora"),
              std::string::npos);
    // Removal cleans the shared data home again for the rest of the suite.
    menus.Remove(MenuGroup::Db);
}

}  // namespace
