// The options window's behaviour (the OK and editor rules, the explanations, the
// browse buttons, the user list, the about box) and the conversion dialog filling it
// and applying it: settings, menu groups, the default folder, the user of the run.
#include <regex>

#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/about/TAboutfrm.h"
#include "ferrovo/logic/options/TOptionsfrm.h"

using namespace vel;
using namespace vel::ferrovo;

namespace {

// Error texts are collected instead of shown, so the tests run without a screen; the second
// argument is ignored.
class QuietUserDataUi : public UserDataUi {
public:
    void ShowUserDataError(const std::string& text, const std::string&) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// users.dat of two users, "Smith J" (folder SmithJ) and "Jones K" (folder JonesK).
std::string TwoUsers() {
    using fixture::Bytes;
    // The byte layout has to match what the user data reader parses; the tests depend on the two
    // names, the folders and the order this file holds.
    return Bytes({0x02}) + std::string(12, '\0') +                                          // count, unread
           Bytes({0x39, 0x30, 0, 0, 7}) + "Smith J" + Bytes({6}) + "SmithJ" + Bytes({0}) +  // id 12345
           Bytes({0x01, 0x80}) +                                                            // end of entry
           Bytes({0x02, 0, 0, 0, 7}) + "Jones K" + Bytes({6}) + "JonesK" + Bytes({0});      // id 2
}

// An environment variable set for the life of the object, then put back.
class ScopedEnv {
public:
    // The old value is saved only if the variable existed, so the destructor can tell "was unset"
    // from "was empty"; setenv with overwrite 1 replaces any current value.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // Puts the saved value back, or removes the variable if there was none before.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Not owned: the pointer must outlive the object, which the string literals passed by the
    // fixture do.
    const char* name_;
    std::optional<std::string> old_;
};

// The tools folder is needed by the folder rule, browse and converter-path cases; each test starts
// with it empty.
class OptionsTest : public FrontEndTest {
protected:
    OptionsTest() { std::filesystem::create_directories(dir.File("tools")); }

    // Builds a stand-alone form outside the conversion dialog. The program is placed in BinFolder,
    // so "the program's own folder" in later checks is BinFolder.
    TOptionsfrm NewForm() {
        return TOptionsfrm(
            OptionsParts{registry, userDataUi, dialogs.Roles(), messages, fixture::BinFolder() + "/ferrovo"});
    }
    std::string Stored(const std::string& name) {
        return registry.ReadString(kSettings, name).value_or("<none>");
    }
    // Which of the settings the front-end knows are stored.
    std::vector<std::string> StoredNames() {
        // The names are checked in this fixed order, so the result follows this list, not the
        // order of storage.
        std::vector<std::string> names;
        for (const char* name :
             {"Setup", "ConvPath", "SourceFolder", "InstallDef", "EditDef", "IFODef", "VFODef", "SoundOnly",
              "EditMeType", "EditMeProg", "EditMeType2", "EditMeProg2", "LastDBType", "MenusUpdated",
              "OldInstaller", "Control", "Makedoc"})
            if (registry.ValueExists(kSettings, name)) names.push_back(name);
        return names;
    }
    // The menus as the front-end registers them, for looking and for setting up.
    MenuRegistration& Menus() {
        // Built on first use, after a test has set up its settings, and kept for the rest of the
        // test. Passing fileManagers makes registration also write file manager entries, which the
        // XDG variables below send into the test folder.
        if (!menus) {
            fileManagers = std::make_unique<FileManagerMenus>(*store, fixture::BinFolder() + "/ferrovo");
            menus = std::make_unique<MenuRegistration>(
                registry, *store, fixture::BinFolder() + "/ferrovo", DetermineCsvFileClass(registry),
                [this] { return desktop; }, fileManagers.get());
        }
        return *menus;
    }

    // The file managers' entries go to folders of the test.
    ScopedEnv data{"XDG_DATA_HOME", dir.File("data")};
    ScopedEnv config{"XDG_CONFIG_HOME", dir.File("config")};
    QuietUserDataUi userDataUi;
    std::unique_ptr<FrontEndSettings> store = std::make_unique<FrontEndSettings>(registry, failures);
    std::unique_ptr<FileManagerMenus> fileManagers;
    std::unique_ptr<MenuRegistration> menus;
};

// ---- The window's own rules ----

TEST_F(OptionsTest, OkNeedsAnEmptyOrExistingUtilitiesFolder) {
    // A plain file in tools makes the "a file, not a folder" case possible.
    WriteFile(dir.File("tools/velconv"), "");
    struct Case {
        const char* what;
        std::string edm;
        bool ok;
    } cases[] = {
        {"empty: the search path", "", true},
        {"an existing folder", dir.File("tools"), true},
        {"with a trailing separator", dir.File("tools") + "/", true},
        {"the root", "/", true},
        {"a folder that is not there", dir.File("tool"), false},
        {"missing below an existing one", dir.File("tools/more"), false},
        {"a file, not a folder", dir.File("tools/velconv"), false},
        {"blanks are a name, not nothing", "  ", false},
    };
    // One form serves every case, which also shows that Change() judges the current text alone and
    // keeps nothing from the previous case.
    TOptionsfrm form = NewForm();
    for (const Case& c : cases) {
        // Change() is called by hand, as the edit's change handler would call it.
        form.edm.text = c.edm;
        form.Change();
        EXPECT_EQ(form.OKbtn.enabled, c.ok) << c.what;
    }
}

// In each group the third button (rb13, rb23) needs editor text, while the first is Internal and
// the second is System. Text with only blanks or tabs counts as no editor: the third button is
// disabled, and if it was checked, the check moves to the first button. A checked second button
// keeps its check.
TEST_F(OptionsTest, YoursNeedsAnEditorAndLosingItChoosesInternal) {
    TOptionsfrm form = NewForm();
    form.yours1.text = "/usr/bin/vi";
    form.rb13.checked = true;
    form.yours2.text = "/usr/bin/ed";
    form.rb23.checked = true;
    form.Change2();
    EXPECT_TRUE(form.rb13.enabled && form.rb13.checked);

    for (const char* empty : {"", "   ", " \t "}) {
        form.yours1.text = "/usr/bin/vi";
        form.Change2();
        // Choose checks its first argument and unchecks the other two, as the checks after each
        // use show.
        TOptionsfrm::Choose(form.rb13, form.rb11, form.rb12);
        form.yours1.text = empty;
        form.Change2();
        EXPECT_FALSE(form.rb13.enabled) << "\"" << empty << "\"";
        EXPECT_FALSE(form.rb13.checked);
        EXPECT_TRUE(form.rb11.checked) << "Internal takes over";
        EXPECT_FALSE(form.rb12.checked);
    }
    // yours2 is never touched in the loop, so the second group keeps the state it had at the
    // start.
    EXPECT_TRUE(form.rb23.enabled && form.rb23.checked) << "the CSV group is its own";

    // System stays System when the editor goes.
    form.yours2.text = "";
    TOptionsfrm::Choose(form.rb22, form.rb21, form.rb23);
    form.Change2();
    EXPECT_TRUE(form.rb22.checked);
    EXPECT_FALSE(form.rb21.checked);
    EXPECT_FALSE(form.rb23.enabled);
}

// The warning appears only after FormShow, only when the box is being checked, every time it is
// checked, and without a beep.
TEST_F(OptionsTest, CheckingIfoWarnsEachTimeOnScreenOnlyAndQuietly) {
    TOptionsfrm form = NewForm();
    // Before FormShow, a click on a box filled as checked shows nothing, so filling the form from
    // the settings never warns.
    form.cbf.checked = true;  // filled from the settings
    form.cbfClick();
    form.FormShow();
    EXPECT_TRUE(dialogs.shown.empty()) << "filling shows nothing";

    form.cbf.checked = false;
    form.cbfClick();
    EXPECT_TRUE(dialogs.shown.empty()) << "unchecking shows nothing";
    // Two rounds of check then uncheck must give exactly two boxes: one per check and none per
    // uncheck.
    for (int i = 0; i < 2; ++i) {
        form.cbf.checked = true;
        form.cbfClick();
        form.cbf.checked = false;
        form.cbfClick();
    }
    ASSERT_EQ(dialogs.shown.size(), 2u) << "every check warns";
    for (const ShownBox& box : dialogs.shown) {
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_FALSE(box.beep);
    }
    // The beep is turned off only for this warning; the flag is set back for the boxes that
    // follow.
    EXPECT_TRUE(messages.BeepOnError) << "the sound is back for other boxes";
    const std::string& text = dialogs.shown[0].text;
    // rfind(prefix, 0) == 0 is a starts-with test; the text is compared exactly as the program
    // shows it.
    EXPECT_EQ(
        text.rfind(
            "Using .ifo infomation files to convert JFile DB files to and from CSV files is a great way "
            "to preserve column widths and other things normally remembered by the DB file itself.\n\n"
            "Warning: If jconv95 uses a .ifo file during a conversion from a CSV file to a DB file, "
            "and this file happens to be corrupted or improperly formatted,",
            0),
        0u);
    EXPECT_TRUE(text.ends_with("\n\n(This warning will popup everytime you check this option.)"));
}

TEST_F(OptionsTest, TheVelmoraNoteAndTheInstallationWarningAreQuiet) {
    // The beep flag is turned on first to show that the note stays quiet anyway and that the flag
    // is left as it was.
    messages.BeepOnInfo = true;
    TOptionsfrm form = NewForm();
    form.cbf2.checked = true;
    form.cbf2Click();
    // Clicks before FormShow are the form being filled and show nothing.
    EXPECT_TRUE(dialogs.shown.empty()) << "before FormShow";
    form.FormShow();
    // cbf2 is still checked, so this click counts as checking and shows the note; WarnbtnClick
    // then adds the relocation warning.
    form.cbf2Click();
    form.WarnbtnClick();
    ASSERT_EQ(dialogs.shown.size(), 2u);

    const ShownBox& note = dialogs.shown[0];
    EXPECT_EQ(note.caption, "Information");
    EXPECT_FALSE(note.beep);
    EXPECT_TRUE(messages.BeepOnInfo);
    EXPECT_EQ(note.text.rfind(
                  "This option allows you to more easily obtain the same results gained by using .ifo "
                  "infomation files for JFile DBs -- convert Velmora DB files to and from CSV files while "
                  "preserving column widths, pick lists, etc.\n\n",
                  0),
              0u);
    EXPECT_TRUE(note.text.ends_with("\n\n(This note will popup everytime you check this option.)"));

    const ShownBox& warning = dialogs.shown[1];
    EXPECT_EQ(warning.caption, "Warning");
    EXPECT_FALSE(warning.beep);
    EXPECT_EQ(
        warning.text,
        "If you move ferrovo to another location, you must run Ferrovo directly from the new location and "
        "let it reinstall the active registry support options to point to the new location, otherwise all "
        "registry entries will point to the wrong place.\n\nIf you remove Ferrovo from your system, you must "
        "FIRST uncheck all registry support checkboxes, otherwise the Ferrovo context menu items will remain "
        "on your context menus and be useless.");
}

// Pointers to member functions and member data let one table drive every browse button. Each
// browse must open once, with the button's title and file-or-folder mode and the edit's current
// text as the selection. BrowseForFile must follow that mode, and browseOk must record one
// verdict, equal to whether the answer is taken. The edit changes only for an accepted answer, and
// a cancelled second browse leaves it alone.
TEST_F(OptionsTest, BrowseButtonsChangeOnlyTheirEditAndOnlyWhenConfirmed) {
    WriteFile(dir.File("tools/myeditor"), "");
    struct Case {
        const char* what;
        void (TOptionsfrm::*click)();
        Control TOptionsfrm::*edit;
        const char* title;
        bool showFiles;
        std::string answer;
        bool taken;
    } cases[] = {
        {"utilities folder", &TOptionsfrm::edmbtnClick, &TOptionsfrm::edm,
         "Browse for folder containing conversion utilites", false, dir.File("tools"), true},
        {"default folder", &TOptionsfrm::eddbtnClick, &TOptionsfrm::edd, "Browse for Directory", false,
         dir.File("tools"), true},
        {"TXT editor", &TOptionsfrm::yours1btnClick, &TOptionsfrm::yours1, "Browse for TXT Editor", true,
         dir.File("tools/myeditor"), true},
        {"CSV editor", &TOptionsfrm::yours2btnClick, &TOptionsfrm::yours2, "Browse for CSV Editor", true,
         dir.File("tools/myeditor"), true},
        {"a folder is no editor", &TOptionsfrm::yours1btnClick, &TOptionsfrm::yours1, "Browse for TXT Editor",
         true, dir.File("tools"), false},
        {"a missing file is no editor", &TOptionsfrm::yours2btnClick, &TOptionsfrm::yours2,
         "Browse for CSV Editor", true, dir.File("tools/gone"), false},
    };
    for (const Case& c : cases) {
        // A fresh form per case keeps BrowseForFile and the edits of one case out of the next.
        TOptionsfrm form = NewForm();
        form.FormShow();
        (form.*c.edit).text = "before";
        dialogs.browsed.clear();
        dialogs.browseOk.clear();
        dialogs.browseAnswer = c.answer;
        (form.*c.click)();
        ASSERT_EQ(dialogs.browsed.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.browsed[0].title, c.title) << c.what;
        EXPECT_EQ(dialogs.browsed[0].showFiles, c.showFiles) << c.what;
        EXPECT_EQ(dialogs.browsed[0].selection, "before") << c.what;
        EXPECT_EQ(form.BrowseForFile, c.showFiles) << c.what;
        EXPECT_EQ(dialogs.browseOk, std::vector<bool>{c.taken}) << c.what;
        EXPECT_EQ((form.*c.edit).text, c.taken ? c.answer : "before") << c.what;

        // A reset answer makes the stub behave as if the dialog were cancelled.
        dialogs.browseAnswer.reset();  // cancelled
        (form.*c.click)();
        EXPECT_EQ((form.*c.edit).text, c.taken ? c.answer : "before") << c.what;
    }
}

// A browsed value goes through the same rules as typed text: a valid folder turns OK on, and an
// existing editor enables its third button.
TEST_F(OptionsTest, ABrowsedFolderOrEditorRunsItsRule) {
    TOptionsfrm form = NewForm();
    form.edm.text = dir.File("nowhere");
    form.FormShow();
    EXPECT_FALSE(form.OKbtn.enabled);
    dialogs.browseAnswer = dir.File("tools");
    form.edmbtnClick();
    EXPECT_TRUE(form.OKbtn.enabled);

    EXPECT_FALSE(form.rb13.enabled);
    WriteFile(dir.File("tools/vi"), "");
    dialogs.browseAnswer = dir.File("tools/vi");
    form.yours1btnClick();
    EXPECT_TRUE(form.rb13.enabled);
}

// In folder mode a folder is acceptable; in file mode only an existing file is, so neither a
// folder nor a missing path is.
TEST_F(OptionsTest, TheBrowseDialogsOkFollowsWhatIsPicked) {
    WriteFile(dir.File("tools/vi"), "");
    TOptionsfrm form = NewForm();
    form.BrowseForFile = false;
    EXPECT_TRUE(form.BrowseDirectoryDlg1SelChanged(dir.File("tools")));
    form.BrowseForFile = true;
    EXPECT_FALSE(form.BrowseDirectoryDlg1SelChanged(dir.File("tools")));
    EXPECT_TRUE(form.BrowseDirectoryDlg1SelChanged(dir.File("tools/vi")));
    EXPECT_FALSE(form.BrowseDirectoryDlg1SelChanged(dir.File("tools/vim")));
}

// The list keeps the order of users.dat, and the stored last user name picks the selected index.
// Without users.dat the list is empty, the box is disabled, the index is -1, and OK stays usable.
TEST_F(OptionsTest, TheUserListHoldsTheUsersInFileOrderWithTheLastUserChosen) {
    WriteFile(desktop + "/users.dat", TwoUsers());
    registry.WriteString(std::string(kUsRobotics) + "\\Preferences", "LastUserName", "Jones K");
    TOptionsfrm form = NewForm();
    form.FormShow();
    EXPECT_EQ(form.Users, (std::vector<std::string>{"Smith J", "Jones K"}));
    EXPECT_EQ(form.ItemIndex, 1);
    EXPECT_TRUE(form.ComboBox1.enabled);
    EXPECT_TRUE(form.OptionsShown);

    std::filesystem::remove(desktop + "/users.dat");
    TOptionsfrm none = NewForm();
    none.FormShow();
    EXPECT_TRUE(none.Users.empty());
    EXPECT_FALSE(none.ComboBox1.enabled);
    EXPECT_EQ(none.ItemIndex, -1);
    EXPECT_TRUE(none.OKbtn.enabled) << "the rest works";
}

// Hints are set by FormShow, not by the constructor; controls that get no hint keep an empty one,
// and DisplayHint writes the given text into the status field sb2.
TEST_F(OptionsTest, HintsAreSetWhenShownAndGoToTheStatusBar) {
    TOptionsfrm form = NewForm();
    EXPECT_TRUE(form.cbr.hint.empty());
    form.FormShow();
    EXPECT_EQ(form.edm.hint, "Location of freeware makedoc, jconv95, velconv programs");
    EXPECT_EQ(form.eddbtn.hint,
              "Choose a directory (add \\directory_name if necessary after choosing and it will be made if "
              "necessary)");
    EXPECT_EQ(form.yours1.hint, "You editor choice for TXT files");
    EXPECT_TRUE(form.cbn.hint.ends_with("(uncheck to uninstall)"));
    for (const Control* none : {&form.Warnbtn, &form.rb21, &form.OKbtn, &form.ComboBox1, &form.Aboutbtn})
        EXPECT_TRUE(none->hint.empty());
    form.DisplayHint(form.cba.hint);
    EXPECT_EQ(form.sb2, "Make sound confirming pilot file installations (vs showing a message)");
}

// The about box looks for installed documents at share/doc/velmora under the program's prefix: for
// prefix/bin/ferrovo that is prefix/share/doc/velmora. A build tree has no such folder, so the
// link is hidden and clicking it opens nothing.
TEST_F(OptionsTest, TheAboutBoxShowsTheProductVersionAndTheInstalledDocuments) {
    TOptionsfrm form = NewForm();
    form.AboutbtnClick();
    EXPECT_EQ(dialogs.aboutProducts, std::vector<std::string>{"Ferrovo"});

    std::vector<std::string> opened;
    auto opener = [&opened](const std::string& document) {
        opened.push_back(document);
        return true;
    };
    TAboutfrm built(fixture::BinFolder() + "/ferrovo", "Ferrovo", opener);
    built.FormShow();
    EXPECT_EQ(built.Caption, "About");
    EXPECT_EQ(built.ProductName.text, "Ferrovo");
    EXPECT_EQ(built.ProductName2.text, "Ferrovo");
    EXPECT_EQ(built.ProductVersion.text, std::string("Version ") + ProgramVersion());
    // The version must be three dot-separated numbers, such as 1.2.3.
    EXPECT_TRUE(std::regex_match(ProgramVersion(), std::regex(R"(\d+\.\d+\.\d+)"))) << ProgramVersion();
    EXPECT_FALSE(built.Maker.text.empty());
    EXPECT_FALSE(built.ProductAddress.visible) << "a build tree has no installed documents";
    EXPECT_FALSE(built.ProductEmail.visible) << "there is no address to write to";
    built.ProductAddressClick();
    EXPECT_TRUE(opened.empty());

    std::filesystem::create_directories(dir.File("prefix/share/doc/velmora"));
    TAboutfrm installed(dir.File("prefix/bin/ferrovo"), "Ferrovo", opener);
    installed.FormShow();
    EXPECT_TRUE(installed.ProductAddress.visible);
    installed.ProductAddressClick();
    EXPECT_EQ(opened, std::vector<std::string>{dir.File("prefix/share/doc/velmora")});
}

// ---- Filled by the conversion dialog, applied after OK ----

TEST_F(OptionsTest, TheWindowIsFilledFromTheSettingsAndTheRegisteredMenus) {
    // The settings are stored before Run, so the conversion dialog fills the options form from
    // them and from the menus registered below.
    Setting("SourceFolder", dir.File("made"));
    Setting("InstallDef", "1");
    Setting("VFODef", "1");
    Setting("SoundOnly", "1");
    Setting("EditMeType", "1");
    // 7 matches none of the three buttons, so rb21, rb22 and rb23 all stay unchecked (the last
    // three entries).
    Setting("EditMeType2", "7");  // no choice of the three
    Setting("EditMeProg2", "/usr/bin/ed");
    // Registering Db and Install makes cbr2 and cbn come out checked.
    Menus().Register(MenuGroup::Db);
    Menus().Register(MenuGroup::Install);
    TOptionsfrm* seen = nullptr;
    std::vector<bool> filledChecks;
    // The hook runs while the form exists, so the checks are copied out then; seen is only
    // compared with nullptr afterwards, never dereferenced.
    dialogs.options = [&](TOptionsfrm& form) {
        seen = &form;
        filledChecks = {form.cbr.checked,  form.cbr2.checked, form.cbr3.checked, form.cbn.checked,
                        form.cbi.checked,  form.cbe.checked,  form.cbf.checked,  form.cbf2.checked,
                        form.cba.checked,  form.rb11.checked, form.rb12.checked, form.rb13.checked,
                        form.rb21.checked, form.rb22.checked, form.rb23.checked};
        EXPECT_EQ(form.Caption, "Ferrovo Options");
        EXPECT_EQ(form.edm.text, fixture::BinFolder());
        EXPECT_EQ(form.edd.text, dir.File("made"));
        EXPECT_EQ(form.yours2.text, "/usr/bin/ed");
        EXPECT_TRUE(form.OptionsShown);
    };
    // With no file arguments the run only shows the options; answering Cancel then ends the
    // program.
    dialogs.optionsAnswer = false;
    Run({});
    ASSERT_NE(seen, nullptr);
    // The order follows how filledChecks was built. EditMeType "1" selects the second button, so
    // rb12 is the one true entry among the editors.
    EXPECT_EQ(filledChecks, (std::vector<bool>{false, true, false, true,        // menu groups
                                               true, false, false, true, true,  // cbi cbe cbf cbf2 cba
                                               false, true, false, false, false, false}));  // editors
    EXPECT_TRUE(view.closed) << "options only: the program ends";
}

TEST_F(OptionsTest, AFreshUsersFirstStartWritesTheSettingsOnlyOnOk) {
    // Deleting the whole settings key makes this a first start.
    registry.DeleteKey("HKEY_CURRENT_USER\\Software\\Norrik");
    dialogs.warningAnswers = {true};
    dialogs.optionsAnswer = false;
    Run({});
    EXPECT_EQ(dialogs.optionsShown, std::vector<bool>{true}) << "the first-use caption";
    // A cancelled first setup stores only "Control" and ends the program.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Control"});
    EXPECT_TRUE(view.terminated);

    dialogs.warningAnswers = {true};
    dialogs.optionsAnswer = true;
    Run({});
    EXPECT_EQ(Stored("Setup"), "1");
    // With nothing stored, the converter folder defaults to the folder of the program (BinFolder).
    EXPECT_EQ(Stored("ConvPath"), fixture::BinFolder()) << "the program's own folder";
    for (const char* name :
         {"InstallDef", "IFODef", "VFODef", "EditDef", "EditMeType", "EditMeType2", "SoundOnly"})
        EXPECT_EQ(Stored(name), "0") << name;
    for (const char* name : {"EditMeProg", "EditMeProg2", "SourceFolder"})
        EXPECT_EQ(Stored(name), "") << name;
    EXPECT_FALSE(view.shown) << "no conversion on the first start";
}

TEST_F(OptionsTest, OkAppliesAndSavesEveryChoice) {
    // A running dialog with a text file is needed so that OptionsClick has a form to apply to.
    WriteFile(dir.File("a.txt"), "text\r\n");
    Run({dir.File("a.txt")});
    dialogs.options = [&](TOptionsfrm& f) {
        f.edm.text = dir.File("tools") + "/";
        f.edd.text = dir.File("made");
        // Chained assignment checks all five boxes.
        f.cbi.checked = f.cbe.checked = f.cbf.checked = f.cbf2.checked = f.cba.checked = true;
        TOptionsfrm::Choose(f.rb12, f.rb11, f.rb13);
        // The blanks around the path are trimmed before it is stored.
        f.yours2.text = "  /usr/bin/my editor  ";
        TOptionsfrm::Choose(f.rb23, f.rb21, f.rb22);
    };
    form->OptionsClick();

    // The trailing separator is dropped, and the converter paths are rebuilt from the new folder.
    EXPECT_EQ(Stored("ConvPath"), dir.File("tools")) << "without the trailing separator";
    EXPECT_EQ(form->Values.converters.velconv, dir.File("tools/velconv"));
    EXPECT_EQ(Stored("SourceFolder"), dir.File("made"));
    EXPECT_TRUE(FolderExists(dir.File("made"))) << "the default folder is made";
    for (const char* name : {"InstallDef", "EditDef", "IFODef", "VFODef", "SoundOnly"})
        EXPECT_EQ(Stored(name), "1") << name;
    EXPECT_EQ(Stored("EditMeType"), "1");
    // The buttons map to 0, 1 and 2 in order: rb12 gives "1" and rb23 gives "2".
    EXPECT_EQ(Stored("EditMeType2"), "2");
    EXPECT_EQ(Stored("EditMeProg2"), "/usr/bin/my editor");
    EXPECT_EQ(form->Panel[1], "TXT Editor = System");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.size();
}

// Even after a browse that changed an edit and several checked boxes, Cancel leaves the registry
// file byte for byte unchanged, the in-memory values as they were, and creates no folder, no menus
// and no file manager entries.
TEST_F(OptionsTest, CancelChangesNothing) {
    WriteFile(dir.File("a.csv"), "a\r\n");
    WriteFile(dir.File("tools/vi"), "");
    Run({"/D", dir.File("a.csv")});
    // Comparing the whole registry file catches any write, not only the values checked below.
    std::string before = ReadFile(registry.Path());
    Settings values = form->Values;
    dialogs.browseAnswer = dir.File("tools/vi");
    dialogs.options = [&](TOptionsfrm& f) {
        f.edm.text = "";
        f.edd.text = dir.File("made");
        f.cbr.checked = f.cbr2.checked = f.cbr3.checked = f.cbn.checked = true;
        f.cbi.checked = f.cba.checked = true;
        f.yours1btnClick();
        TOptionsfrm::Choose(f.rb13, f.rb11, f.rb12);
        EXPECT_EQ(f.yours1.text, dir.File("tools/vi"));
    };
    dialogs.optionsAnswer = false;
    form->OptionsClick();
    EXPECT_EQ(ReadFile(registry.Path()), before);
    EXPECT_EQ(form->Values.ConvPath, values.ConvPath);
    EXPECT_EQ(form->Values.converters.velconv, values.converters.velconv);
    EXPECT_EQ(form->Values.EditMeType, 0);
    EXPECT_EQ(form->Values.EditMeProg, "");
    EXPECT_FALSE(form->Values.InstallDef);
    EXPECT_FALSE(fixture::Exists(dir.File("made")));
    for (MenuGroup group : kMenuGroups) EXPECT_FALSE(Menus().IsRegistered(group)) << GroupName(group);
    EXPECT_FALSE(std::filesystem::exists(dir.File("data"))) << "no file manager entries";
}

// For each box, checking it registers exactly its own group in both the registry and the file
// managers, and unchecking removes it again, so every group is off before the next case.
TEST_F(OptionsTest, AChangedBoxRegistersOrRemovesExactlyItsGroup) {
    struct Case {
        MenuGroup group;
        Control TOptionsfrm::*box;
    } cases[] = {{MenuGroup::Doc, &TOptionsfrm::cbr},
                 {MenuGroup::Db, &TOptionsfrm::cbr2},
                 {MenuGroup::Update, &TOptionsfrm::cbr3},
                 {MenuGroup::Install, &TOptionsfrm::cbn}};
    for (const Case& c : cases) {
        bool want = true;
        // want is captured by reference, so setting it to false before the second Run changes what
        // the same hook does.
        dialogs.options = [&](TOptionsfrm& f) { (f.*c.box).checked = want; };
        Run({});
        for (MenuGroup group : kMenuGroups) {
            EXPECT_EQ(Menus().IsRegistered(group), group == c.group)
                << GroupName(c.group) << " " << GroupName(group);
            EXPECT_EQ(fileManagers->IsInstalled(group), group == c.group)
                << GroupName(c.group) << " in the file managers: " << GroupName(group);
        }
        EXPECT_TRUE(dialogs.warnings.empty()) << "registered from here: no relocation question";

        want = false;
        Run({});
        for (MenuGroup group : kMenuGroups) {
            EXPECT_FALSE(Menus().IsRegistered(group)) << GroupName(c.group) << " " << GroupName(group);
            EXPECT_FALSE(fileManagers->IsInstalled(group)) << GroupName(c.group) << " " << GroupName(group);
        }
    }
}

// Only boxes whose state changes act: Doc stays checked, so its hand-edited command survives,
// while Update, newly checked, gets registered.
TEST_F(OptionsTest, AnUnchangedBoxLeavesItsGroupAlone) {
    Menus().Register(MenuGroup::Doc);
    const std::string key = "HKEY_CLASSES_ROOT\\pdbFile\\Shell\\Make Text File...\\command";
    registry.WriteString(key, "", "kept by hand");
    dialogs.options = [](TOptionsfrm& f) { f.cbr3.checked = true; };
    Run({});
    EXPECT_EQ(registry.ReadString(key, ""), "kept by hand");
    EXPECT_TRUE(Menus().IsRegistered(MenuGroup::Update));
}

// If the default folder cannot be made, an error is shown, Setup is cleared only in memory,
// nothing from this OK is saved, and the convert action is turned off. Closing afterwards does not
// write the cleared Setup.
TEST_F(OptionsTest, ADefaultFolderThatCannotBeMadeClearsSetup) {
    WriteFile(dir.File("a.txt"), "text\r\n");
    Run({dir.File("a.txt")});
    ASSERT_TRUE(form->convertButton.enabled);
    std::string folder = dir.File("missing/deeper");
    dialogs.options = [&](TOptionsfrm& f) {
        f.edd.text = folder;
        f.cbe.checked = true;
    };
    form->OptionsClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Unable to create default doc directory \"" + folder + "\".");
    EXPECT_EQ(dialogs.shown[0].caption, "Error");
    EXPECT_FALSE(form->Values.Setup);
    EXPECT_EQ(Stored("SourceFolder"), "<none>") << "nothing of this run is saved";
    EXPECT_EQ(Stored("EditDef"), "<none>");
    EXPECT_FALSE(form->convertButton.enabled) << "the action is off";
    form->FormClose();
    EXPECT_EQ(Stored("Setup"), "1") << "the stored settings keep their values";
    EXPECT_EQ(Stored("SourceFolder"), "<none>");
}

// The user picked in the options box applies only to the current run and is never stored, so the
// next start takes the desktop's last user again. The user's folder is created so that the choice
// can be used.
TEST_F(OptionsTest, AnotherUserServesThisRunOnly) {
    WriteFile(desktop + "/users.dat", TwoUsers());
    std::filesystem::create_directories(desktop + "/JonesK");
    WriteFile(dir.File("a.txt"), "text\r\n");
    Run({dir.File("a.txt")});
    EXPECT_EQ(form->Caption, "Ferrovo [Smith J]");
    dialogs.options = [](TOptionsfrm& f) {
        EXPECT_EQ(f.ItemIndex, 0);
        f.ItemIndex = 1;
    };
    form->OptionsClick();
    EXPECT_EQ(form->Caption, "Ferrovo [Jones K]");
    EXPECT_EQ(form->User.PilotUser, "Jones K");
    EXPECT_EQ(form->User.PilotUserFolder, desktop + "/JonesK");
    EXPECT_EQ(form->User.PilotUserId, 2);

    dialogs.options = nullptr;
    Run({dir.File("a.txt")});
    EXPECT_EQ(form->User.PilotUser, "Smith J") << "the next start takes the desktop's last user";
}

// Enabling "Install after" never checks it, but disabling it also clears the choice.
TEST_F(OptionsTest, InstallAfterFollowsTheInstallToolChosen) {
    // Without the flags key the front-end's own queue cannot serve: only an install
    // tool makes "Install after" available.
    registry.DeleteKey(std::string(kUsRobotics) + "\\HotSync Manager");
    WriteFile(dir.File("a.csv"), "a\r\n");
    Run({"/D", dir.File("a.csv")});
    EXPECT_FALSE(form->followUpBox.enabled) << "no install tool yet";
    dialogs.options = [](TOptionsfrm& f) { f.cbn.checked = true; };
    form->OptionsClick();
    EXPECT_TRUE(form->followUpBox.enabled);
    EXPECT_FALSE(form->choice.installAfter) << "enabling does not check it";

    form->choice.installAfter = true;
    dialogs.options = [](TOptionsfrm& f) { f.cbn.checked = false; };
    form->OptionsClick();
    EXPECT_FALSE(form->followUpBox.enabled);
    EXPECT_FALSE(form->choice.installAfter);
}

}  // namespace

namespace {

// Two dialogs open at once: what one of them saved is not undone by the other's
// older copy, neither when it closes nor when its options are confirmed.
TEST_F(OptionsTest, AnotherWindowsChangesSurviveThisWindowsClose) {
    WriteFile(dir.File("a.txt"), "text\r\n");
    Run({dir.File("a.txt")});
    // Setting writes straight to the store, as another open window would, after this dialog has
    // already loaded its copy.
    Setting("ConvPath", dir.File("tools"));
    Setting("EditMeProg", "/usr/bin/other");
    dialogs.options = [&](TOptionsfrm& f) { f.cbe.checked = true; };
    form->OptionsClick();
    // OK writes only what this window changed, leaving the other window's ConvPath and EditMeProg
    // alone.
    EXPECT_EQ(Stored("EditDef"), "1") << "what this window changed";
    EXPECT_EQ(Stored("ConvPath"), dir.File("tools"));
    EXPECT_EQ(Stored("EditMeProg"), "/usr/bin/other");

    Setting("SourceFolder", dir.File("elsewhere"));
    // Closing writes nothing over values that changed after this window loaded them.
    form->CloseClick();
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(Stored("ConvPath"), dir.File("tools"));
    EXPECT_EQ(Stored("SourceFolder"), dir.File("elsewhere"));
    EXPECT_EQ(Stored("EditDef"), "1");
}

// The first use from a file manager: after Yes and OK the conversion asked for
// follows at once.
TEST_F(OptionsTest, TheConversionAskedForFollowsTheFirstUse) {
    // Without Setup the start counts as a first use, even though the other settings exist.
    registry.DeleteValue(kSettings, "Setup");
    WriteFile(dir.File("a.csv"), "a\r\n");
    dialogs.warningAnswers = {true};
    TMainfrm& m = Run({"/D", dir.File("a.csv")});
    // Yes is the warning's default button, so Enter continues the setup.
    EXPECT_EQ(dialogs.warningDefaults, std::vector<FrontEndPrompts::Default>{FrontEndPrompts::Default::Yes})
        << "Enter goes on with the setup";
    EXPECT_EQ(Stored("Setup"), "1");
    EXPECT_TRUE(view.shown);
    EXPECT_TRUE(view.revealed);
    EXPECT_FALSE(view.terminated);
    EXPECT_EQ(m.choice.source, dir.File("a.csv"));
    EXPECT_EQ(m.convertButton.text, "Make DB");
}

// Without HotSync data only installing is impossible: the conversions work, and
// "Install after" says why it is off.
TEST_F(OptionsTest, ConversionsWorkWithoutAHotSyncUser) {
    // Without users.dat there is no desktop user; conversions must still start without any message
    // box.
    std::filesystem::remove(desktop + "/users.dat");
    WriteFile(dir.File("a.csv"), "a\r\n");
    TMainfrm& m = Run({"/D", dir.File("a.csv")});
    EXPECT_TRUE(started);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text;
    EXPECT_TRUE(view.revealed);
    EXPECT_EQ(m.Caption, "Ferrovo");
    EXPECT_FALSE(m.followUpBox.enabled);
    EXPECT_EQ(m.followUpBox.hint, "Install after is unavailable: there is no HotSync user to install for.");
    EXPECT_TRUE(m.convertButton.enabled);

    // A file with a database header, for an install request that needs a user.
    WriteFile(dir.File("b.pdb"), fixture::Header("PmDBPmDB"));
    Run({"/I", dir.File("b.pdb")});
    EXPECT_FALSE(started) << "installing needs a user";
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Ferrovo is unable to determine pilot user...aborting!");
}

}  // namespace

namespace {

TEST_F(OptionsTest, TheSpreadsheetBoxStandsForItsGroup) {
    WriteFile(dir.File("a.txt"), "text\r\n");
    Run({dir.File("a.txt")});
    bool filled = true;
    // The hook records how cbs was filled; filled starts true, so the comparison below also fails
    // if the hook never ran while the group is unregistered.
    dialogs.options = [&](TOptionsfrm& f) { filled = f.cbs.checked; };
    dialogs.optionsAnswer = false;
    form->OptionsClick();
    EXPECT_EQ(filled, Menus().IsRegistered(MenuGroup::OpenInSpreadsheet));
    // The group is also reachable by its short name.
    EXPECT_EQ(GroupNamed("spreadsheet"), MenuGroup::OpenInSpreadsheet);
}

}  // namespace
