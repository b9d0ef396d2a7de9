// The options window, its browse dialog and the about box as widgets: the controls
// follow the behaviour, typing and clicking reach it, hints go to the status bar.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/qt/QtFrontEndDialogs.h"
#include "ferrovo/qt/about/TAboutfrmWindow.h"
#include "ferrovo/qt/options/BrowseDirectoryDlg.h"
#include "ferrovo/qt/options/TOptionsfrmWindow.h"

using namespace vel;

namespace {

// Discards every user-data error, since its override does nothing, so the options form can be
// built without any message reaching the screen.
class NoUserDataUi : public UserDataUi {
public:
    void ShowUserDataError(const std::string&, const std::string&) override {}
};

// Each test gets a fresh TOptionsfrm over the shared fixture's registry, dialogs and messages; the
// constructor makes a tools folder under the temporary directory so there is a utilities folder
// that exists.
class OptionsWindowTest : public FrontEndTest {
protected:
    OptionsWindowTest() { std::filesystem::create_directories(dir.File("tools")); }

    // Builds the window only when a test calls it, so fields a test sets on form beforehand show
    // up in the controls, as the first test checks; processEvents lets the show and layout events
    // run before any assertion.
    TOptionsfrmWindow& Show() {
        window = std::make_unique<TOptionsfrmWindow>(form);
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    // Declared before form because members are initialised in declaration order and form's
    // initializer takes a reference to it.
    NoUserDataUi userDataUi;
    TOptionsfrm form{
        OptionsParts{registry, userDataUi, dialogs.Roles(), messages, fixture::BinFolder() + "/ferrovo"}};
    // Held by pointer so Show can build it late; declared last, so it is destroyed before form and
    // userDataUi, which it was built from.
    std::unique_ptr<TOptionsfrmWindow> window;
};

// Sizes are checked as lower bounds, except the combo's exact 205, so a larger font still passes;
// texts, check states and icons must match the form fields set just before Show.
TEST_F(OptionsWindowTest, ShowsEveryControlWithItsTextAndNoPopUpHints) {
    form.Caption = TOptionsfrm::kFirstUseCaption;
    form.edm.text = dir.File("tools");
    form.cbr2.checked = true;
    form.rb12.checked = true;
    TOptionsfrmWindow& w = Show();
    EXPECT_EQ(w.windowTitle(), "First Time Use - Required Ferrovo Options");
    EXPECT_GE(w.width(), 621);
    EXPECT_GE(w.GroupBox2->width(), 329);
    EXPECT_GE(w.GroupBox1->width(), 269);
    // Every button, check box and radio box included, must be at least as wide as it asks to be,
    // so no label is cut.
    for (QAbstractButton* box : w.findChildren<QAbstractButton*>())
        EXPECT_GE(box->width(), box->sizeHint().width()) << "not cut: " << box->text().toStdString();
    EXPECT_EQ(w.GroupBox2->title(), " Context menu registry support ");
    EXPECT_EQ(w.GroupBox1->title(), " Conversion setup ");
    EXPECT_EQ(w.GroupBox3->title(), " Editor for TXT files ");
    EXPECT_EQ(w.GroupBox4->title(), " Editor for CSV files ");
    EXPECT_EQ(w.cbr->text(), "Install \"Make Pilot Doc...\"/\"Make Text File...\" menus");
    EXPECT_EQ(w.cba->text(), "Acknowledge all installs with sound only");
    EXPECT_EQ(w.Warnbtn->text(), "&Please read this installation warning message...");
    EXPECT_GE(w.Warnbtn->width(), 305);
    EXPECT_FALSE(w.Warnbtn->icon().isNull());
    EXPECT_EQ(w.Aboutbtn->text(), "&About");
    EXPECT_EQ(w.edm->text().toStdString(), dir.File("tools"));
    EXPECT_TRUE(w.cbr2->isChecked());
    EXPECT_FALSE(w.cbr->isChecked());
    EXPECT_TRUE(w.rb12->isChecked());
    EXPECT_FALSE(w.rb21->isChecked() || w.rb22->isChecked() || w.rb23->isChecked()) << "no CSV editor chosen";
    // rb13 stays disabled while yours1 has no text; the form here sets none.
    EXPECT_FALSE(w.rb13->isEnabled()) << "no editor of the user's";
    for (QToolButton* picture : {w.edmbtn, w.eddbtn, w.yours1btn, w.yours2btn}) {
        EXPECT_FALSE(picture->icon().isNull());
        EXPECT_TRUE(picture->text().isEmpty());
        EXPECT_FALSE(picture->autoRaise()) << "raised";
    }
    // The combo holds the fixture's one user and takes no Tab focus, which is why the tab-order
    // test leaves it out of the chain.
    EXPECT_EQ(w.ComboBox1->count(), 1);
    EXPECT_EQ(w.ComboBox1->currentText(), "Smith J");
    EXPECT_EQ(w.ComboBox1->width(), 205);
    EXPECT_FALSE(w.ComboBox1->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(w.edm->statusTip(), "Location of freeware makedoc, jconv95, velconv programs");
    EXPECT_EQ(w.yours2btn->statusTip(), "Choose your CSV file editor");
    // Hints travel only as status tips; no widget may carry a tooltip as well.
    for (QWidget* any : w.findChildren<QWidget*>()) EXPECT_TRUE(any->toolTip().isEmpty());
}

TEST_F(OptionsWindowTest, TheHintUnderTheMouseGoesToTheStatusBar) {
    TOptionsfrmWindow& w = Show();
    // A status-tip event is what a widget with a statusTip receives as the mouse enters it;
    // sending it by hand puts cbf's hint both on sb2 and in form.sb2, and an empty tip, as on
    // leaving, clears the bar.
    QStatusTipEvent tip(w.cbf->statusTip());
    QApplication::sendEvent(w.cbf, &tip);
    EXPECT_EQ(w.sb2->currentMessage().toStdString(), form.cbf.hint);
    EXPECT_EQ(form.sb2, form.cbf.hint);
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(w.cbf, &leave);
    EXPECT_TRUE(w.sb2->currentMessage().isEmpty());
}

// Starting from cbr, 24 Tab steps must visit the listed controls in order and end on cbr again, so
// the whole chain is checked as a closed cycle.
TEST_F(OptionsWindowTest, TheTabOrderRunsDownTheLeftGroupThenTheRight) {
    TOptionsfrmWindow& w = Show();
    QWidget* expected[] = {w.cbr2, w.cbr3, w.cbn,    w.cbs,  w.Warnbtn, w.edm,       w.edd,      w.rb11,
                           w.rb12, w.rb13, w.yours1, w.rb21, w.rb22,    w.rb23,      w.yours2,   w.cbe,
                           w.cbf,  w.cbf2, w.cbi,    w.cba,  w.OKbtn,   w.Cancelbtn, w.Aboutbtn, w.cbr};
    // Steps along the focus chain past widgets that take no Tab focus, as pressing Tab does.
    auto tabNext = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next;
    };
    QWidget* at = w.cbr;
    for (QWidget* next : expected) {
        EXPECT_EQ(tabNext(at), next) << at->objectName().toStdString() << " "
                                     << at->property("text").toString().toStdString();
        at = next;
    }
}

TEST_F(OptionsWindowTest, TypingTheUtilitiesFolderEnablesOkOnlyForOneThatExists) {
    TOptionsfrmWindow& w = Show();
    // tool is a prefix of the real folder and does not exist, so OK goes off; tools with or
    // without a trailing slash turns it on; a missing child of tools turns it off; an empty field
    // leaves OK on.
    struct Case {
        std::string typed;
        bool ok;
    } cases[] = {{dir.File("tool"), false},
                 {dir.File("tools"), true},
                 {dir.File("tools") + "/", true},
                 {dir.File("tools/x"), false},
                 {"", true}};
    for (const Case& c : cases) {
        // Cleared first so the field holds only this case's text, which form.edm.text must then
        // mirror exactly.
        w.edm->clear();
        QTest::keyClicks(w.edm, QString::fromStdString(c.typed));
        EXPECT_EQ(w.OKbtn->isEnabled(), c.ok) << c.typed;
        EXPECT_EQ(form.edm.text, c.typed);
    }
}

// Typing two spaces over the whole of yours1 leaves only blanks, which counts as no editor of the
// user's: rb13 is disabled and the choice falls back to rb11 in both the widget and the form.
TEST_F(OptionsWindowTest, ClearingYourEditorChecksInternal) {
    form.yours1.text = "/usr/bin/vi";
    form.rb13.checked = true;
    TOptionsfrmWindow& w = Show();
    EXPECT_TRUE(w.rb13->isEnabled() && w.rb13->isChecked());
    w.yours1->selectAll();
    QTest::keyClicks(w.yours1, QStringLiteral("  "));
    EXPECT_FALSE(w.rb13->isEnabled());
    EXPECT_TRUE(w.rb11->isChecked());
    EXPECT_TRUE(form.rb11.checked && !form.rb13.checked);

    // Clicking another radio button must also clear the old one in the form, not only on screen.
    w.rb12->click();
    EXPECT_TRUE(form.rb12.checked);
    EXPECT_FALSE(form.rb11.checked);
}

// Loading with cbf checked warns nothing, nor does the first click, which unchecks it; the next
// three clicks check, uncheck and check, so exactly two warnings appear.
TEST_F(OptionsWindowTest, CheckingTheIfoBoxOnScreenWarnsEachTime) {
    form.cbf.checked = true;
    TOptionsfrmWindow& w = Show();
    EXPECT_TRUE(dialogs.shown.empty()) << "filled checked: no warning";
    w.cbf->click();
    EXPECT_FALSE(form.cbf.checked);
    EXPECT_TRUE(dialogs.shown.empty());
    w.cbf->click();
    w.cbf->click();
    w.cbf->click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Warning");
    // A box in another group still reaches the form after the warnings.
    w.cbr3->click();
    EXPECT_TRUE(form.cbr3.checked);
}

// exec runs its own event loop; a zero-delay timer clicks the button once that loop is running, so
// exec returns the result the click gave, accepted for OK and rejected for Cancel.
TEST_F(OptionsWindowTest, OkAndCancelCloseWithTheirResults) {
    TOptionsfrmWindow& w = Show();
    w.hide();
    QTimer::singleShot(0, w.OKbtn, &QPushButton::click);
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    QTimer::singleShot(0, w.Cancelbtn, &QPushButton::click);
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

TEST_F(OptionsWindowTest, TheBrowseDialogTakesAnExistingFileOnlyWhenPickingAProgram) {
    WriteFile(dir.File("tools/vi"), "");
    QString tools = QString::fromStdString(dir.File("tools"));
    QString vi = QString::fromStdString(dir.File("tools/vi"));
    // Hands each selection to the form, whose answer depends on form.BrowseForFile: when picking a
    // program only an existing file turns OK on, when picking a folder the folder does.
    auto okEnabled = [this](const std::string& selection) {
        return form.BrowseDirectoryDlg1SelChanged(selection);
    };

    form.BrowseForFile = true;
    BrowseDirectoryDlg program({"Browse for TXT Editor", true, dir.File("tools/vi")}, okEnabled);
    EXPECT_EQ(program.windowTitle(), "Path");
    EXPECT_EQ(program.Selection(), dir.File("tools/vi")) << "it opens on the edit's text";
    EXPECT_TRUE(program.OKbtn->isEnabled());
    EXPECT_EQ(program.status->text(), vi);
    program.Select(tools);
    EXPECT_FALSE(program.OKbtn->isEnabled()) << "a folder is no program";
    EXPECT_EQ(program.status->text(), tools);
    program.Select(vi);
    EXPECT_TRUE(program.OKbtn->isEnabled());
    QTimer::singleShot(0, program.OKbtn, &QPushButton::click);
    EXPECT_EQ(program.exec(), QDialog::Accepted);
    EXPECT_EQ(program.Selection(), dir.File("tools/vi"));

    form.BrowseForFile = false;
    // Neither gone nor deeper exists, so the dialog climbs two levels and opens on tools, which
    // holds a folder and so keeps OK on.
    BrowseDirectoryDlg folder({"Browse for Directory", false, dir.File("tools/gone/deeper")}, okEnabled);
    EXPECT_EQ(folder.Selection(), dir.File("tools")) << "a path that is gone opens on what is left of it";
    EXPECT_TRUE(folder.OKbtn->isEnabled());
    QTimer::singleShot(0, folder.Cancelbtn, &QPushButton::click);
    EXPECT_EQ(folder.exec(), QDialog::Rejected);
}

// ProductName2 sits two pixels right and two down from ProductName with the same text, drawn as
// its shadow; the window size is checked exactly at 287x274.
TEST_F(OptionsWindowTest, TheAboutBoxShadowsTheProductName) {
    TAboutfrm about(fixture::BinFolder() + "/ferrovo");
    TAboutfrmWindow w(about);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "About");
    EXPECT_EQ(w.size(), QSize(287, 274));
    EXPECT_EQ(w.ProductName->text(), "Ferrovo");
    EXPECT_EQ(w.ProductName2->text(), "Ferrovo");
    EXPECT_EQ(w.ProductName2->pos(), w.ProductName->pos() + QPoint(2, 2));
    EXPECT_EQ(w.ProductName->font().pixelSize(), 24);
    EXPECT_TRUE(w.ProductName->font().bold());
    EXPECT_EQ(w.ProductVersion->text().toStdString(), std::string("Version ") + ProgramVersion());
    EXPECT_FALSE(w.ProductEmail->isVisible());
    EXPECT_FALSE(w.ProductAddress->isVisible()) << "no installed documents beside a build";
    EXPECT_FALSE(w.ProgramIcon->pixmap().isNull());
    EXPECT_TRUE(w.Okbtn->isDefault());
}

}  // namespace

namespace {

// Enter presses the answer the question names as its default.
TEST(WarningQuestion, EnterTakesTheDefaultAnswer) {
    RegistryEditorSettings settings;
    QtFrontEndDialogs dialogs(settings);
    for (auto answer : {FrontEndPrompts::Default::Yes, FrontEndPrompts::Default::No}) {
        // The timer fires inside the question's own event loop, so the active modal widget is the
        // question box, and Return presses whichever button it made the default.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // AskWarningYesNo returns true only for Yes, so the answer must equal whether the default
        // passed in was Yes.
        EXPECT_EQ(dialogs.AskWarningYesNo("Go on?", answer), answer == FrontEndPrompts::Default::Yes);
    }
}

}  // namespace

namespace {

// The "Open in Spreadsheet" group has its box beside the other groups' boxes, and the
// box and the group's registration follow each other.
TEST_F(OptionsWindowTest, TheSpreadsheetGroupHasItsOwnBox) {
    // Found by object name, so the child must be called cbs; it sits in GroupBox2 with the other
    // registry boxes, and a click clears the flag the form started with.
    form.cbs.checked = true;
    TOptionsfrmWindow& w = Show();
    ASSERT_EQ(w.findChild<QCheckBox*>("cbs"), w.cbs);
    EXPECT_EQ(w.cbs->parentWidget(), w.GroupBox2);
    EXPECT_EQ(w.cbs->text(), "Install \"Open in Spreadsheet\" menu");
    EXPECT_TRUE(w.cbs->isChecked());
    w.cbs->click();
    EXPECT_FALSE(form.cbs.checked);
}

}  // namespace
