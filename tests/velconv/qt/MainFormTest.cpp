// The main window's widgets: its pages and controls, and what they pass to the window's
// logic and show of it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QtTest/QTest>
#include <tuple>

#include "velconv/qt/main/TMainFormWindow.h"
#include "velconv/qt/view/ViewPageWidget.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

namespace {

// Notes which start buttons could be pressed whenever a status text is shown.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Passes the status on as before, then calls watch so a test can look at the window at the
    // moment each status appears, while the run that set it is still going.
    void ShowStatus(const std::string& text) override {
        ScriptedDialogs::ShowStatus(text);
        if (watch) watch(text);
    }
    // Empty unless a test sets it; ShowStatus skips it then.
    std::function<void(const std::string&)> watch;
};

class MainFormTest : public testing::Test {
protected:
    void Start(const std::vector<std::string>& args = {}) {
        // FormCreate takes the command-line arguments; the form is shown afterwards so that
        // visibility checks mean something.
        form.FormCreate(args);
        form.show();
    }
    template <typename Control>
    Control* Find(const char* name) {
        // Looks the control up by object name; a missing one fails the test and comes back null,
        // so callers that go on must check it.
        auto* control = form.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    // Key presses for any text, letters outside ASCII too.
    static void TypeInto(QWidget* widget, const QString& text) {
        // One key click per QChar carrying the character as text with no key code, so the edit
        // receives characters that no keyboard layout has.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void Type(const char* name, const QString& text) {
        // Clearing first, then typing key by key, runs the edit's handlers once per character, as
        // a user's typing would.
        Edit(name)->clear();
        TypeInto(Edit(name), text);
    }
    // On the left, where a check box's box is, however wide the control.
    void Click(const char* name) {
        auto* button = Find<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }
    // The Page values equal the tab indexes.
    void ShowPage(vel::Page page) { form.PageControl()->setCurrentIndex(static_cast<int>(page)); }
    // The state the widgets write into, read back to see what a control passed on.
    vel::TMainFormState& State() { return logic.State(); }
    std::string Csv() const { return dir.File("people.csv"); }
    std::string Pdb() const { return dir.File("people.pdb"); }  // named after the CSV file

    // Declaration order is construction order: dialogs, users and logic exist before viewPage and
    // form take them, and form is destroyed first.
    TempDir dir;
    WatchingDialogs dialogs;
    FakeUsers users{{"Ann", "Bob", "Caf\xe9"}};
    std::ostringstream echo;
    // The settings file lives in the temporary folder, so each test starts without one unless it
    // writes it.
    vel::TMainForm logic{dialogs, users, dir.File("VX.INI"), echo};
    vel::ViewPage viewPage{logic, dialogs};
    vel::TMainFormWindow form{logic, viewPage};
};

// A first start shows the first conversion page; About is one click away.
TEST_F(MainFormTest, FivePagesWithTheFirstConversionInFront) {
    // Without arguments or settings the first tab is current; tab 2 is the view page widget
    // itself.
    Start();
    EXPECT_EQ(form.windowTitle(), "Velmora Desktop");
    const char* pages[] = {"Convert .PDB To .CSV", "Convert .CSV To .PDB", "View .PDB", "Preferences",
                           "About"};
    ASSERT_EQ(form.PageControl()->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form.PageControl()->tabText(i), pages[i]);
    EXPECT_EQ(form.PageControl()->currentIndex(), 0);
    EXPECT_EQ(form.PageControl()->widget(2), form.ViewPdbPage());
}

// One control's expected texts; the caption is checked only when the control is a button.
struct ControlCase {
    const char* name;
    const char* caption;  // empty for edits and lists
    const char* hint;
};

TEST_F(MainFormTest, ControlsHaveTheirCaptionsAndHints) {
    // These controls are checked without Start, so captions and hints are set when the form is
    // built.
    const ControlCase cases[] = {
        {"BrowsePDB", "Browse",
         "Press this button to search your computer for the file name of the input file."},
        {"UseQuotes", "Place Quotes around each Field",
         "Check this option if you would like each entry in the output .CSV file to have a set of quotes "
         "around it "
         "(\"\")"},
        {"ToCSVButton", "Convert To .CSV",
         "Press this button to create a Comma Space Value File (.CSV) from the input file specified above."},
        {"AutoInstallCheck", "Automatically Install To User:",
         "Check this box if you would like the output file to also be installed on the next hotsync to a "
         "specific "
         "user."},
        {"UsePDBFile", "Use existing .PDB File's Field Information",
         "Select this option if you already have a (Velmora) .PDB file for this data, and you would like for "
         "the "
         "field types, Popups, etc, to be used from that existing file."},
        {"BrowsePDBFileToUse", "Br&owse",
         "Press this button to choose from the list of available existing Velmora files."},
        {"ToPDBButton", "Convert To .PDB",
         "Press this button to create a Velmora Database (.PDB) file from the input data (.CSV)."},
        {"CSVFileName2", "",
         "Type the Input File name here (the file you wish to convert), or press the Browse button to the "
         "right to "
         "search your computer for the file name."},
        {"PDBUsers", "", "Select a User from the install users on your Palm Desktop"},
        {"CSVSeparator", "",
         "Choose the character that separates entries in the .CSV files.  This is usually set to be a comma "
         "(,), or "
         "in some cases a semi-colon (;)."},
    };
    for (const auto& c : cases) {
        auto* control = Find<QWidget>(c.name);
        // A missing control has already failed in Find; skipping it lets the rest be checked.
        if (!control) continue;
        EXPECT_EQ(control->toolTip(), c.hint) << c.name;
        // The hint serves both as tooltip and as status tip.
        EXPECT_EQ(control->statusTip(), c.hint) << c.name;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), c.caption) << c.name;
        }
    }
}

TEST_F(MainFormTest, ConversionButtonsAreLargeAndBold) {
    // Also checked without Start: the 20-pixel bold font is set when the form is built.
    for (const char* name : {"ToCSVButton", "ToPDBButton"}) {
        QFont font = Find<QPushButton>(name)->font();
        EXPECT_EQ(font.pixelSize(), 20) << name;
        EXPECT_TRUE(font.bold()) << name;
    }
}

TEST_F(MainFormTest, PreferenceListsHoldTheFormats) {
    Start();
    const QStringList dates = {"MM/DD/YY   (eg, 12/25/97)",  "DD/MM/YY   (eg, 25/12/97)",
                               "DD.MM.YY    (eg, 25.12.97)", "DD-MM-YY    (eg, 25-12-97)",
                               "YY/MM/DD   (eg, 97/12/25)",  "YY.MM.DD   (eg, 97.12.25)",
                               "YY-MM-DD   (eg, 97-12-25)"};
    const QStringList times = {"HH:MMam/pm  (eg, 2:51 PM)", "HH:MM             (eg, 14:51)",
                               "HH.MMam/pm  (eg, 2.51 PM)", "HH.MM             (eg, 14.51)",
                               "HH,MM             (eg, 14,51)"};
    auto items = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    };
    // The seven date formats and five time formats, in list order.
    EXPECT_EQ(items(Find<QComboBox>("DateFormat")), dates);
    EXPECT_EQ(items(Find<QComboBox>("TimeFormat")), times);
    EXPECT_EQ(Edit("CSVSeparator")->text(), ",");
    // The separator edit starts at a comma and takes one character.
    EXPECT_EQ(Edit("CSVSeparator")->maxLength(), 1);

    ShowPage(vel::Page::Preferences);
    Find<QComboBox>("DateFormat")->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, which QComboBox sends only for a user's
    // choice, so the test emits it as a user's pick would.
    emit Find<QComboBox>("DateFormat")->activated(3);
    Type("CSVSeparator", ";");
    EXPECT_EQ(State().preferences.dateFormat, 3);
    EXPECT_EQ(State().preferences.csvSeparator, ";");
}

TEST_F(MainFormTest, ThePreferencesPageChoosesTheCsvEncoding) {
    Start();
    auto* encoding = Find<QComboBox>("CSVEncoding");
    // With no settings written the encoding is Automatic.
    EXPECT_EQ(encoding->currentText(), "Automatic") << "a first start decides by the file";
    // UTF-8 and Windows-1252 are chosen in turn, and Automatic last, to show it can be chosen
    // back.
    for (const auto& [index, text, chosen] : {std::tuple{2, "UTF-8", vel::CsvEncoding::Utf8},
                                              std::tuple{1, "Windows-1252", vel::CsvEncoding::Windows1252},
                                              std::tuple{0, "Automatic", vel::CsvEncoding::Automatic}}) {
        encoding->setCurrentIndex(index);
        emit encoding->activated(index);
        EXPECT_EQ(State().preferences.csvEncoding, chosen);
        EXPECT_EQ(encoding->currentText(), text);
    }
}

TEST_F(MainFormTest, TheTitleNamesTheDatabaseOnTheCommandLine) {
    WriteFile(dir.File("addr.pdb"), AsString(ViewDatabase({})));
    // The settings name another view database; the command-line argument wins in both the title
    // and the view page's field.
    WriteFile(dir.File("VX.INI"), "VIEW PDB=" + dir.File("other.pdb") + "\r\n");
    Start({dir.File("addr.pdb")});
    EXPECT_EQ(form.windowTitle(), "addr.pdb - Velmora Desktop");
    EXPECT_EQ(form.ViewPdbPage()->PDBNameField()->text(), QString::fromStdString(dir.File("addr.pdb")));
}

TEST_F(MainFormTest, TypingAnInputNameDerivesTheOutputNames) {
    Start();
    ShowPage(vel::Page::ToCSV);
    Type("PDBFileName", "/data/addr.pdb");
    // The output name swaps the extension and keeps folder and base name.
    EXPECT_EQ(Edit("CSVFileName")->text(), "/data/addr.csv");
    ShowPage(vel::Page::ToPDB);
    Type("CSVFileName2", "/x/sales.csv");
    EXPECT_EQ(Edit("PDBFileName2")->text(), "/x/sales.pdb");
    // The database name is the CSV's base name without extension, held as bytes in the state.
    EXPECT_EQ(Edit("DatabaseName")->text(), "sales");
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "sales");
}

TEST_F(MainFormTest, DatabaseNameTypingStopsAt19ButLongerDerivedNamesShowWhole) {
    Start();
    ShowPage(vel::Page::ToPDB);
    Type("DatabaseName", QString(25, 'a'));
    // Typing stops at 19 characters: 25 key presses leave 19.
    EXPECT_EQ(State().toPdb.databaseName.bytes(), std::string(19, 'a'));
    Type("CSVFileName2", "/x/" + QString(40, 'b') + ".csv");
    // A name derived from a 40-character file name shows 31 characters, more than typing allows.
    EXPECT_EQ(Edit("DatabaseName")->text(), QString(31, 'b'));
    TypeInto(Edit("DatabaseName"), "c");
    // With more than 19 already present, a typed character is not taken and the state keeps the
    // 31.
    EXPECT_EQ(State().toPdb.databaseName.bytes(), std::string(31, 'b'));
}

TEST_F(MainFormTest, WindowsTextsAreShownAndTypedAsWindows1252) {
    Start();
    auto* list = Find<QComboBox>("PDBUsers");
    // Three users from FakeUsers; the third is held in Windows-1252 and shown as Café.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), QString::fromUtf8("Caf\u00e9"));
    ShowPage(vel::Page::ToPDB);
    Type("DatabaseName", QString::fromUtf8("Caf\u00e9 \u20ac"));
    // Typed é and € are stored as the Windows-1252 bytes E9 and 80.
    EXPECT_EQ(State().toPdb.databaseName.bytes(), "Caf\xe9 \x80");
}

// A name the database cannot hold stays in view as it was given, not as "?" marks,
// and the conversion refuses it.
TEST_F(MainFormTest, ANameTheDatabaseCannotHoldIsShownAsGiven) {
    Start();
    ShowPage(vel::Page::ToPDB);
    Type("DatabaseName", QString::fromUtf8("\u65e5\u672c list"));
    // Characters outside Windows-1252 stay in the edit as typed.
    EXPECT_EQ(Edit("DatabaseName")->text(), QString::fromUtf8("\u65e5\u672c list"));
    Type("CSVFileName2", QString::fromUtf8("/x/\u65e5\u672c\u8a9e.csv"));
    // A derived name is shown the same way, as the file name's base.
    EXPECT_EQ(Edit("DatabaseName")->text(), QString::fromUtf8("\u65e5\u672c\u8a9e"));
    Type("DatabaseName", "Sales");
    EXPECT_EQ(Edit("DatabaseName")->text(), "Sales");
    // After a name of plain letters, nameLacking holds nothing.
    EXPECT_TRUE(State().toPdb.nameLacking.empty());
}

TEST_F(MainFormTest, FieldInformationControlsFollowTheRadioButtons) {
    Start();
    ShowPage(vel::Page::ToPDB);
    const char* controls[] = {"EnterPDBFileName", "PDBFileForInfo", "BrowsePDBFileToUse"};
    // The three controls for an existing file's field information start hidden.
    for (const char* name : controls) EXPECT_FALSE(Find<QWidget>(name)->isVisible()) << name;
    // Clicking the radio button shows them and sets usePDBFile; the other radio button is cleared.
    Click("UsePDBFile");
    for (const char* name : controls) EXPECT_TRUE(Find<QWidget>(name)->isVisible()) << name;
    EXPECT_TRUE(State().toPdb.usePDBFile);
    EXPECT_FALSE(Find<QRadioButton>("CreateTextFields")->isChecked());
    // Choosing text fields hides them again.
    Click("CreateTextFields");
    for (const char* name : controls) EXPECT_FALSE(Find<QWidget>(name)->isVisible()) << name;
    EXPECT_TRUE(State().toPdb.createTextFields);
}

TEST_F(MainFormTest, InstallBoxEnablesTheUserList) {
    // INSTALL USER=-1 in the settings leaves the install box unchecked, so the user list starts
    // disabled.
    WriteFile(dir.File("VX.INI"), "INSTALL USER=-1\r\n");
    Start();
    ShowPage(vel::Page::ToPDB);
    auto* users = Find<QComboBox>("PDBUsers");
    EXPECT_FALSE(Find<QCheckBox>("AutoInstallCheck")->isChecked());
    EXPECT_FALSE(users->isEnabled());
    Click("AutoInstallCheck");
    EXPECT_TRUE(users->isEnabled());
    EXPECT_TRUE(State().toPdb.autoInstallCheck);
    users->setCurrentIndex(1);
    // Emitted by hand for the same reason as in the preferences test: setCurrentIndex does not
    // send activated.
    emit users->activated(1);
    EXPECT_EQ(State().toPdb.pdbUsersIndex, 1);
    // Unchecking disables the list again and clears the flag.
    Click("AutoInstallCheck");
    EXPECT_FALSE(users->isEnabled());
    EXPECT_FALSE(State().toPdb.autoInstallCheck);
}

TEST_F(MainFormTest, ConversionsStartedFromTheButtonsSucceed) {
    Start();
    // A two-column CSV with names in the first row.
    WriteFile(Csv(), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
    ShowPage(vel::Page::ToPDB);
    Type("CSVFileName2", QString::fromStdString(Csv()));
    Click("ToPDBButton");
    EXPECT_EQ(form.StatusText(), "Conversion Successful!");
    // The PDB is named after the CSV, so the button's run must have written people.pdb.
    ASSERT_TRUE(std::filesystem::exists(Pdb()));

    ShowPage(vel::Page::ToCSV);
    Type("PDBFileName", QString::fromStdString(Pdb()));
    Type("CSVFileName", QString::fromStdString(dir.File("out.csv")));
    // On a first start the box for field names in the first record is checked, so the names come
    // out again.
    EXPECT_TRUE(Find<QCheckBox>("FirstRecordFieldNames")->isChecked())
        << "a first start writes the names it reads";
    Click("ToCSVButton");
    EXPECT_EQ(form.StatusText(), "Conversion Successful!");
    // The round trip gives back the CSV byte for byte.
    EXPECT_EQ(ReadFile(dir.File("out.csv")), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
}

TEST_F(MainFormTest, ACancelledCheckSaysSo) {
    Start();
    ShowPage(vel::Page::ToCSV);
    // With no input name the check stops the run: its error is the first dialog, and the status
    // reads Conversion Cancelled!
    Click("ToCSVButton");
    EXPECT_EQ(dialogs.transcript.front(), "ERROR: You need to specify an input (.PDB) file to convert!");
    EXPECT_EQ(form.StatusText(), "Conversion Cancelled!");
}

TEST_F(MainFormTest, StartButtonsAreDisabledWhileAConversionRuns) {
    Start();
    WriteFile(Csv(), "Name\r\nAnn\r\n");
    // Both conversion buttons and the view page's three buttons must be disabled while any of them
    // runs.
    std::vector<const char*> startButtons = {"ToCSVButton", "ToPDBButton"};
    std::vector<QWidget*> buttons;
    buttons.reserve(startButtons.size());
    for (const char* name : startButtons) buttons.push_back(Find<QWidget>(name));
    auto* view = form.ViewPdbPage();
    for (QWidget* w : std::initializer_list<QWidget*>{view->ViewPDBButton(), view->ByUserButton(),
                                                      view->PrintDatabaseButton()})
        buttons.push_back(w);
    int enabledWhileRunning = -1;
    // Runs when the conversion shows its working status, midway through the run; bools added to
    // the int count the enabled buttons, expected to be 0.
    dialogs.watch = [&](const std::string& text) {
        if (text != "Converting to .PDB...") return;
        enabledWhileRunning = 0;
        for (QWidget* b : buttons) enabledWhileRunning += b->isEnabled();
        EXPECT_TRUE(form.Busy());
    };
    ShowPage(vel::Page::ToPDB);
    Type("CSVFileName2", QString::fromStdString(Csv()));
    Click("ToPDBButton");
    // A value of -1 would mean the working status was never shown.
    EXPECT_EQ(enabledWhileRunning, 0);
    EXPECT_FALSE(form.Busy());
    // Once the run ends, Busy is false and every button is enabled again.
    for (QWidget* b : buttons) EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainFormTest, StartButtonsAreDisabledWhileAViewRuns) {
    Start();
    bool convertEnabled = true;
    // Updated at every status, so it holds the button's state at the last status the view showed.
    dialogs.watch = [&](const std::string&) { convertEnabled = Find<QWidget>("ToCSVButton")->isEnabled(); };
    ShowPage(vel::Page::ViewPDB);
    form.ViewPdbPage()->PDBNameField()->setText(QString::fromStdString(dir.File("missing.pdb")));
    QTest::mouseClick(form.ViewPdbPage()->ViewPDBButton(), Qt::LeftButton);
    // A missing file cancels the view.
    EXPECT_EQ(form.StatusText(), "Cancelled Opening file");
    EXPECT_FALSE(convertEnabled);
    EXPECT_TRUE(Find<QWidget>("ToCSVButton")->isEnabled());
}

TEST_F(MainFormTest, PickerFillsTheInputName) {
    Start();
    ShowPage(vel::Page::ToCSV);
    // The scripted picker returns this file; the output name follows it and the status reads OK.
    dialogs.picked = {true, 2, vel::FileName("/backup/addr.pdb")};
    Click("BrowsePDB");
    EXPECT_EQ(Edit("PDBFileName")->text(), "/backup/addr.pdb");
    EXPECT_EQ(Edit("CSVFileName")->text(), "/backup/addr.csv");
    EXPECT_EQ(form.StatusText(), "OK");
    // An empty answer is a cancelled pick: the status says so and the name stays.
    dialogs.picked = {};
    Click("BrowsePDB");
    EXPECT_EQ(form.StatusText(), "Cancelled");
    EXPECT_EQ(Edit("PDBFileName")->text(), "/backup/addr.pdb");
}

TEST_F(MainFormTest, ASingleDatabaseArgumentOpensTheViewPage) {
    // One database argument brings the view page forward with the name filled in, even though the
    // file does not exist.
    Start({dir.File("missing.pdb")});
    EXPECT_EQ(form.PageControl()->currentWidget(), form.ViewPdbPage());
    EXPECT_EQ(form.ViewPdbPage()->PDBNameField()->text(), QString::fromStdString(dir.File("missing.pdb")));
}

TEST_F(MainFormTest, SettingsAreShownAndWrittenOnClose) {
    // The settings use CRLF line ends; values from the To .CSV section appear in the controls at
    // start.
    WriteFile(dir.File("VX.INI"), "[To .CSV Settings]\r\nINPUT PDB=/d/a.pdb\r\nUSE QUOTES=TRUE\r\n");
    Start();
    EXPECT_EQ(Edit("PDBFileName")->text(), "/d/a.pdb");
    EXPECT_TRUE(Find<QCheckBox>("UseQuotes")->isChecked());
    ShowPage(vel::Page::ToCSV);
    Type("CSVFileName", "/d/other.csv");
    // Closing writes the settings, including the typed output name and the unchanged quotes
    // option.
    form.close();
    std::string written = ReadFile(dir.File("VX.INI"));
    EXPECT_NE(written.find("OUTPUT CSV=/d/other.csv\r\n"), std::string::npos);
    EXPECT_NE(written.find("USE QUOTES=TRUE\r\n"), std::string::npos);
}

TEST_F(MainFormTest, TheResultStaysInSightWhileTheButtonsHintShows) {
    Start();
    WriteFile(Csv(), "Name,Age\r\nAnn,5\r\n");
    ShowPage(vel::Page::ToPDB);
    Type("CSVFileName2", QString::fromStdString(Csv()));
    Click("ToPDBButton");
    ASSERT_EQ(form.StatusText(), "Conversion Successful!");

    // The pointer stays on the button it pressed, and then leaves it.
    auto* button = Find<QPushButton>("ToPDBButton");
    // A status-tip event, as Qt sends when the pointer rests on the button.
    QStatusTipEvent tip(button->statusTip());
    QCoreApplication::sendEvent(button, &tip);
    QCoreApplication::processEvents();
    auto* line = Find<QLabel>("StatusLine");
    auto* hint = Find<QLabel>("HintLine");
    ASSERT_TRUE(line && hint);
    // The status bar's own message stays empty, so the tip appears in HintLine beside the status
    // line rather than over it.
    EXPECT_EQ(form.statusBar()->currentMessage(), "") << "no message is laid over the status line";
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "Conversion Successful!");
    // The status line must be wide enough to show the result whole.
    EXPECT_GE(line->contentsRect().width(), line->fontMetrics().horizontalAdvance(line->text()))
        << "read whole";
    EXPECT_TRUE(hint->isVisible());
    // The full hint is kept as the hint label's tooltip.
    EXPECT_EQ(hint->toolTip(), button->statusTip());

    // An empty status tip, as sent when the pointer leaves, empties the hint but not the status
    // line.
    QStatusTipEvent leave("");
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(hint->text(), "");
    EXPECT_EQ(line->text(), "Conversion Successful!");
}

// Each long hint shown beside the status line is its own start, cut where a word ends.
TEST_F(MainFormTest, LongHintsAreCutAtTheEndOfAWord) {
    Start();
    // Processing pending events lets the layout give the labels their widths before anything is
    // measured.
    QCoreApplication::processEvents();
    auto* hint = Find<QLabel>("HintLine");
    ASSERT_TRUE(hint);
    int cut = 0;
    for (const char* name : {"UsePDBFile", "CSVSeparator", "PDBFileName", "HasFieldNames", "DatabaseName"}) {
        QWidget* control = Find<QWidget>(name);
        const QString full = control->statusTip();
        QStatusTipEvent tip(full);
        QCoreApplication::sendEvent(control, &tip);
        QString shown = hint->text();
        // Whatever is shown must fit the label.
        EXPECT_LE(hint->fontMetrics().horizontalAdvance(shown), hint->contentsRect().width()) << name;
        if (shown == full) continue;
        // A cut hint ends with a horizontal ellipsis, U+2026, which is removed before comparing.
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << name << ": " << shown.toStdString();
        shown.chop(1);
        ++cut;
        EXPECT_FALSE(shown.isEmpty()) << name;
        EXPECT_TRUE(full.startsWith(shown)) << name;
        // The shown text must be a non-empty start of the hint ending on a non-space, with a space
        // right after it in the full hint, so the cut falls between words.
        EXPECT_EQ(full.at(shown.size()), QChar(' '))
            << name << ": cut inside a word: " << shown.toStdString();
        EXPECT_NE(shown.back(), QChar(' ')) << name;
    }
    // At least one hint must be cut, or the cut checks above never ran.
    EXPECT_GT(cut, 0) << "the window is too narrow for the longest hints";
}

}  // namespace
