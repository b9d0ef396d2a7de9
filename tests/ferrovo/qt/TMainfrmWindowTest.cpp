// The conversion dialog's window: its controls follow the behaviour's state, and
// typing, choosing and hints reach the behaviour.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>

#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/qt/main/TMainfrmWindow.h"

using namespace vel;
using namespace vel::ferrovo;

namespace {

// Counts the times a window was put on the screen.
class ShowCounter : public QObject {
public:
    // Counted across every window the filter is installed on; a test resets it before each Show.
    int shows = 0;

protected:
    // Returns false so the window still handles the Show event itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// Show builds a new window on each call, destroying the one before; FormCreate must succeed before
// Start, which takes the command line and decides whether the dialog appears, and qWait(0) with
// processEvents lets anything Start queued run.
class TMainfrmWindowTest : public FrontEndTest {
protected:
    TMainfrmWindow& Show(const std::vector<std::string>& args) {
        window = std::make_unique<TMainfrmWindow>(registry, dialogs.Roles(), messages, failures,
                                                  fixture::BinFolder() + "/ferrovo");
        // Installed before Start so a show made during Start is counted.
        window->installEventFilter(&shown);
        EXPECT_TRUE(window->Logic().FormCreate());
        window->Logic().Start(args);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return *window;
    }
    std::unique_ptr<TMainfrmWindow> window;
    ShowCounter shown;
};

// With /D and a CSV source, the target keeps the base name with .PDB and the title is that name in
// title case: my list.csv gives my list.PDB and My List.
TEST_F(TMainfrmWindowTest, CsvToDatabaseShowsItsControls) {
    Setting("LastDBType", "1");
    WriteFile(dir.File("my list.csv"), "a\r\n");
    TMainfrmWindow& w = Show({"/D", dir.File("my list.csv")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Ferrovo [Smith J]");
    EXPECT_GE(w.width(), 477) << "the designed size is the least";
    EXPECT_GE(w.height(), 131);
    EXPECT_EQ(w.OKbtn->text(), "Make DB");
    EXPECT_EQ(w.ed1->text().toStdString(), dir.File("my list.csv"));
    EXPECT_TRUE(w.ed1->isReadOnly());
    EXPECT_EQ(w.ed2->text().toStdString(), dir.File("my list.PDB"));
    EXPECT_TRUE(w.ed2->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(w.edt->text(), "My List");
    EXPECT_FALSE(w.lTo->isVisible());
    EXPECT_TRUE(w.rbv->isVisible() && w.rbv->isChecked());
    EXPECT_FALSE(w.rbj->isChecked());
    EXPECT_EQ(w.cb2->text(), "&Use info");
    EXPECT_TRUE(w.cb->isEnabled()) << "the front-end's own HotSync queue: the user's install flag can be set";
    EXPECT_EQ(w.PanelText(1), "CSV Editor = Internal");
    EXPECT_TRUE(w.OKbtn->isEnabled());

    // The target's extension decides OK: .txt turns it off and .prc turns it on again.
    w.ed2->setText(QString::fromStdString(dir.File("my list.txt")));
    EXPECT_FALSE(w.OKbtn->isEnabled()) << "a text file is no database";
    w.ed2->setText(QString::fromStdString(dir.File("my list.prc")));
    EXPECT_TRUE(w.OKbtn->isEnabled());

    // Choosing rbj sets the target kind in the logic and relabels cb2 to match.
    w.rbj->click();
    EXPECT_TRUE(w.Logic().choice.targetKind == ConversionChoice::TargetKind::JFile);
    EXPECT_FALSE(w.Logic().choice.targetKind == ConversionChoice::TargetKind::Velmora);
    EXPECT_EQ(w.cb2->text(), "&Use .ifo");

    // A status tip sent to the window lands in panel 0 of the status bar.
    QStatusTipEvent tip(QStringLiteral("DB file to be made from CSV file"));
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(w.PanelText(0), "DB file to be made from CSV file");

    w.Cancelbtn->click();
    EXPECT_TRUE(w.Logic().Closed);
    EXPECT_TRUE(w.Terminated());
}

TEST_F(TMainfrmWindowTest, TheTabOrderIsTheFieldsOrder) {
    WriteFile(dir.File("notes.txt"), "a\r\n");
    TMainfrmWindow& w = Show({"/D", dir.File("notes.txt")});
    QWidget* expected[] = {w.rbv, w.ed2, w.edt, w.Editbtn, w.cb, w.cb2, w.OKbtn, w.Cancelbtn, w.Optionsbtn};
    // The next control Tab reaches: labels and the status bar take no focus.
    auto tabNext = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next;
    };
    // Starting from rbj, each Tab must reach the next listed control; labels and the status bar
    // are skipped by tabNext.
    QWidget* at = w.rbj;
    for (QWidget* next : expected) {
        EXPECT_EQ(tabNext(at), next) << at->metaObject()->className() << " "
                                     << at->property("text").toString().toStdString();
        at = next;
    }
}

TEST_F(TMainfrmWindowTest, EscapeTheCloseBoxAndCloseEachEndTheProgramWithTheSettingsWritten) {
    WriteFile(dir.File("notes.csv"), "a\r\n");
    const std::vector<std::pair<const char*, std::function<void(TMainfrmWindow&)>>> closings = {
        {"Escape", [](TMainfrmWindow& w) { QTest::keyClick(w.ed2, Qt::Key_Escape); }},
        {"the close box", [](TMainfrmWindow& w) { w.windowHandle()->close(); }},
        {"Close", [](TMainfrmWindow& w) { w.Cancelbtn->click(); }},
    };
    for (const auto& [name, close] : closings) {
        // Deleted before each closing so its presence afterwards shows this closing wrote the
        // settings.
        registry.DeleteValue(kSettings, "EditMeType");
        TMainfrmWindow& w = Show({"/D", dir.File("notes.csv")});
        ASSERT_TRUE(w.isVisible()) << name;
        close(w);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isVisible()) << name;
        EXPECT_TRUE(w.Logic().Closed) << name;
        EXPECT_TRUE(w.Terminated()) << name << ": the program ends";
        EXPECT_TRUE(registry.ValueExists(kSettings, "EditMeType")) << name << ": the settings are written";
    }
}

// Only the conversion start shows the window, once; the options, error and install starts never
// do. The options hook records visibility while options is open, which must stay false; the last
// case's window is left showing, target focused and selected.
TEST_F(TMainfrmWindowTest, TheDialogAppearsOnlyOnceTheStartDecidedToShowIt) {
    WriteFile(dir.File("notes.csv"), "a\r\n");
    WriteFile(dir.File("game.pdb"), fixture::Header("applGame"));
    WriteFile(dir.File("addr.pdb"), fixture::Header("PmDBPmDB"));
    bool visibleBehindOptions = false;
    dialogs.optionsAnswer = false;
    // Captures the window member by reference, so it reads whichever window the current Show
    // built.
    dialogs.options = [&](TOptionsfrm&) { visibleBehindOptions = window->isVisible(); };
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int shows;
    } cases[] = {
        {"the options window alone", {}, 0},
        {"an error box alone", {"/D", dir.File("game.pdb")}, 0},
        {"the install mode", {"/I", dir.File("addr.pdb")}, 0},
        {"a conversion", {"/D", dir.File("notes.csv")}, 1},
    };
    for (const Case& c : cases) {
        shown.shows = 0;
        Show(c.args);
        EXPECT_EQ(shown.shows, c.shows) << c.what;
        EXPECT_FALSE(visibleBehindOptions) << c.what;
    }
    // Across all four starts the options window was asked for exactly once.
    EXPECT_EQ(dialogs.optionsShown.size(), 1u);
    // The install start copied addr.pdb into the install folder without showing the dialog.
    EXPECT_TRUE(fixture::Exists(InstallFolder() + "/addr.pdb"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ed2->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(window->ed2->selectedText(), window->ed2->text());
}

TEST_F(TMainfrmWindowTest, TheSourceShowsTheButtonFace) {
    WriteFile(dir.File("notes.txt"), "a\r\n");
    TMainfrmWindow& w = Show({dir.File("notes.txt")});
    QImage painted = w.ed1->grab().toImage();
    // The colour of most of the inside is its background.
    std::map<QRgb, int> counts;
    // Skips a three-pixel margin so the frame is left out; the colour counted most often is the
    // background.
    for (int y = 3; y < painted.height() - 3; ++y)
        for (int x = 3; x < painted.width() - 3; ++x) ++counts[painted.pixel(x, y)];
    QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    // The read-only source is painted in the window's button colour, while the editable target
    // keeps a base colour that differs from it.
    EXPECT_EQ(QColor(background), w.palette().color(QPalette::Button))
        << QColor(background).name().toStdString();
    EXPECT_NE(w.ed2->palette().color(QPalette::Base), w.palette().color(QPalette::Button))
        << "the target is typed in";
}

}  // namespace

namespace {

// A typed title is Windows-1252 on the handheld: characters it cannot hold are said,
// and nothing is made until the title is one the database can hold.
TEST_F(TMainfrmWindowTest, ATypedTitleTheDatabaseCannotHoldIsRefused) {
    // The fake converter takes the argument that starts with outfile:{ and writes made into the
    // path between the braces, and leaves its arguments in velconv.args.
    FakeConverter("velconv",
                  "for a in \"$@\"; do case \"$a\" in *outfile:{*) o=\"${a#*outfile:\\{}\"; o=\"${o%\\}}\";; "
                  "esac; done\n"
                  "printf 'made' > \"$o\"");
    Setting("LastDBType", "1");
    WriteFile(dir.File("list.csv"), "a\r\n");
    TMainfrmWindow& w = Show({"/D", dir.File("list.csv")});
    w.edt->setText(QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC list"));
    // The title is checked when OK is pressed and stops there: no arguments file, exactly one
    // message, and the window stays open.
    w.OKbtn->click();
    EXPECT_FALSE(fixture::Exists(conv + "/velconv.args")) << "velconv is not started";
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{
                  "The title \"\xE6\x97\xA5\xE6\x9C\xAC list\" has characters that a handheld title "
                  "cannot hold: \xE6\x97\xA5 (U+65E5), \xE6\x9C\xAC (U+672C). Type another title."});
    EXPECT_TRUE(w.isVisible()) << "the dialog stays for another title";

    // Cleared so the second attempt's messages are counted alone.
    dialogs.shown.clear();
    w.edt->setText(
        QString::fromUtf8("\xE2\x82\xAC"
                          "uro M\xC3\xBCller"));
    w.OKbtn->click();
    EXPECT_TRUE(dialogs.Texts().empty()) << dialogs.Texts().front();
    // The accepted title reaches the converter as Windows-1252 bytes: each of its two non-ASCII
    // characters becomes the single byte shown in the expected argument.
    EXPECT_NE(RecordedArgs("velconv").find("\npdb:dbname:{\x80uro M\xFCller}\n"), std::string::npos)
        << RecordedArgs("velconv");
}

}  // namespace
