// The automatic update: a handheld file to text, the editor, the text back into the
// handheld file and the install, run with the real converters, and where it stops.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/FieldType.h"
#include "ferrovo/logic/FrontEndFixture.h"
#include "platform/process/ExecAndWait.h"
#include "support/ChildProcess.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

class UpdateChainTest : public FrontEndTest {
protected:
    // The tests write their handheld files into "My Data", so the folder must exist before any of
    // them runs.
    UpdateChainTest() {
        fs::create_directories(dir.File("My Data"));
        RegisterOwnInstaller();
    }

    // Runs the built converter of this name from the test binaries' folder with an empty third
    // argument, and returns its result so callers can require 0.
    int Converter(const std::string& name, const std::vector<std::string>& args) {
        return ExecAndWait(fixture::BinFolder() + "/" + name, args, "");
    }

    // The run's private folders left in the temporary folder.
    std::vector<std::string> RunFolders() const {
        // Collects every entry of the temporary folder whose name starts with "ferrovo-"; the
        // tests expect this to be empty once a run has ended.
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(GetTempDir()))
            if (entry.path().filename().string().rfind("ferrovo-", 0) == 0)
                left.push_back(entry.path().string());
        return left;
    }
    // Removes whatever run folders are left, so one test's leftovers cannot make a later test's
    // RunFolders().empty() check fail.
    ~UpdateChainTest() override {
        for (const auto& folder : RunFolders()) fs::remove_all(folder);
    }

    // An editor that appends the line and saves.
    void EditorAppends(const std::string& line) {
        // The path and flags come from the update run. The line is captured by value because the
        // lambda outlives this call.
        dialogs.editor = [this, line](const std::string& file, EditingFlags& flags) {
            // Keeps the text as the editor received it, before the append, so tests can check what
            // the export produced.
            sourceSeen = ReadFile(file);
            WriteFile(file, sourceSeen + line);
            // Marking the source saved lets the chain go on to the rebuild; without it the run
            // stops with "No changes were made".
            flags.SourceSaved = true;
        };
    }

    std::string sourceSeen;
};

TEST_F(UpdateChainTest, AVelmoraDatabaseIsRebuiltFromItsEditedCsvAndQueued) {
    // The space in "addr book" checks that names with spaces survive every converter call and the
    // install.
    const std::string csv = dir.File("My Data/addr book.csv"), pdb = dir.File("My Data/addr book.pdb");
    WriteFile(csv, "Name,Phone\r\nAnn,123\r\n");
    // The database is made by the real velconv from a CSV, which is then deleted. The update
    // therefore has to export the text from the database itself.
    ASSERT_EQ(Converter("velconv", {"import", csv, pdb, "--console"}), 0);
    fs::remove(csv);
    EditorAppends("\"Bob \"\"B\"\"\",\"456\"\r\n");
    dialogs.titleAnswer = "Addresses";

    Run({"/U", pdb});

    ASSERT_EQ(dialogs.edited.size(), 1u);
    // The text edited lies in a private "ferrovo-" folder inside the temporary folder, not next to
    // the database.
    EXPECT_EQ(fixture::FolderOf(dialogs.edited[0]).rfind(GetTempDir() + "ferrovo-", 0), 0u)
        << dialogs.edited[0];
    EXPECT_EQ(FileNamePart(dialogs.edited[0]), "addr book.csv");
    EXPECT_NE(sourceSeen.find("\"Ann\",\"123\""), std::string::npos) << sourceSeen;
    // No title is kept for "addr book", so the prompt offers the name velconv wrote into the
    // database.
    EXPECT_EQ(dialogs.titlePresets, std::vector<std::string>{"addr book"})
        << "the name velconv gave the database";
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"addr book.pdb\" is installed for Smith J's next HotSync."});
    EXPECT_EQ(InstallFlag(), 1u);
    // The title answered is kept under the file's base name for later updates.
    EXPECT_EQ(registry.ReadString("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Titles", "addr book"),
              "Addresses");

    const std::string queued = InstallFolder() + "/addr book.pdb";
    ASSERT_TRUE(fixture::Exists(queued));
    // The file queued for install is byte for byte the rebuilt database.
    EXPECT_EQ(ReadFile(queued), ReadFile(pdb)) << "the rebuilt database is the one queued";
    ASSERT_EQ(Converter("velconv", {"export", queued, dir.File("check.csv"), "--console"}), 0);
    std::string check = ReadFile(dir.File("check.csv"));
    EXPECT_NE(check.find("\"Bob \"\"B\"\"\",456"), std::string::npos) << check;
    EXPECT_NE(check.find("Ann"), std::string::npos) << check;
    // The first 9 bytes are the title "Addresses" (9 characters), where the database's name
    // begins.
    EXPECT_EQ(ReadFile(pdb).substr(0, 9), std::string("Addresses")) << "the title is the database's name";
    EXPECT_TRUE(RunFolders().empty()) << "the temporary files and their folder are gone";
    EXPECT_TRUE(view.closed);
}

// A database designed on the handheld: one field of every kind a user gives it, a
// popup with its items, widths of its own, one record.
std::string EveryFieldKindDatabase() {
    // Starts from the default master record and overwrites the first nine fields.
    MasterRecord master;
    SetDefaultMasterRecord(master);
    struct Field {
        int type;
        const char* name;
        int width;
    };
    const Field fields[] = {{kText, "Name", 61},    {kInteger, "Count", 31}, {kShortText, "Code", 27},
                            {kPopup, "Colour", 43}, {kYesNo, "Done", 19},    {kUniqueNumber, "Id", 23},
                            {kDate, "Due", 47},     {kTime, "At", 37},       {kLongText, "Notes", 83}};
    // Each field gets its kind, its column width and its name at the same index, so field f of the
    // record below is of kind fields[f].type.
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        master.fields[f].type = fields[f].type;
        master.fields[f].columnWidth = fields[f].width;
        master.SetFieldName(static_cast<int>(f), fields[f].name);
    }
    // Every field gets the three-byte list, and field 3, the popup, is then given its items.
    std::vector<Bytes> lists(kFieldCount, Bytes{0, 0, 0});
    // The items, each with its NUL, then three more NUL bytes, as the builder writes them.
    const std::string items("Red\0Green\0Blue\0\0\0\0", 18);
    lists[3] = Bytes(items.begin(), items.end());
    // Encodes a 32-bit value least significant byte first, so 7 becomes {7, 0, 0, 0}.
    auto le32 = [](std::uint32_t v) {
        return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                     static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    };
    // Each pair is a field index and that field's stored bytes; the long text in field 8 is longer
    // than 34 characters, so any cut would show.
    Bytes record =
        DataRecord({{0, StoredText("Ann")},
                    {1, le32(7)},
                    {2, StoredText("AB1")},
                    {3, Bytes{2}},
                    {4, Bytes{1}},
                    {5, le32(1)},
                    {6, le32(34000)},
                    {7, Bytes{0, 30, 9, 0}},
                    {8, StoredText("A note far longer than thirty-four characters, kept whole.")}});
    return AsString(MakeDatabase(master, {record}, lists, "Contacts"));
}

// On a default set-up ("Use info" not checked by default) the update still rebuilds
// the database on its own field information: a rebuild on the CSV text alone would
// make every field text and cut the notes.
TEST_F(UpdateChainTest, AVelmoraDatabaseKeepsItsDesignThroughTheUpdate) {
    const std::string pdb = dir.File("My Data/contacts.pdb");
    WriteFile(pdb, EveryFieldKindDatabase());
    // Keeps velconv's info output from the "Fields (display order):" heading on. If the heading is
    // missing it returns the whole output, so a failed comparison shows it.
    auto fieldsOf = [](const std::string& database) {
        ChildOutcome info = RunChild(fixture::BinFolder() + "/velconv", {"info", database, "--console"},
                                     ChangedEnvironment({}));
        EXPECT_EQ(info.status, 0) << info.err;
        auto fields = info.out.find("Fields (display order):");
        return fields == std::string::npos ? info.out : info.out.substr(fields);
    };
    const std::string before = fieldsOf(pdb);
    // The popup must be in the design before the run, or the comparison after it would prove
    // nothing about popups.
    ASSERT_NE(before.find("popup"), std::string::npos) << before;
    EditorAppends("\"Bob\",\"3\",\"CD\",\"Blue\",\"0\",\"\",\"\",\"\",\"Short\"\r\n");
    dialogs.titleAnswer = "Contacts";

    Run({"/U", pdb});

    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"contacts.pdb\" is installed for Smith J's next HotSync."});
    // Every field's kind, name and width after the rebuild are the same as before it.
    EXPECT_EQ(fieldsOf(pdb), before);
    ASSERT_EQ(Converter("velconv", {"export", pdb, dir.File("check.csv"), "--console"}), 0);
    std::string check = ReadFile(dir.File("check.csv"));
    EXPECT_NE(check.find("A note far longer than thirty-four characters, kept whole."), std::string::npos)
        << check;
    EXPECT_NE(check.find("Blue"), std::string::npos) << check;
}

// jconv95's information file goes out with the text and comes back with it, whatever
// the options' default for "Make .ifo" and "Use .ifo" says.
TEST_F(UpdateChainTest, AJFileDatabaseKeepsItsInformationFileThroughTheUpdate) {
    const std::string pdb = dir.File("stock.pdb"), log = dir.File("jconv95.log");
    // Only a header is written: the fake jconv95 below never reads the database.
    WriteFile(pdb, fixture::Header("JfDbJFil"));
    // Each run's arguments on one line; the text and the information file made.
    FakeConverter("jconv95", "echo \"$*\" >> '" + log +
                                 "'\nif [ \"$1\" = 2 ]; then echo a > \"$3\"; echo ifo > \"$4\"; "
                                 "else echo made > \"$3\"; fi");
    EditorAppends("b\r\n");
    dialogs.titleAnswer = "Stock";

    Run({"/U", pdb});

    std::string runs = ReadFile(log);
    auto lineEnd = runs.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << runs;
    // The first log line is the export, the second the rebuild.
    std::string out = runs.substr(0, lineEnd), back = runs.substr(lineEnd + 1);
    ASSERT_TRUE(out.ends_with("stock.ifo")) << runs;
    // The information file is the export's last argument, and it too lies in the run's "ferrovo-"
    // folder.
    std::string info = out.substr(out.rfind(' ') + 1);
    EXPECT_EQ(info.rfind(GetTempDir() + "ferrovo-", 0), 0u) << info;
    // The rebuild gets mode 1, the edited text, the database, the title answered and the same
    // information file the export wrote.
    EXPECT_EQ(back, "1 " + fixture::FolderOf(info) + "stock.csv " + pdb + " Stock " + info + "\n");
    // The database now holds what the fake's rebuild branch wrote.
    EXPECT_EQ(ReadFile(pdb), "made\n");
    // The information file was inside the run folder, so it is removed along with the folder.
    EXPECT_TRUE(RunFolders().empty()) << "the information file goes with the run";
}

TEST_F(UpdateChainTest, AJFileDatabaseIsRebuiltFromItsEditedCsvAndQueued) {
    const std::string csv = dir.File("My Data/stock list.csv"), pdb = dir.File("My Data/stock list.pdb");
    WriteFile(csv, "Item,Count\r\nNails,100\r\n");
    ASSERT_EQ(Converter("jconv95", {"1", csv, pdb, "Stock"}), 0);
    fs::remove(csv);
    EditorAppends("Screws,250\r\n");
    dialogs.titleAnswer = "Stock";

    Run({"/U", pdb});

    ASSERT_EQ(dialogs.edited.size(), 1u);
    EXPECT_NE(sourceSeen.find("Nails"), std::string::npos) << sourceSeen;
    EXPECT_EQ(InstallFlag(), 1u);
    const std::string queued = InstallFolder() + "/stock list.pdb";
    ASSERT_TRUE(fixture::Exists(queued));
    ASSERT_EQ(Converter("jconv95", {"2", queued, dir.File("check.csv")}), 0);
    std::string check = ReadFile(dir.File("check.csv"));
    EXPECT_NE(check.find("Nails,100"), std::string::npos) << check;
    EXPECT_NE(check.find("Screws,250"), std::string::npos) << check;
    EXPECT_TRUE(RunFolders().empty());
}

TEST_F(UpdateChainTest, ADocFileIsRebuiltFromItsEditedTextAndQueued) {
    const std::string txt = dir.File("My Data/memo.txt"), doc = dir.File("My Data/memo.pdb");
    WriteFile(txt, "first line\r\n");
    ASSERT_EQ(Converter("makedoc", {txt, doc, "Memo"}), 0);
    fs::remove(txt);
    registry.WriteString("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Titles", "memo", "My Memo");
    EditorAppends("second line\r\n");

    // The lower-case switch starts the same update as "/U".
    Run({"/u", doc});

    // The export's text reaches the editor exactly as first written, CR LF line ends included.
    EXPECT_EQ(sourceSeen, "first line\r\n") << "the text has CR LF line ends";
    EXPECT_TRUE(dialogs.titlePresets.empty()) << "the kept title is used";
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"memo.pdb\" is installed for Smith J's next HotSync."});
    EXPECT_EQ(InstallFlag(), 1u);
    const std::string queued = InstallFolder() + "/memo.pdb";
    ASSERT_EQ(Converter("makedoc", {"-d", queued, dir.File("check.txt")}), 0);
    EXPECT_EQ(ReadFile(dir.File("check.txt")), "first line\r\nsecond line\r\n");
    // The name begins the file: "My Memo" is 7 characters, then its NUL, so 8 bytes are compared.
    EXPECT_EQ(ReadFile(queued).substr(0, 8), std::string("My Memo\0", 8));
    EXPECT_TRUE(RunFolders().empty());
}

TEST_F(UpdateChainTest, AFailingConverterStopsTheChain) {
    WriteFile(dir.File("addr.pdb"), fixture::Header("PmDBPmDB"));
    struct Case {
        const char* name;
        std::string body;
        // Empty for the case where the converter succeeds but writes no file; that case is checked
        // with "did not make" instead.
        std::string message;  // after the quoted CSV file
    };
    // The crash case kills the converter's own shell with SIGSEGV, and the expected text reports
    // exit status 139.
    const Case cases[] = {
        {"exit status 1", "exit 1", " (exit status 1)."},
        {"a crash", "kill -SEGV $$", " (exit status 139)."},
        {"success without output", "exit 0", ""},
        // A file manager shows nobody the converter's standard error: its reason is
        // told in the box.
        {"the reason on standard error",
         "echo 'velconv: addr.pdb:' >&2; echo '  line 1 names 25 fields; a JFile 2 database holds at most "
         "20' >&2; "
         "echo >&2; exit 1",
         " (exit status 1).\n\nvelconv says:\nvelconv: addr.pdb:\nline 1 names 25 fields; a JFile 2 database "
         "holds "
         "at most 20"},
        {"only the last lines of a long story",
         "for i in 1 2 3 4 5 6 7 8; do echo \"step $i\" >&2; done; exit 2",
         " (exit status 2).\n\nvelconv says:\nstep 3\nstep 4\nstep 5\nstep 6\nstep 7\nstep 8"},
    };
    // Each case resets the dialogs' records so its assertions see only its own run.
    for (const auto& c : cases) {
        FakeConverter("velconv", c.body);
        dialogs.shown.clear();
        dialogs.edited.clear();
        EditorAppends("x\r\n");
        Run({"/U", dir.File("addr.pdb")});
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
        const std::string& text = dialogs.shown[0].text;
        if (c.message.empty()) {
            EXPECT_EQ(text.rfind("velconv did not make \"", 0), 0u) << text;
        } else {
            EXPECT_EQ(text.rfind("velconv could not make \"", 0), 0u) << text;
            // The message names the CSV the converter should have made, then gives the case's
            // ending.
            EXPECT_TRUE(text.ends_with("addr.csv\"" + c.message)) << text;
        }
        // When the export fails, the editor is never opened, nothing is installed and the install
        // flag stays unset.
        EXPECT_TRUE(dialogs.edited.empty()) << c.name << ": nothing is edited";
        EXPECT_FALSE(fixture::Exists(InstallFolder())) << c.name << ": nothing is installed";
        EXPECT_FALSE(InstallFlag().has_value()) << c.name;
        EXPECT_TRUE(view.closed) << c.name;
    }
}

// On this platform the desktop software brings no install tool: with the front-end
// not registered as one (a default set-up), the rebuilt file goes through the
// front-end's own queue for the HotSync user.
TEST_F(UpdateChainTest, WithoutAnInstallToolTheRebuiltFileGoesIntoTheOwnQueue) {
    // Removing the key leaves the front-end unregistered as an install tool, so the install must
    // use its own queue.
    registry.DeleteKey("HKEY_CLASSES_ROOT\\pdbFile");
    const std::string txt = dir.File("memo.txt"), doc = dir.File("memo.pdb");
    WriteFile(txt, "first line\r\n");
    ASSERT_EQ(Converter("makedoc", {txt, doc, "Memo"}), 0);
    fs::remove(txt);
    EditorAppends("second line\r\n");

    Run({"/U", doc});

    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"\"memo.pdb\" is installed for Smith J's next HotSync."});
    EXPECT_EQ(InstallFlag(), 1u);
    // The queued copy matches the rebuilt file on disk.
    EXPECT_EQ(ReadFile(InstallFolder() + "/memo.pdb"), ReadFile(doc));
}

// Confirming the proposed title must not rename the handheld file: the proposal is
// the title kept for the name, else the name in the file's own header, else the one
// its file name gives.
TEST_F(UpdateChainTest, TheTitleProposedIsTheDatabasesOwnName) {
    // A makedoc that makes its output and nothing more.
    FakeConverter("makedoc", "if [ \"$1\" = -d ]; then : > \"$3\"; fi");
    EditorAppends("more\r\n");
    auto docNamed = [](const std::string& name) {
        std::string header = fixture::Header("TEXtREAd");
        // The first 32 bytes, where the name is placed, are cleared so nothing from the fixture's
        // header remains after a shorter name.
        header.replace(0, 32, std::string(32, '\0'));
        header.replace(0, name.size(), name);
        return header;
    };
    struct Case {
        const char* name;
        std::string header;
        std::string kept;                // under "Titles"; empty for none
        std::vector<std::string> asked;  // the prompt's presets
        std::string title;               // handed to makedoc
    };
    const Case cases[] = {
        {"the header's name", docNamed("Trip notes"), "", {"Trip notes"}, "Trip notes"},
        {"a name of Windows-1252 text", docNamed("Caf\xE9 list"), "", {"Caf\xE9 list"}, "Caf\xE9 list"},
        {"no name in the header: the file's name", docNamed(""), "", {"Notes-Doc"}, "Notes-Doc"},
        {"a title kept for the name comes first", docNamed("Trip notes"), "Kept", {}, "Kept"},
    };
    for (const Case& c : cases) {
        const std::string doc = dir.File("notes-doc.pdb");
        WriteFile(doc, c.header);
        // Each case starts with no kept titles, so a title from an earlier case cannot take
        // precedence.
        registry.DeleteKey("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Titles");
        if (!c.kept.empty())
            registry.WriteString("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Titles", "notes-doc", c.kept);
        dialogs.titlePresets.clear();
        dialogs.titleAnswer.reset();  // Enter on the proposal keeps it

        Run({"/U", doc});

        EXPECT_EQ(dialogs.titlePresets, c.asked) << c.name;
        std::string args = RecordedArgs("makedoc");
        // The title is makedoc's last argument, on a line of its own in the recorded arguments.
        EXPECT_TRUE(args.ends_with("\n" + c.title + "\n")) << c.name << ": " << args;
    }
}

TEST_F(UpdateChainTest, AConverterThatIsNowhereIsNamedWithTheFoldersSearched) {
    // The conversion-utilities folder points nowhere, and PATH (below) names only an empty folder,
    // so jconv95 cannot be found anywhere.
    Setting("ConvPath", dir.File("no such folder"));
    WriteFile(dir.File("jf.pdb"), fixture::Header("JbDbJBas"));
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is saved and replaced only around this run; the converter lookup goes through it.
    setenv("PATH", dir.File("empty").c_str(), 1);
    Run({"/U", dir.File("jf.pdb")});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"Unable to run jconv95: it is neither in the conversion "
                                       "utilities folder \"" +
                                       dir.File("no such folder") +
                                       "\" nor in a folder of the search path (PATH)."});
    // A converter that cannot be found stops the run before the editor is opened.
    EXPECT_TRUE(dialogs.edited.empty());
}

TEST_F(UpdateChainTest, CancelInTheExternalEditorsConfirmationStopsTheChain) {
    const std::string txt = dir.File("memo.txt"), doc = dir.File("memo.pdb");
    WriteFile(txt, "text\r\n");
    ASSERT_EQ(Converter("makedoc", {txt, doc, "Memo"}), 0);
    const std::string before = ReadFile(doc);
    // These settings make /bin/true the external editor; it returns at once, so the run then asks
    // to confirm, and the dialog answers Cancel.
    Setting("EditMeType", "2");
    Setting("EditMeProg", "/bin/true");
    dialogs.answers = {MessageAnswer::Cancel};

    Run({"/U", doc});

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& confirmation = dialogs.shown[0].text;
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(confirmation.rfind(
                  "When you are finished editing the temporary source file with your external editor "
                  "and have saved it, press \"OK\" to continue",
                  0),
              0u);
    auto named = confirmation.find("be sure to save the temporary source file as:\n\"");
    ASSERT_NE(named, std::string::npos) << confirmation;
    // 47 is the length of the searched text: 45 characters up to "as:", then the newline and the
    // opening quote. The substring runs from there to the next quote.
    std::string temporary = confirmation.substr(named + 47, confirmation.find('"', named + 47) - named - 47);
    EXPECT_EQ(FileNamePart(temporary), "memo.txt");
    // On Cancel the temporary text is left in place.
    EXPECT_TRUE(fixture::Exists(temporary)) << "the temporary text stays";
    EXPECT_NE(confirmation.find(
                  "Also, you may have to close this file in your external editor to release it before "
                  "Ferrovo can continue with this automatic update processing job."),
              std::string::npos);
    EXPECT_EQ(ReadFile(doc), before) << "the doc file is not rebuilt";
    EXPECT_FALSE(fixture::Exists(InstallFolder()));
    EXPECT_TRUE(view.closed);
}

TEST_F(UpdateChainTest, NothingSavedOrAFailedSaveStopsWithItsMessage) {
    const std::string txt = dir.File("memo.txt"), doc = dir.File("memo.pdb");
    WriteFile(txt, "text\r\n");
    ASSERT_EQ(Converter("makedoc", {txt, doc, "Memo"}), 0);
    // No editor is set here, so nothing is saved and the run stops with the "No changes" message.
    Run({"/U", doc});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{
                  "No changes were made. Further automatic update processing for this file will stop."});

    dialogs.shown.clear();
    // Both flags are set; the failed save's message is the one shown.
    dialogs.editor = [](const std::string&, EditingFlags& flags) {
        flags.SourceSaved = flags.SourceSaveFailed = true;
    };
    Run({"/U", doc});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"An error occurred while trying to save this file. Further "
                                       "automatic update processing for this file will stop."});
    // Neither stopped run reaches the install.
    EXPECT_FALSE(fixture::Exists(InstallFolder()));
}

}  // namespace

namespace {

// A text that comes back unchanged is of no use to anyone: it goes with its folder.
TEST_F(UpdateChainTest, NothingSavedLeavesNoTemporaryText) {
    const std::string txt = dir.File("memo.txt"), doc = dir.File("memo.pdb");
    WriteFile(txt, "text\r\n");
    ASSERT_EQ(Converter("makedoc", {txt, doc, "Memo"}), 0);
    Run({"/U", doc});
    ASSERT_EQ(dialogs.edited.size(), 1u);
    // The path the editor received no longer exists after the run.
    EXPECT_FALSE(fixture::Exists(dialogs.edited[0]));
    EXPECT_TRUE(RunFolders().empty());
}

// A run ended by a signal while the text is being edited takes its temporary text
// along (the test runs the update in a child process and ends it there).
TEST_F(UpdateChainTest, ARunEndedByASignalLeavesNoTemporaryText) {
    const std::string csv = dir.File("My Data/addr.csv"), pdb = dir.File("My Data/addr.pdb");
    WriteFile(csv, "Name\r\nAnn\r\n");
    ASSERT_EQ(Converter("velconv", {"import", csv, pdb, "--console"}), 0);
    // The run is checked under each of the three signals in turn.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::string edited = dir.File("edited.txt");
        fs::remove(edited);
        // The update runs in a forked child, so the signal ends the child and not the test
        // process.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The editor records the temporary text's path in a file the parent can read, then
            // raises the signal while the text is open.
            dialogs.editor = [edited, signal](const std::string& file, EditingFlags&) {
                WriteFile(edited, file);
                ::raise(signal);
            };
            Run({"/U", pdb});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << signal;
        ASSERT_TRUE(fixture::Exists(edited)) << signal;
        // The recorded path must be gone: the run removed its temporary text even though it was
        // ended by the signal.
        EXPECT_FALSE(fixture::Exists(ReadFile(edited))) << signal << " " << ReadFile(edited);
        EXPECT_TRUE(RunFolders().empty()) << signal;
    }
}

}  // namespace
