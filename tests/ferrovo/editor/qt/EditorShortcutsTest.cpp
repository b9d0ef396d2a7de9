// Every shortcut of the editor's menus, pressed on the window, does its command once;
// Shift+Tab takes a level of indent off.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <map>

#include "ferrovo/editor/EditorFakes.h"
#include "ferrovo/editor/qt/TEditfrmWindow.h"
#include "ferrovo/editor/qt/TSRichEdit.h"
#include "support/TestEnvironment.h"

namespace {

using vel::TEditfrmWindow;

// Every action reachable from the menu bar, submenus included.
QList<QAction*> MenuActions(const QMenuBar& bar) {
    // Walks the menu tree depth-first. An action that owns a submenu is descended into instead of
    // being collected, and separators are dropped, so only commands are returned.
    QList<QAction*> found;
    // Held in a std::function so the lambda can call itself through the captured reference.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu())
                walk(action->menu()->actions());
            else if (!action->isSeparator())
                found << action;
        }
    };
    walk(bar.actions());
    return found;
}

// The combinations the keyboard mapping of X11 and Wayland offers Qt's shortcuts for
// one press on a US keyboard: the press with the key's unshifted symbol, and with
// Shift held also the shifted symbol without Shift (Ctrl+Shift+1 is also Ctrl+!).
QList<QKeyCombination> OfferedFor(QKeyCombination press) {
    // Pairs a US-keyboard key with the symbol it types under Shift. A key missing from the map
    // gets no second combination.
    static const std::map<Qt::Key, Qt::Key> shifted = {{Qt::Key_1, Qt::Key_Exclam},
                                                       {Qt::Key_2, Qt::Key_At},
                                                       {Qt::Key_3, Qt::Key_NumberSign},
                                                       {Qt::Key_Equal, Qt::Key_Plus},
                                                       {Qt::Key_Minus, Qt::Key_Underscore},
                                                       {Qt::Key_Apostrophe, Qt::Key_QuoteDbl},
                                                       {Qt::Key_BracketLeft, Qt::Key_BraceLeft},
                                                       {Qt::Key_BracketRight, Qt::Key_BraceRight}};
    // The press itself is always offered. Ctrl+Shift+1 yields Ctrl+Shift+1 and Ctrl+! (Shift
    // dropped), while Ctrl+1 or Ctrl+Shift+F yields only itself.
    QList<QKeyCombination> offered{press};
    auto symbol = shifted.find(press.key());
    if (press.keyboardModifiers().testFlag(Qt::ShiftModifier) && symbol != shifted.end())
        offered << QKeyCombination(press.keyboardModifiers() & ~Qt::ShiftModifier, symbol->second);
    return offered;
}

// Each test opens a three-line file in a shown, active window with focus in the text box, and
// counts in fired every menu command that gets triggered.
class EditorShortcutsTest : public testing::Test {
public:
    void SetUp() override {
        WriteFile(File(), "beta line\r\n  alpha\r\ngamma\r\n");
        ASSERT_TRUE(window.Open(File()));
        window.show();
        window.activateWindow();
        // Qt delivers window shortcuts only to the active window, so setup stops here if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.re->setFocus();
        // Each action's triggered signal bumps its own count, and the tests clear fired before
        // every press.
        for (QAction* action : MenuActions(*window.MainMenu1))
            QObject::connect(action, &QAction::triggered, [this, action] { ++fired[action]; });
    }
    std::string File() const { return dir.File("edit.txt"); }
    QString Text() const { return window.re->toPlainText(); }

    // Members are built in declaration order, so the settings, dialogs and find state exist before
    // window, which is given them.
    TempDir dir;
    vel::RegistryEditorSettings settings{dir.File("registry.reg")};
    ScriptedEditorDialogs dialogs;
    vel::FindState find;
    TEditfrmWindow window{settings, &dialogs, find};
    std::map<QAction*, int> fired;
};

TEST_F(EditorShortcutsTest, EveryShortcutIsOnePressThatOnlyOneItemClaims) {
    const QList<QAction*> actions = MenuActions(*window.MainMenu1);
    for (QAction* action : actions) {
        const QList<QKeySequence> sequences = action->shortcuts();
        if (sequences.isEmpty()) continue;
        EXPECT_EQ(sequences.size(), 1) << action->text().toStdString();
        // Only the first key of the one sequence is checked, both as pressed and in any
        // shifted-symbol form the keyboard may also offer.
        for (QKeyCombination offered : OfferedFor(sequences.first()[0])) {
            int claims = 0;
            // Counts every item, this one included, whose shortcut starts with the offered
            // combination. The press must be claimed exactly once and a shifted-symbol form by no
            // item, since Ctrl+! on another item would also answer Ctrl+Shift+1.
            for (QAction* other : actions)
                for (const QKeySequence& sequence : other->shortcuts())
                    claims += sequence[0] == offered ? 1 : 0;
            // Another item may claim the shifted symbol only when the press itself is claimed.
            if (offered == sequences.first()[0])
                EXPECT_EQ(claims, 1) << action->text().toStdString();
            else
                EXPECT_EQ(claims, 0) << action->text().toStdString() << " is also "
                                     << QKeySequence(offered).toString().toStdString();
        }
    }
}

// One table entry: a label for the trace, the keys to press, an optional setup step and the check
// afterwards.
struct Row {
    const char* name;
    QKeyCombination keys;
    std::function<void(EditorShortcutsTest&)> before;
    std::function<void(EditorShortcutsTest&)> check;
};

TEST_F(EditorShortcutsTest, EachShortcutDoesItsCommandOnce) {
    // Built from the current locale's short date format, so the expected text follows the
    // machine's locale.
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Bookmark lines and columns are 0-based. In the reset text "beta line\n  alpha\ngamma\n",
    // lines start at offsets 0, 10 and 18.
    const Row rows[] = {
        {"Ctrl+Shift+1 sets bookmark 1", Qt::CTRL | Qt::SHIFT | Qt::Key_1,
         [](auto& t) { t.window.re->GoToLineCol(1, 3); },
         [](auto& t) {
             EXPECT_EQ(t.window.re->bookmarks.lines[0], 1);
             EXPECT_EQ(t.window.re->bookmarks.columns[0], 3);
         }},
        {"Ctrl+Shift+2 sets bookmark 2", Qt::CTRL | Qt::SHIFT | Qt::Key_2,
         [](auto& t) { t.window.re->GoToLineCol(2, 1); },
         [](auto& t) { EXPECT_EQ(t.window.re->bookmarks.lines[1], 2); }},
        {"Ctrl+Shift+3 sets bookmark 3", Qt::CTRL | Qt::SHIFT | Qt::Key_3,
         [](auto& t) { t.window.re->GoToLineCol(0, 4); },
         [](auto& t) { EXPECT_EQ(t.window.re->bookmarks.columns[2], 4); }},
        {"Ctrl+1 goes to bookmark 1", Qt::CTRL | Qt::Key_1,
         [](auto& t) {
             t.window.re->bookmarks.lines[0] = 2;
             t.window.re->bookmarks.columns[0] = 2;
         },
         [](auto& t) { EXPECT_EQ(t.window.re->SelStart(), 20); }},
        {"Ctrl+2 goes to bookmark 2", Qt::CTRL | Qt::Key_2,
         [](auto& t) {
             t.window.re->bookmarks.lines[1] = 1;
             t.window.re->bookmarks.columns[1] = 0;
         },
         [](auto& t) { EXPECT_EQ(t.window.re->SelStart(), 10); }},
        {"Ctrl+3 goes to bookmark 3", Qt::CTRL | Qt::Key_3,
         [](auto& t) {
             t.window.re->bookmarks.lines[2] = 0;
             t.window.re->bookmarks.columns[2] = 5;
         },
         [](auto& t) { EXPECT_EQ(t.window.re->SelStart(), 5); }},
        {"Ctrl+= upper-cases the line", Qt::CTRL | Qt::Key_Equal, [](auto& t) { t.window.re->Select(0, 0); },
         [](auto& t) { EXPECT_TRUE(t.Text().startsWith("BETA LINE\n  alpha")); }},
        {"Ctrl+- lower-cases the line", Qt::CTRL | Qt::Key_Minus,
         [](auto& t) { t.window.re->SetText("ABC DEF\nX"); },
         [](auto& t) { EXPECT_EQ(t.Text(), "abc def\nX"); }},
        {"Ctrl+' word-cases the line", Qt::CTRL | Qt::Key_Apostrophe,
         [](auto& t) { t.window.re->SetText("abc def"); }, [](auto& t) { EXPECT_EQ(t.Text(), "Abc Def"); }},
        {"Ctrl+D inserts the date", Qt::CTRL | Qt::Key_D, [](auto& t) { t.window.re->SetText("x"); },
         [date](auto& t) { EXPECT_EQ(t.Text(), date + "x"); }},
        {"Ctrl+T trims", Qt::CTRL | Qt::Key_T, [](auto& t) { t.window.re->SetText("  a  \n b "); },
         [](auto& t) { EXPECT_EQ(t.Text(), "a\nb"); }},
        {"Ctrl+O sorts", Qt::CTRL | Qt::Key_O,
         [](auto& t) {
             t.window.re->SetText("b\nc\na");
             // The queued Yes answers the question the sort asks; with no answer queued, a Yes/No
             // box gets No.
             t.dialogs.answers = {vel::MessageAnswer::Yes};
         },
         [](auto& t) { EXPECT_EQ(t.Text(), "a\nb\nc"); }},
        {"Ctrl+F asks what to find", Qt::CTRL | Qt::Key_F, nullptr,
         [](auto& t) { EXPECT_EQ(t.dialogs.formsShown, std::vector{vel::FindJob::fmFind}); }},
        {"F3 finds the next", Qt::Key_F3, [](auto& t) { t.find.FindText = "ALPHA"; },
         [](auto& t) { EXPECT_EQ(t.window.re->SelStart(), 12); }},
        {"Ctrl+R asks what to replace", Qt::CTRL | Qt::Key_R, nullptr,
         [](auto& t) { EXPECT_EQ(t.dialogs.formsShown, std::vector{vel::FindJob::fmReplace}); }},
        {"Ctrl+[ shrinks the font", Qt::CTRL | Qt::Key_BracketLeft,
         [](auto& t) { t.window.Editor().FontSize = 10; },
         [](auto& t) { EXPECT_EQ(t.window.re->font().pointSize(), 9); }},
        {"Ctrl+] grows the font", Qt::CTRL | Qt::Key_BracketRight,
         [](auto& t) { t.window.Editor().FontSize = 10; },
         [](auto& t) { EXPECT_EQ(t.window.re->font().pointSize(), 11); }},
        {"F9 toggles the fixed font", Qt::Key_F9, nullptr,
         [](auto& t) { EXPECT_TRUE(t.window.Editor().FontFixed); }},
        {"Ctrl+W toggles word wrap", Qt::CTRL | Qt::Key_W, [](auto& t) { t.window.re->SetWordWrap(true); },
         [](auto& t) { EXPECT_FALSE(t.window.re->WordWrap()); }},
        {"Ctrl+A selects all", Qt::CTRL | Qt::Key_A, nullptr,
         [](auto& t) { EXPECT_EQ(t.window.re->SelLength(), t.window.re->Length()); }},
        {"Ctrl+C copies", Qt::CTRL | Qt::Key_C, [](auto& t) { t.window.re->Select(0, 4); },
         [](auto&) { EXPECT_EQ(QApplication::clipboard()->text(), "beta"); }},
        {"Ctrl+X cuts", Qt::CTRL | Qt::Key_X, [](auto& t) { t.window.re->Select(0, 5); },
         [](auto& t) { EXPECT_TRUE(t.Text().startsWith("line\n")); }},
        {"Ctrl+V pastes once", Qt::CTRL | Qt::Key_V,
         [](auto& t) {
             // The clipboard was left holding "beta" by the copy row, so the paste text is set
             // here and exactly one P is expected.
             QApplication::clipboard()->setText("P");
             t.window.re->Select(0, 0);
         },
         [](auto& t) { EXPECT_TRUE(t.Text().startsWith("Pbeta")); }},
        {"Ctrl+Z undoes", Qt::CTRL | Qt::Key_Z,
         [](auto& t) {
             t.window.re->Select(0, 0);
             // For the text to start with "beta" again, one Ctrl+Z must take both typed letters
             // away.
             QTest::keyClicks(t.window.re, "xy");
         },
         [](auto& t) { EXPECT_TRUE(t.Text().startsWith("beta")); }},
        {"Ctrl+S saves", Qt::CTRL | Qt::Key_S,
         [](auto& t) {
             t.window.re->Select(0, 0);
             // Typing makes the text differ from the file, so the saved bytes show that the save
             // happened.
             QTest::keyClicks(t.window.re, "S");
         },
         [](auto& t) {
             EXPECT_EQ(ReadFile(t.File()).substr(0, 5), "Sbeta");
             EXPECT_TRUE(t.window.SourceSaved());
         }},
        {"Shift+Tab unindents the line", Qt::SHIFT | Qt::Key_Backtab,
         [](auto& t) {
             t.window.re->SetText("ab\n      cd");
             // Offset 9 is just after the six leading spaces of the second line, which starts at
             // 3. The press must leave four spaces.
             t.window.re->Select(9, 0);
         },
         [](auto& t) { EXPECT_EQ(t.Text(), "ab\n    cd"); }},
        {"Alt+X exits", Qt::ALT | Qt::Key_X, nullptr, [](auto& t) { EXPECT_FALSE(t.window.isVisible()); }},
    };
    // Every row starts from the same text and caret, with the form and trigger records cleared, so
    // one row's effects can't pass for another's. The exit row comes last, and nothing here shows
    // the window again.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window.re->SetText("beta line\n  alpha\ngamma\n");
        window.re->Select(0, 0);
        dialogs.formsShown.clear();
        fired.clear();
        if (row.before) row.before(*this);
        // The key goes to the text box. For Shift+Tab, Qt's key is Backtab with Shift held, as a
        // keyboard sends it.
        QTest::keyClick(window.re, row.keys.key(), row.keys.keyboardModifiers());
        row.check(*this);
        int commands = 0;
        // No item may fire twice and at most one item may fire in all. Zero is accepted, so a key
        // handled without a menu item passes on its check alone.
        for (const auto& [action, count] : fired) {
            EXPECT_LE(count, 1) << action->text().toStdString();
            commands += count;
        }
        EXPECT_LE(commands, 1);
    }
}

}  // namespace
