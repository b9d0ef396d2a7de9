// The conversion dialog: its four set-ups, the action button's checks, the database
// type, and the converters' argument lists.
#include <filesystem>

#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/logic/main/ConverterCommand.h"
#include "support/CommandLineArguments.h"

using namespace vel;
using namespace vel::ferrovo;
using fixture::Header;
namespace fs = std::filesystem;

namespace {

// Writes five sources for the set-up tests. The three .pdb files differ only in the
// eight-character type and creator given to Header. The CSV name holds a space, which later shows
// up in the proposed title.
class SetUpTest : public FrontEndTest {
protected:
    SetUpTest() {
        WriteFile(dir.File("memo.pdb"), Header("TEXtREAd"));
        WriteFile(dir.File("addr.pdb"), Header("PmDBPmDB"));
        WriteFile(dir.File("jf.pdb"), Header("JfDbJFil"));
        WriteFile(dir.File("my list.csv"), "a\r\n");
        WriteFile(dir.File("notes.txt"), "a\r\n");
    }
};

// EditDef "1" makes "Edit after" checked.
TEST_F(SetUpTest, DocFileToText) {
    Setting("EditDef", "1");
    TMainfrm& m = Run({dir.File("memo.pdb")});
    EXPECT_EQ(m.Caption, "Ferrovo [Smith J]");
    EXPECT_EQ(m.convertButton.text, "Make Text");
    EXPECT_EQ(m.convertButton.hint, "Make TXT file from doc file");
    EXPECT_EQ(m.sourceLabel.text, "Doc file:");
    EXPECT_EQ(m.targetLabel.text, "&Text file:");
    EXPECT_EQ(m.choice.source, dir.File("memo.pdb"));
    EXPECT_EQ(m.sourceEdit.hint, "Doc file to uncompress");
    // The target is the source's name with .txt, in the same folder.
    EXPECT_EQ(m.choice.target, dir.File("memo.txt"));
    EXPECT_EQ(m.targetEdit.hint, "TXT file to be made from doc file");
    // Title, edit button, kind label and information box have no use in this direction and stay
    // hidden.
    EXPECT_FALSE(m.titleEdit.visible || m.titleLabel.visible || m.editButton.visible || m.kindLabel.visible ||
                 m.informationBox.visible);
    EXPECT_EQ(m.followUpBox.text, "&Edit after");
    EXPECT_TRUE(m.choice.editAfter);
    EXPECT_EQ(m.followUpBox.hint, "Edit TXT file after making it");
    EXPECT_EQ(m.closeButton.hint, "Exit Ferrovo");
    EXPECT_EQ(m.optionsButton.hint, "Set Ferrovo options");
    EXPECT_EQ(m.Panel[1], "TXT Editor = Internal");
    EXPECT_TRUE(m.convertButton.enabled);
    // The dialog stays open after set-up and waits for the user.
    EXPECT_FALSE(view.closed);
}

TEST_F(SetUpTest, DatabaseToCsv) {
    // SourceFolder puts the proposed target into "made" rather than beside the source.
    Setting("SourceFolder", dir.File("made"));
    Setting("IFODef", "1");
    Setting("EditMeType2", "2");
    TMainfrm& m = Run({"/D", dir.File("jf.pdb")});
    EXPECT_EQ(m.convertButton.text, "Make CSV");
    EXPECT_EQ(m.convertButton.hint, "Make CSV file from DB file");
    EXPECT_EQ(m.sourceLabel.text, "DB file:");
    EXPECT_EQ(m.targetLabel.text, "&CSV file:");
    EXPECT_EQ(m.sourceEdit.hint, "DB file to convert");
    EXPECT_EQ(m.choice.target, dir.File("made/jf.csv")) << "the default folder comes first";
    EXPECT_EQ(m.targetEdit.hint, "CSV file to be made from DB file");
    EXPECT_TRUE(m.kindLabel.visible);
    // The JfDbJFil header is shown as "(JFile)"; the PmDBPmDB header below is shown as
    // "(Velmora)".
    EXPECT_EQ(m.kindLabel.text, "(JFile)");
    EXPECT_TRUE(m.informationBox.visible);
    EXPECT_EQ(m.informationBox.text, "&Make .ifo");
    // IFODef "1" checks the information-file box.
    EXPECT_TRUE(m.choice.informationFile);
    EXPECT_EQ(m.informationBox.hint,
              "Generate .ifo information file to be used when reconverting this file back to a DB file.");
    EXPECT_FALSE(m.choice.editAfter);
    EXPECT_EQ(m.followUpBox.hint, "Edit CSV file after making it");
    EXPECT_EQ(m.Panel[1], "CSV Editor = Yours");

    TMainfrm& v = Run({"/D", dir.File("addr.pdb")});
    EXPECT_EQ(v.kindLabel.text, "(Velmora)");
    // The .ifo box is offered only for a JFile source.
    EXPECT_FALSE(v.informationBox.visible);
}

TEST_F(SetUpTest, TextToDocFile) {
    Setting("InstallDef", "1");
    TMainfrm& m = Run({dir.File("notes.txt")});
    EXPECT_EQ(m.convertButton.text, "Make Doc");
    EXPECT_EQ(m.convertButton.hint, "Make doc file from TXT file");
    EXPECT_EQ(m.sourceLabel.text, "Text file:");
    EXPECT_EQ(m.targetLabel.text, "&Doc file:");
    EXPECT_EQ(m.sourceEdit.hint, "TXT file source for doc file");
    // A doc file target gets the capital ".PDB" extension.
    EXPECT_EQ(m.choice.target, dir.File("notes.PDB"));
    EXPECT_EQ(m.targetEdit.hint, "Doc file to be made from TXT file");
    // The title is the file name without its extension, in proper case.
    EXPECT_EQ(m.choice.title, "Notes");
    EXPECT_EQ(
        m.titleEdit.hint,
        "Optional title of document for pilot doc application (31 chars max) (filename is used if blank)");
    EXPECT_EQ(m.editButton.hint, "Edit TXT file before converting it");
    EXPECT_EQ(m.followUpBox.text, "&Install after");
    EXPECT_EQ(m.followUpBox.hint, "Prepare (install) doc file for next HotSync after making it");
    EXPECT_TRUE(m.followUpBox.enabled)
        << "the front-end's own queue: a HotSync user whose install flag can be set";
    EXPECT_TRUE(m.choice.installAfter) << "InstallDef";
}

// Without an install tool the front-end queues the file itself, as velconv does,
// whenever the user's install flag can be set; when nothing can queue it, the box
// is greyed, unchecked whatever InstallDef says, and its hint says why.
TEST_F(SetUpTest, InstallAfterIsOfferedWheneverAFileCanBeQueued) {
    Setting("InstallDef", "1");
    const std::string managerKey = std::string(kUsRobotics) + "\\HotSync Manager";
    // The hint names the missing key and the registry's path, so the user sees what to create.
    const std::string unavailable = "Install after is unavailable: the registry has no key " + managerKey +
                                    " (in " + registry.Path() +
                                    "), so the HotSync install flag cannot be set.";
    struct Case {
        const char* name;
        bool flagsKey, desktopTool, ownInstaller;
        bool offered;
    };
    const Case cases[] = {
        {"a default set-up: the own queue", true, false, false, true},
        {"no flags key and no install tool", false, false, false, false},
        {"no flags key, but the desktop's install tool", false, true, false, true},
        {"no flags key, but the front-end registered as the install tool", false, false, true, true},
    };
    for (const Case& c : cases) {
        // Each case resets all three conditions before setting its own, so no case inherits the
        // previous one's set-up.
        registry.DeleteKey(managerKey);
        if (c.flagsKey) registry.CreateKey(managerKey);
        std::filesystem::remove(desktop + "/instapp.exe");
        if (c.desktopTool) WriteFile(desktop + "/instapp.exe", "");
        registry.DeleteKey("HKEY_CLASSES_ROOT\\pdbFile");
        if (c.ownInstaller) RegisterOwnInstaller();
        TMainfrm& m = Run({"/D", dir.File("my list.csv")});
        EXPECT_EQ(m.followUpBox.enabled, c.offered) << c.name;
        // Although InstallDef is "1", the box is unchecked whenever it is greyed.
        EXPECT_EQ(m.choice.installAfter, c.offered) << c.name;
        EXPECT_EQ(m.followUpBox.hint,
                  c.offered ? "Prepare (install) DB file for next HotSync after making it" : unavailable)
            << c.name;
    }
}

// File names are UTF-8 here and titles Windows-1252: the name is converted before
// it is put in proper case, and what no title can hold is said.
TEST_F(SetUpTest, ATitleFromANonAsciiNameIsWindows1252InProperCase) {
    // velconv is chosen because LastDBType "1" picks a Velmora target for a CSV source.
    FakeConverter("velconv", "exit 0");
    Setting("LastDBType", "1");
    struct Case {
        const char* name;
        std::string file;
        std::string title;    // Windows-1252
        std::string warning;  // UTF-8, as boxes show it
    };
    // Each name is UTF-8, and the expected title is its one-byte Windows-1252 form with the first
    // letter raised. A name that is not valid UTF-8 is read as Windows-1252. The last name has
    // characters outside Windows-1252, so no title is proposed and the warning lists each one with
    // its code point.
    const Case cases[] = {
        {"an umlaut", "m\xC3\xBCller liste.csv", "M\xFCller Liste", ""},
        {"an umlaut first", "\xC3\xA4rger.csv", "\xC4rger", ""},
        {"the euro sign first", "\xE2\x82\xACuro.csv", "\x80uro", ""},
        {"a name that is no UTF-8 is taken as Windows-1252", "\xE4rger.csv", "\xC4rger", ""},
        // Such a name proposes no title ("?? List" would name a database nobody meant),
        // and makes nothing until a title is typed.
        {"characters a title cannot hold", "\xE6\x97\xA5\xE6\x9C\xAC list.csv", "",
         "The name \"\xE6\x97\xA5\xE6\x9C\xAC list\" has characters that a handheld title cannot hold: "
         "\xE6\x97\xA5 (U+65E5), \xE6\x9C\xAC (U+672C). Type a title for it."},
    };
    for (const Case& c : cases) {
        // Shown boxes, the closed flag and the recorded arguments are cleared so that each case
        // checks only its own run.
        dialogs.shown.clear();
        view.closed = false;
        fs::remove(conv + "/velconv.args");
        WriteFile(dir.File(c.file), "Name\r\n");
        TMainfrm& m = Run({"/D", dir.File(c.file)});
        EXPECT_EQ(m.choice.title, c.title) << c.name;
        EXPECT_EQ(dialogs.Texts(),
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
            << c.name;
        // A cleared title takes the file's name again, on its way to the converter.
        m.choice.title.clear();
        // With the title cleared, conversion has to derive it again from the file name.
        m.ConvertClick();
        if (c.title.empty()) {
            EXPECT_FALSE(fixture::Exists(conv + "/velconv.args")) << c.name << ": nothing is made";
            EXPECT_FALSE(view.closed) << c.name << ": the dialog stays for a title";
            // The warning is shown twice, once at set-up and once when converting, and the
            // converter is never run.
            EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{c.warning, c.warning})) << c.name;
            continue;
        }
        // The recorded arguments are one per line, so the title must appear as a whole line inside
        // the dbname braces.
        EXPECT_NE(RecordedArgs("velconv").find("\npdb:dbname:{" + c.title + "}\n"), std::string::npos)
            << c.name << RecordedArgs("velconv");
    }
}

TEST_F(SetUpTest, CsvToDatabase) {
    Setting("LastDBType", "1");
    Setting("VFODef", "1");
    // Registering the front-end as the install tool makes the install box available.
    RegisterOwnInstaller();
    TMainfrm& m = Run({"/D", dir.File("my list.csv")});
    EXPECT_EQ(m.convertButton.text, "Make DB");
    EXPECT_EQ(m.convertButton.hint, "Make DB file from CSV file");
    EXPECT_EQ(m.sourceLabel.text, "CSV file:");
    // For a CSV source the target label is hidden.
    EXPECT_FALSE(m.targetLabel.visible);
    EXPECT_EQ(m.sourceEdit.hint, "CSV file source for DB file");
    EXPECT_EQ(m.choice.target, dir.File("my list.PDB"));
    EXPECT_EQ(m.targetEdit.hint, "DB file to be made from CSV file");
    EXPECT_EQ(m.choice.title, "My List");
    EXPECT_EQ(
        m.titleEdit.hint,
        "Optional title of DB for pilot database application (31 chars max) (filename is used if blank)");
    EXPECT_TRUE(m.jfileButton.visible && m.velmoraButton.visible);
    EXPECT_FALSE(m.choice.targetKind == ConversionChoice::TargetKind::JFile);
    // LastDBType "1" picks Velmora; "0" picks JFile, as checked further down.
    EXPECT_TRUE(m.choice.targetKind == ConversionChoice::TargetKind::Velmora);
    EXPECT_EQ(m.velmoraButton.hint, "Choose the type of DB file you wish to create -- JFile or Velmora");
    EXPECT_EQ(m.informationBox.text, "&Use info");
    EXPECT_EQ(m.informationBox.hint,
              "Use info from existing DB file of the same name to determine column sizing info, etc.");
    // "Use info" needs an existing target database to read from.
    EXPECT_FALSE(m.informationBox.enabled) << "the target does not exist yet";
    EXPECT_TRUE(m.followUpBox.enabled) << "the front-end is the install tool";
    EXPECT_EQ(m.followUpBox.hint, "Prepare (install) DB file for next HotSync after making it");
    EXPECT_EQ(m.editButton.hint, "Edit CSV file before converting it");

    WriteFile(dir.File("my list.PDB"), Header("PmDBPmDB"));
    // Choosing the same kind again refreshes the box now that the target exists.
    m.TargetKindChosen(m.choice.targetKind);
    EXPECT_TRUE(m.informationBox.enabled && m.choice.informationFile) << "the target exists, VFODef set";

    m.TargetKindChosen(ConversionChoice::TargetKind::JFile);
    EXPECT_EQ(m.informationBox.text, "&Use .ifo");
    // For a JFile target the box needs "my list.ifo" beside the source, not an existing database.
    EXPECT_FALSE(m.informationBox.enabled) << "no my list.ifo beside the source";
    WriteFile(dir.File("my list.ifo"), "");
    m.TargetKindChosen(m.choice.targetKind);
    EXPECT_TRUE(m.informationBox.enabled);

    // With no database to replace, the kind last made is chosen.
    fs::remove(dir.File("my list.PDB"));
    Setting("LastDBType", "0");
    TMainfrm& j = Run({"/D", dir.File("my list.csv")});
    EXPECT_TRUE(j.choice.targetKind == ConversionChoice::TargetKind::JFile);
    EXPECT_FALSE(j.choice.targetKind == ConversionChoice::TargetKind::Velmora);
    // A LastDBType that is neither 0 nor 1 leaves both kinds unchosen.
    Setting("LastDBType", "7");
    TMainfrm& none = Run({"/D", dir.File("my list.csv")});
    EXPECT_FALSE(none.choice.targetKind == ConversionChoice::TargetKind::JFile ||
                 none.choice.targetKind == ConversionChoice::TargetKind::Velmora);
}

// A CSV text beside a database of its name replaces that database: the proposal is
// the database's own name and kind, and its field information is offered, whatever
// the file's name and the kind last made say.
TEST_F(SetUpTest, ADatabaseBeingReplacedProposesItsOwnNameAndKind) {
    // Zeroes the first 32 bytes of the header and writes the name at their start, so the existing
    // database carries that name.
    auto named = [](const std::string& typeAndCreator, const std::string& name) {
        std::string header = Header(typeAndCreator);
        header.replace(0, 32, std::string(32, '\0'));
        header.replace(0, name.size(), name);
        return header;
    };
    struct Case {
        const char* name;
        std::string existing;  // beside ed.csv as ed.pdb; empty for none
        const char* lastKind;
        std::string title;
        ConversionChoice::TargetKind kind;
        bool offered;
    };
    using Kind = ConversionChoice::TargetKind;
    // An existing Velmora or JFile database overrides LastDBType, and an empty name falls back to
    // the file's name, "Ed". A doc file is not taken as a database, so LastDBType "0" picks JFile.
    // "Use info" is offered only for Velmora, because no ed.ifo is ever written.
    const Case cases[] = {
        {"a Velmora database", named("PmDBPmDB", "Contacts"), "0", "Contacts", Kind::Velmora, true},
        {"a JFile database", named("JfDbJFil", "Stock Room"), "1", "Stock Room", Kind::JFile, false},
        {"a database without a name", named("PmDBPmDB", ""), "0", "Ed", Kind::Velmora, true},
        {"a doc file is no database to replace", named("TEXtREAd", "Memo"), "0", "Ed", Kind::JFile, false},
        {"no database there", "", "1", "Ed", Kind::Velmora, false},
    };
    for (const Case& c : cases) {
        fs::remove(dir.File("ed.pdb"));
        WriteFile(dir.File("ed.csv"), "a\r\n");
        if (!c.existing.empty()) WriteFile(dir.File("ed.pdb"), c.existing);
        Setting("LastDBType", c.lastKind);
        TMainfrm& m = Run({"/D", dir.File("ed.csv")});
        EXPECT_EQ(m.choice.title, c.title) << c.name;
        EXPECT_TRUE(m.choice.targetKind == c.kind) << c.name;
        EXPECT_EQ(m.informationBox.enabled, c.offered) << c.name << ": no ed.ifo for a JFile";
    }
}

TEST_F(SetUpTest, TheActionNeedsATargetOfTheRightKind) {
    TMainfrm& palm = Run({dir.File("memo.pdb")});
    struct Case {
        const char* target;
        bool enabled;
    };
    // A target for a handheld source must end in .txt or .csv in any letter case; blank or
    // whitespace-only targets are refused.
    const Case palmTargets[] = {{"/x/a.TXT", true}, {"/x/a.csv", true}, {"/x/a.doc", false},
                                {"   ", false},     {"", false},        {"/x/a.pdb", false}};
    for (const auto& c : palmTargets) {
        palm.choice.target = c.target;
        palm.ChoiceChanged();
        EXPECT_EQ(palm.convertButton.enabled, c.enabled) << c.target;
    }
    TMainfrm& text = Run({dir.File("notes.txt")});
    // A text source needs a .pdb or .prc target.
    const Case textTargets[] = {{"/x/a.pdb", true}, {"/x/a.PRC", true}, {"/x/a.txt", false}, {" ", false}};
    for (const auto& c : textTargets) {
        text.choice.target = c.target;
        text.ChoiceChanged();
        EXPECT_EQ(text.convertButton.enabled, c.enabled) << c.target;
    }
    text.choice.target = "/x/a.pdb";
    // Even a valid target leaves the button disabled until Values.Setup is set.
    text.Values.Setup = false;
    text.ChoiceChanged();
    EXPECT_FALSE(text.convertButton.enabled) << "not before the first use is confirmed";
}

// The converter's reason reaches the box that a file manager's user sees.
TEST_F(SetUpTest, AJFileTheConverterRefusesIsToldWithItsReason) {
    Setting("LastDBType", "0");
    std::string header;
    // Builds the header "f0,f1,...,f24", which has 25 fields.
    for (int i = 0; i < 25; ++i) header += (i ? ",f" : "f") + std::to_string(i);
    WriteFile(dir.File("wide.csv"), header + "\r\n");
    // LastDBType "0" sends this CSV to jconv95 as a JFile.
    TMainfrm& m = Run({"/D", dir.File("wide.csv")});
    m.ConvertClick();
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    const std::string text = dialogs.Texts()[0];
    // The box starts with the converter, the target and the exit status, then quotes the
    // converter's own message.
    EXPECT_EQ(
        text.rfind(
            "jconv95 could not make \"" + dir.File("wide.PDB") + "\" (exit status 1).\n\njconv95 says:\n", 0),
        0u)
        << text;
    EXPECT_NE(text.find("line 1 names 25 fields; a JFile 2 database holds at most 20"), std::string::npos)
        << text;
    // No target is left after the refusal.
    EXPECT_FALSE(fixture::Exists(dir.File("wide.PDB")));
}

// The converters' command texts as written for the one-line form, split by the
// argument rule: for names without double quotes this is what the argument lists
// must be.
TEST(ConverterCommand, ArgumentListsOfTheSixDirections) {
    ConverterLocations at{"/c/makedoc", "/c/jconv95", "/c/velconv"};
    // The target and title hold double spaces, so splitting at whitespace would lose them; only
    // the quoted text keeps them.
    const std::string src = "/My Data/addr book.pdb", tgt = "/My  Data/addr book.csv", title = "Addr  Book";
    struct Case {
        const char* name;
        ConverterCommand command;
        std::string program;
        std::string specifiedText;
    };
    const Case cases[] = {
        {"doc to text", DocToText(at, src, tgt), "/c/makedoc", "-d \"" + src + "\" \"" + tgt + "\""},
        {"text to doc", TextToDoc(at, tgt, src, title), "/c/makedoc",
         "\"" + tgt + "\" \"" + src + "\" \"" + title + "\""},
        {"JFile to CSV", JFileToCsv(at, src, tgt, "/d/addr book.ifo"), "/c/jconv95",
         "2 \"" + src + "\" \"" + tgt + "\" \"/d/addr book.ifo\""},
        {"CSV to JFile", CsvToJFile(at, tgt, src, title, ""), "/c/jconv95",
         "1 \"" + tgt + "\" \"" + src + "\" \"" + title + "\""},
        {"Velmora to CSV", VelmoraToCsv(at, src, tgt), "/c/velconv",
         "command:tocsv csv:placequotes csv:fieldnames csv:overwrite csv:infile:{\"" + src +
             "\"} csv:outfile:{\"" + tgt + "\"}"},
        {"CSV to Velmora", CsvToVelmora(at, tgt, src, title, "/t/addr book__2.pdb"), "/c/velconv",
         "command:topdb pdb:hasquotes pdb:fieldnames pdb:overwrite pdb:infile:{\"" + tgt +
             "\"} pdb:outfile:{\"" + src + "\"} pdb:dbname:{\"" + title +
             "\"} pdb:useexisting:{\"/t/addr book__2.pdb\"}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command.program, c.program) << c.name;
        // The expected list is the quoted one-line command split by SplitArguments.
        EXPECT_EQ(c.command.arguments, SplitArguments(c.specifiedText)) << c.name;
    }
}

// A file called "-d" handed over as it is would turn "makedoc -d -d.PDB -D" into the
// other direction; every converter gets such names as "./-d", titles stay as given.
TEST(ConverterCommand, NamesStartingWithADashAreNoOptions) {
    // An empty ConverterLocations makes each program its bare name.
    ConverterLocations none;
    using Args = std::vector<std::string>;
    // Relative file names that start with a dash get "./" in front. A title such as "-D" or "-T"
    // passes unchanged, and so do absolute names or names whose dash is not first. An empty .ifo
    // name adds no argument.
    struct Case {
        const char* name;
        Args arguments;
        Args expected;
    } cases[] = {
        {"text to doc", TextToDoc(none, "-d", "-d.PDB", "-D").arguments, {"./-d", "./-d.PDB", "-D"}},
        {"doc to text", DocToText(none, "-d.PDB", "-d").arguments, {"-d", "./-d.PDB", "./-d"}},
        {"JFile to CSV",
         JFileToCsv(none, "-j.pdb", "-j.csv", "-j.ifo").arguments,
         {"2", "./-j.pdb", "./-j.csv", "./-j.ifo"}},
        {"CSV to JFile",
         CsvToJFile(none, "-j.csv", "-j.pdb", "-T", "-j.ifo").arguments,
         {"1", "./-j.csv", "./-j.pdb", "-T", "./-j.ifo"}},
        {"Velmora to CSV",
         VelmoraToCsv(none, "-v.pdb", "-v.csv").arguments,
         {"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:overwrite", "csv:infile:{./-v.pdb}",
          "csv:outfile:{./-v.csv}"}},
        {"CSV to Velmora",
         CsvToVelmora(none, "-v.csv", "-v.pdb", "-T", "-e.pdb").arguments,
         {"command:topdb", "pdb:hasquotes", "pdb:fieldnames", "pdb:overwrite", "pdb:infile:{./-v.csv}",
          "pdb:outfile:{./-v.pdb}", "pdb:dbname:{-T}", "pdb:useexisting:{./-e.pdb}"}},
        {"full names and a dash inside",
         JFileToCsv(none, "/d/-j.pdb", "a-b.csv", "").arguments,
         {"2", "/d/-j.pdb", "a-b.csv"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.arguments, c.expected) << c.name;
}

TEST(ConverterCommand, NamesHoldingQuotesStayWhole) {
    ConverterLocations none;  // nothing found: the bare names on the search path
    const std::string src = "/d/say \"hi\".pdb", tgt = "/d/it's \"x\" y.csv", title = "A \"B\" C";
    using Args = std::vector<std::string>;
    // Without a found location the program is its bare name.
    EXPECT_EQ(DocToText(none, src, tgt).program, "makedoc");
    EXPECT_EQ(DocToText(none, src, tgt).arguments, (Args{"-d", src, tgt}));
    EXPECT_EQ(TextToDoc(none, tgt, src, title).arguments, (Args{tgt, src, title}));
    EXPECT_EQ(JFileToCsv(none, src, tgt, "").program, "jconv95");
    EXPECT_EQ(JFileToCsv(none, src, tgt, "").arguments, (Args{"2", src, tgt}));
    EXPECT_EQ(CsvToJFile(none, tgt, src, title, "/d/i \"f\".ifo").arguments,
              (Args{"1", tgt, src, title, "/d/i \"f\".ifo"}));
    EXPECT_EQ(VelmoraToCsv(none, src, tgt).program, "velconv");
    EXPECT_EQ(VelmoraToCsv(none, src, tgt).arguments,
              (Args{"command:tocsv", "csv:placequotes", "csv:fieldnames", "csv:overwrite",
                    "csv:infile:{/d/say \"hi\".pdb}", "csv:outfile:{/d/it's \"x\" y.csv}"}));
    EXPECT_EQ(CsvToVelmora(none, tgt, src, title, "").arguments,
              (Args{"command:topdb", "pdb:hasquotes", "pdb:fieldnames", "pdb:overwrite",
                    "pdb:infile:{/d/it's \"x\" y.csv}", "pdb:outfile:{/d/say \"hi\".pdb}",
                    "pdb:dbname:{A \"B\" C}"}));
    // A name with a closing brace is returned, because it would end a braced value early; double
    // quotes alone pass.
    EXPECT_EQ(NameVelconvCannotTake({src, "/d/a}b.csv"}), std::optional<std::string>("/d/a}b.csv"));
    EXPECT_FALSE(NameVelconvCannotTake({src, tgt}));
}

// A converter standing in for velconv records what it was given and makes its
// output, the file named by its outfile value.
constexpr const char* kMakingVelconv =
    "for a in \"$@\"; do case \"$a\" in *outfile:{*) o=\"${a#*outfile:\\{}\"; o=\"${o%\\}}\";; esac; done\n"
    "printf 'made' > \"$o\"";

// velconv runs as a console in both directions: on a desktop it would tell a failure in
// a box of its own and leave its standard error empty, so that the front-end's box
// could only give its exit status.
TEST_F(SetUpTest, VelconvRunsAsAConsoleSoThatItsReasonReachesTheOneBox) {
    // The converter script writes its reason to standard error and exits with 1.
    FakeConverter("velconv", "echo 'ERROR:addr.csv holds NUL bytes, so it is no CSV text file!' >&2; exit 1");
    Setting("LastDBType", "1");
    WriteFile(dir.File("addr.csv"), "Name\r\n");
    WriteFile(dir.File("addr.pdb"), Header("PmDBPmDB"));
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {{"CSV to database", dir.File("addr.csv")},
                          {"database to CSV", dir.File("addr.pdb")}};
    for (const Case& c : cases) {
        fs::remove(conv + "/velconv.args");
        dialogs.shown.clear();
        dialogs.answers = {MessageAnswer::Yes};  // replace the target
        TMainfrm& m = Run({"/D", c.file});
        m.ConvertClick();
        // --console is the last argument in both directions, after the final braced value.
        EXPECT_TRUE(RecordedArgs("velconv").ends_with("}\n--console\n")) << c.name << RecordedArgs("velconv");
        ASSERT_FALSE(dialogs.shown.empty()) << c.name;
        // The box ends with the exit status followed by velconv's standard error.
        EXPECT_TRUE(dialogs.shown.back().text.ends_with(
            "(exit status 1).\n\nvelconv says:\nERROR:addr.csv holds NUL bytes, so it is no CSV text file!"))
            << c.name << dialogs.shown.back().text;
    }
}

// The dialog goes once the file is made: what was made is said unless what follows
// (the install message, the editor) says it.
TEST_F(SetUpTest, WhatWasMadeIsSaidWhenNothingElseSaysIt) {
    FakeConverter("velconv", kMakingVelconv);
    Setting("LastDBType", "1");
    WriteFile(dir.File("addr.pdb"), Header("PmDBPmDB"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool followUp;
        std::string made;  // empty: nothing said
    };
    // With the install follow-up chosen, the install step reports the result, so no notice is
    // given.
    const Case cases[] = {
        {"Make DB", {"/D", dir.File("my list.csv")}, false, dir.File("my list.PDB")},
        {"Make DB and install", {"/D", dir.File("my list.csv")}, true, ""},
        {"Make CSV", {"/D", dir.File("addr.pdb")}, false, dir.File("addr.csv")},
    };
    for (const Case& c : cases) {
        // Both targets are removed so each case makes its file again.
        fs::remove(dir.File("my list.PDB"));
        fs::remove(dir.File("addr.csv"));
        // With no editor set, nothing but the notice reports the result.
        dialogs.editor = nullptr;
        TMainfrm& m = Run(c.args);
        m.choice.SetFollowUp(c.followUp);
        m.ConvertClick();
        // The notice quotes the full path of the file made.
        EXPECT_EQ(m.MadeNotice, c.made.empty() ? "" : "\"" + c.made + "\" is made.") << c.name;
    }
}

TEST_F(SetUpTest, ALongTitleIsCutTo31AndTrimmed) {
    FakeConverter("velconv", kMakingVelconv);
    Setting("LastDBType", "1");
    TMainfrm& m = Run({"/D", dir.File("my list.csv")});
    //            1234567890123456789012345678901234567890
    m.choice.title = "Twenty-nine characters long..  and more!";
    ASSERT_EQ(m.choice.title.size(), 40u);
    m.ConvertClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{});
    EXPECT_NE(RecordedArgs("velconv").find("\npdb:dbname:{Twenty-nine characters long..}\n"),
              std::string::npos)
        << RecordedArgs("velconv");
    // The title is remembered under the source's name without its extension.
    EXPECT_EQ(registry.ReadString("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Titles", "my list"),
              "Twenty-nine characters long..");
    // The kind just made is saved for the next run.
    EXPECT_EQ(registry.ReadString(kSettings, "LastDBType"), "1");
    EXPECT_TRUE(view.closed);
}

TEST_F(SetUpTest, UseInfoHandsVelconvACopyOfTheExistingDatabase) {
    // The converter script also copies whatever useexisting names to seen.pdb, so its content can
    // be checked after the copy is gone.
    FakeConverter("velconv", std::string(kMakingVelconv) +
                                 "\nfor a in \"$@\"; do case \"$a\" in pdb:useexisting:{*) "
                                 "e=\"${a#pdb:useexisting:\\{}\"; cp \"${e%\\}}\" \"" +
                                 dir.File("seen.pdb") + "\";; esac; done");
    Setting("LastDBType", "1");
    Setting("VFODef", "1");
    WriteFile(dir.File("addr.csv"), "Name\r\n");
    WriteFile(dir.File("addr.pdb"), Header("PmDBPmDB") + "old fields");
    TMainfrm& m = Run({"/D", dir.File("addr.csv")});
    // The existing addr.pdb is taken as the target even though the proposed extension is ".PDB".
    EXPECT_EQ(m.choice.target, dir.File("addr.pdb")) << "the database there in another letter case";
    ASSERT_TRUE(m.choice.informationFile);
    dialogs.answers = {MessageAnswer::Yes};  // replace addr.pdb
    m.ConvertClick();
    std::string args = RecordedArgs("velconv");
    auto at = args.find("pdb:useexisting:{");
    ASSERT_NE(at, std::string::npos) << args;
    // 17 is the length of "pdb:useexisting:{"; the copy's path runs from there to the closing
    // brace.
    std::string copy = args.substr(at + 17, args.find("}\n", at) - at - 17);
    EXPECT_EQ(fixture::FolderOf(copy).rfind(GetTempDir() + "ferrovo-", 0), 0u)
        << "a private folder of the run";
    // The copy is named after the database, with "__2" before its extension.
    EXPECT_EQ(FileNamePart(copy), "addr__2.pdb");
    EXPECT_EQ(ReadFile(dir.File("seen.pdb")), Header("PmDBPmDB") + "old fields");
    // The copy is deleted once the converter has run.
    EXPECT_FALSE(fixture::Exists(copy)) << "the copy goes after the run";
    // The converter's output replaced the old database.
    EXPECT_EQ(ReadFile(dir.File("addr.pdb")), "made");
}

}  // namespace

// jconv95 may leave empty lines between records; a value that holds an empty line of
// its own keeps it, and its line breaks stay as the converter wrote them.
TEST_F(SetUpTest, EmptyLinesGoOnlyBetweenRecords) {
    struct Case {
        const char* name;
        std::string written;
        std::string kept;
    };
    // Empty and blank lines between records are dropped and records end in CRLF. Inside a quoted
    // value, even one with doubled quotes or opened in a later field, line breaks stay exactly as
    // written.
    const Case cases[] = {
        {"between records", "a,b\r\n\r\n1,2\n\n  \n3,4", "a,b\r\n1,2\r\n3,4\r\n"},
        {"inside a quoted value", "a,b\r\n\"one\r\n\r\n\ntwo\",2\r\n\r\n",
         "a,b\r\n\"one\r\n\r\n\ntwo\",2\r\n"},
        {"doubled quotes inside a value", "\"say \"\"hi\"\"\n\nnow\",1\n\n",
         "\"say \"\"hi\"\"\n\nnow\",1\r\n"},
        {"a quote opened on a later field", "x,\"1\n\n\",y\n", "x,\"1\n\n\",y\r\n"},
    };
    for (const Case& c : cases) {
        WriteFile(dir.File("written.csv"), c.written);
        std::filesystem::remove(dir.File("jf.csv"));
        // The converter script copies the prepared text to its third argument, which is the CSV
        // target in the JFile-to-CSV direction.
        FakeConverter("jconv95", "cp \"" + dir.File("written.csv") + "\" \"$3\"");
        TMainfrm& m = Run({"/D", dir.File("jf.pdb")});
        m.ConvertClick();
        EXPECT_EQ(ReadFile(dir.File("jf.csv")), c.kept) << c.name;
    }
}

// velconv reads its keywords in any letter case; a velconv of an earlier build reads
// some of them anywhere in an argument, so a name or title holding one would change
// the run. Such a name is refused before velconv starts.
TEST(ConverterCommand, NamesHoldingAVelconvKeywordCannotBeHandedOn) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::optional<std::string> refused;
    } cases[] = {
        {"a folder named like the direction",
         {"/d/Command:TopDB/a.pdb", "/d/a.csv"},
         "/d/Command:TopDB/a.pdb"},
        {"a file that is a keyword", {"/d/a.pdb", "csv:fieldnames"}, "csv:fieldnames"},
        {"a title", {"/d/a.csv", "/d/a.pdb", "my pdb:fieldnames"}, "my pdb:fieldnames"},
        {"a braced keyword", {"/d/x pdb:useexisting:{y.csv"}, "/d/x pdb:useexisting:{y.csv"},
        {"colons alone are fine", {"/d/a:b.pdb", "/d/command.csv", "csv: list"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NameVelconvCannotTake(c.texts), c.refused) << c.name;
}

TEST_F(SetUpTest, ANameVelconvWouldMisreadIsRefusedWithItsReason) {
    FakeConverter("velconv", "exit 0");
    Setting("LastDBType", "1");
    // A folder named like a velconv keyword puts that keyword into the source path.
    std::filesystem::create_directories(dir.File("command:tocsv"));
    const std::string csv = dir.File("command:tocsv/list.csv");
    WriteFile(csv, "a\r\n");
    TMainfrm& m = Run({"/D", csv});
    m.ConvertClick();
    // The refusal comes before velconv starts, so no arguments are recorded.
    EXPECT_FALSE(fixture::Exists(conv + "/velconv.args")) << "velconv is not started";
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Unable to hand \"" + csv +
                                                        "\" to velconv: its names and titles cannot hold "
                                                        "\"command:tocsv\", which it reads as a keyword."});
}
