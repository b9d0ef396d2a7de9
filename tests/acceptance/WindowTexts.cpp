// Ferrovo's windows on a real display under a window manager, at the scale the
// environment asks for: every text a window shows fits the control that shows it,
// inside the window, without controls covering one another.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <map>

#include "acceptance/WindowTextsCheck.h"
#include "ferrovo/editor/qt/TEditfrmWindow.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/qt/main/TMainfrmWindow.h"
#include "ferrovo/qt/options/TOptionsfrmWindow.h"

using namespace vel;
using namespace vel::ferrovo;

namespace {

// Each Show builds a fresh dialog as a program start would, so every set-up is measured as the
// user first sees it.
class ConversionDialogTexts : public FrontEndTest {
protected:
    // Assigning to `window` destroys the previous dialog; Start then decides from the arguments
    // and the stored settings what the dialog shows.
    TMainfrmWindow& Show(const std::vector<std::string>& args) {
        window = std::make_unique<TMainfrmWindow>(registry, dialogs.Roles(), messages, failures,
                                                  fixture::BinFolder() + "/ferrovo");
        EXPECT_TRUE(window->Logic().FormCreate());
        window->Logic().Start(args);
        // The dialog shows itself once its start has run in the message loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Lets layout settle after exposure before texts are measured.
        QTest::qWait(50);
        return *window;
    }
    std::unique_ptr<TMainfrmWindow> window;
};

// The set-ups show between them every caption the dialog has.
TEST_F(ConversionDialogTexts, EveryTextOfEverySetUpIsWhole) {
    RegisterOwnInstaller();
    WriteFile(dir.File("notes.txt"), "a\r\n");
    WriteFile(dir.File("price list.csv"), "a\r\n");
    // Three database files, each with a different header, so each set-up that reads a database has
    // an input of its own.
    WriteFile(dir.File("doc.pdb"), fixture::Header("TEXtREAd"));
    WriteFile(dir.File("jfile.pdb"), fixture::Header("JbDbJBas"));
    WriteFile(dir.File("velmora.pdb"), fixture::Header("PmDBPmDB"));
    // `lastDbType` and `editor` are written to the settings before each window is made; `name`
    // labels the trace of any failure.
    struct SetUp {
        const char* name;
        std::vector<std::string> args;
        const char* lastDbType;
        const char* editor;
    } setUps[] = {
        {"Make Doc", {dir.File("notes.txt")}, "0", "2"},
        {"Make DB, JFile", {"/D", dir.File("price list.csv")}, "0", "1"},
        {"Make DB, Velmora", {"/D", dir.File("price list.csv")}, "1", "0"},
        {"Make Text", {dir.File("doc.pdb")}, "0", "1"},
        {"Make CSV, JFile", {"/D", dir.File("jfile.pdb")}, "0", "2"},
        {"Make CSV, Velmora", {"/D", dir.File("velmora.pdb")}, "0", "1"},
    };
    for (const SetUp& s : setUps) {
        SCOPED_TRACE(s.name);
        // The settings go in before Show, so the new dialog starts with them; both editor settings
        // get the same value.
        Setting("LastDBType", s.lastDbType);
        Setting("EditMeType", s.editor);
        Setting("EditMeType2", s.editor);
        Setting("IFODef", "1");
        TMainfrmWindow& w = Show(s.args);
        // An empty list means no text cut and no overlap; on failure gtest prints the findings.
        EXPECT_EQ(CutTexts(w), std::vector<std::string>{});
        EXPECT_EQ(Overlaps(w), std::vector<std::string>{});
        // Cancel closes this dialog before the next set-up replaces it.
        w.Cancelbtn->click();
    }
}

// Ignores user-data errors; the options form needs some UserDataUi and the test reports nothing
// through it.
class NoUserDataUi : public UserDataUi {
public:
    void ShowUserDataError(const std::string&, const std::string&) override {}
};

class OptionsWindowTexts : public FrontEndTest {
protected:
    NoUserDataUi userDataUi;
};

TEST_F(OptionsWindowTexts, EveryTextIsWhole) {
    // Both captions are measured: a first-use form differs here only in its caption.
    for (bool firstUse : {true, false}) {
        SCOPED_TRACE(firstUse ? "first use" : "options");
        TOptionsfrm form{
            OptionsParts{registry, userDataUi, dialogs.Roles(), messages, fixture::BinFolder() + "/ferrovo"}};
        if (firstUse) form.Caption = TOptionsfrm::kFirstUseCaption;
        TOptionsfrmWindow w(form);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        EXPECT_EQ(CutTexts(w), std::vector<std::string>{});
        EXPECT_EQ(Overlaps(w), std::vector<std::string>{});
    }
}

// Editor settings held in a map: the editor starts with nothing stored, a name never written reads
// as nullopt, and writes stay in memory.
class MemorySettings : public EditorSettings {
    std::map<std::string, std::string> values_;

public:
    std::optional<std::string> ReadText(const std::string& name) const override {
        auto found = values_.find(name);
        return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void WriteText(const std::string& name, const std::string& value) override { values_[name] = value; }
};

// The panels left to right, as they stand in the status bar.
std::vector<QLabel*> Panels(QStatusBar& bar) {
    // Hidden labels are dropped; sorting by x makes index 0 the leftmost panel, whatever order
    // findChildren returns.
    std::vector<QLabel*> panels;
    for (QLabel* label : bar.findChildren<QLabel*>())
        if (label->isVisible()) panels.push_back(label);
    std::sort(panels.begin(), panels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    return panels;
}

TEST(EditorStatusBar, EveryPanelTextIsWhole) {
    TempDir dir;
    WriteFile(dir.File("notes.txt"), "a\r\n");
    MemorySettings settings;
    TEditfrmWindow w(settings);
    ASSERT_TRUE(w.Open(dir.File("notes.txt")));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    std::vector<QLabel*> panels = Panels(*w.sb);
    // The four text sets below need four panels.
    ASSERT_GE(panels.size(), 4u);
    // What each of the first four panels shows at most: the caret or the selection, the
    // modified mark, word wrap or the replace notice, the soft tabs.
    const std::vector<std::vector<const char*>> texts = {{"99999:9999", "{2000000}"},
                                                         {"Modified"},
                                                         {"Word wrap", "Press ESC to stop replacing..."},
                                                         {"Soft tabs:8"}};
    // Each panel shows each of its widest texts in turn and the whole window is checked after
    // each; qWait(0) handles pending events so the new text is laid out first.
    for (std::size_t panel = 0; panel < texts.size(); ++panel)
        for (const char* text : texts[panel]) {
            panels[panel]->setText(QString::fromUtf8(text));
            QTest::qWait(0);
            EXPECT_EQ(CutTexts(w), std::vector<std::string>{}) << "panel " << panel;
        }
}

}  // namespace
