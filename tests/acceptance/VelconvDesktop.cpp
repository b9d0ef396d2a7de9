// velconv's main window on a real display: the pointer moved by the display server,
// the click made with xdotool, what the window then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <sstream>

#include "support/TestEnvironment.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/view/ViewPage.h"
#include "velconv/qt/main/TMainFormWindow.h"
#include "velconv/qt/view/DatabaseViewTable.h"
#include "velconv/qt/view/ViewPageWidget.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

using namespace vel;

namespace {

// Checks, then waits 20 ms in QTest::qWait, which keeps events running so the window can change
// between checks; false once `milliseconds` have passed with the condition unmet.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

// Everything of the status bar a person can read: its message, or its visible labels.
QString ShownStatus(QMainWindow& window) {
    // Adds each visible label's text after a "|"; a label whose visible region is empty, being
    // covered or clipped, adds nothing, so unseen text never counts.
    QString shown = window.statusBar()->currentMessage();
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && !label->visibleRegion().isEmpty()) shown += "|" + label->text();
    return shown;
}

// The scroll bar as the display shows it is the scroll bar as it stands now (no stale picture).
bool ShownAsItStands(QMainWindow& window, QScrollBar& bar) {
    // The 200 ms wait lets pending paints reach the display. A hidden bar passes. The screen's
    // pixels at the bar's place in the window are compared with a fresh render of it, both in
    // RGB32 so format alone never differs.
    QTest::qWait(200);
    if (!bar.isVisible()) return true;
    QPoint at = bar.mapTo(&window, QPoint(0, 0));
    QImage onScreen =
        window.screen()->grabWindow(window.winId(), at.x(), at.y(), bar.width(), bar.height()).toImage();
    QImage rendered = bar.grab().toImage();
    return onScreen.convertToFormat(QImage::Format_RGB32) == rendered.convertToFormat(QImage::Format_RGB32);
}

class VelconvDesktop : public testing::Test {
protected:
    // No arguments, so no database opens; the window must be exposed before any pointer or screen
    // check.
    void Start() {
        form.FormCreate({});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Clearing first makes the field's text exactly `text`, which keyClicks types key by key as a
    // user would.
    void Type(const char* field, const std::string& text) {
        auto* edit = form.findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // The enum value serves as the tab index, so Page must list pages in tab order.
    void ShowPage(Page page) { form.PageControl()->setCurrentIndex(static_cast<int>(page)); }
    // Builds a database from CSV text with the window's own conversion page.
    std::string Database(const std::string& name, const std::string& csv) {
        // The status is checked straight after the click, so the conversion must finish within it.
        // For example, "wide" writes wide.csv, converts it and returns the path of wide.pdb.
        WriteFile(dir.File(name + ".csv"), csv);
        ShowPage(Page::ToPDB);
        Type("CSVFileName2", dir.File(name + ".csv"));
        Type("PDBFileName2", dir.File(name + ".pdb"));
        form.findChild<QPushButton*>("ToPDBButton")->click();
        EXPECT_EQ(form.StatusText(), "Conversion Successful!") << name;
        return dir.File(name + ".pdb");
    }
    // The 50 ms wait after View lets the loaded table be laid out before checks.
    void View(const std::string& database) {
        ShowPage(Page::ViewPDB);
        auto* widget = form.findChild<ViewPageWidget*>();
        widget->PDBNameField()->clear();
        QTest::keyClicks(widget->PDBNameField(), QString::fromStdString(database));
        widget->ViewPDBButton()->click();
        QTest::qWait(50);
    }

    // Members are built in this order, and logic, viewPage and form each take members declared
    // above them, so the order must stay.
    TempDir dir;
    ScriptedDialogs dialogs;
    FakeUsers users{{"Ann"}};
    std::ostringstream echo;
    TMainForm logic{dialogs, users, dir.File("VX.INI"), echo};
    ViewPage viewPage{logic, dialogs};
    TMainFormWindow form{logic, viewPage};
};

TEST_F(VelconvDesktop, TheResultShowsWhileThePointerStaysOnTheConvertButton) {
    Start();
    WriteFile(dir.File("people.csv"), "Name,Age\r\nAnn,5\r\n");
    ShowPage(Page::ToPDB);
    Type("CSVFileName2", dir.File("people.csv"));
    auto* button = form.findChild<QPushButton*>("ToPDBButton");
    // The display server moves the pointer; the wait confirms the widget under it is the button.
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    ASSERT_TRUE(WaitFor([&] { return QApplication::widgetAt(QCursor::pos()) == button; }))
        << "the pointer is on it";
    // Up to a second for a hover hint to take the status bar; its result is ignored, as there may
    // be none.
    WaitFor([&] { return !form.statusBar()->currentMessage().isEmpty(); }, 1000);  // its hint, if any

    // xdotool clicks where the pointer stands, through the display's real input path.
    ASSERT_EQ(QProcess::execute("xdotool", {"click", "1"}), 0);
    ASSERT_TRUE(WaitFor([&] { return form.StatusText() == "Conversion Successful!"; }))
        << form.StatusText().toStdString();
    QTest::qWait(100);
    EXPECT_EQ(QApplication::widgetAt(QCursor::pos()), button) << "the pointer stays";
    // ShownStatus counts only visible text, so a result hidden behind the hint fails.
    EXPECT_TRUE(ShownStatus(form).contains("Conversion Successful!")) << ShownStatus(form).toStdString();
}

TEST_F(VelconvDesktop, EveryLoadOfTheViewStartsAtTheFirstColumn) {
    Start();
    std::string header, row;
    // Twenty columns make the row wider than the window, so the bar's maximum exceeds zero.
    for (int c = 1; c <= 20; ++c) {
        header += (c > 1 ? "," : "") + std::string("Column ") + std::to_string(c);
        row += (c > 1 ? "," : "") + std::string("value ") + std::to_string(c);
    }
    const std::string wide = Database("wide", header + "\r\n" + row + "\r\n");
    const std::string narrow = Database("narrow", "A,B\r\n1,2\r\n");
    DatabaseViewTable& table = *form.findChild<ViewPageWidget*>()->StringGrid1();
    QScrollBar& across = *table.horizontalScrollBar();
    auto firstShown = [&] {
        for (int c = 0; c < table.model()->columnCount(); ++c)
            if (!table.isColumnHidden(c)) return c;
        return -1;
    };

    View(wide);
    ASSERT_GT(across.maximum(), 0) << "the wide database is wider than the window";
    EXPECT_EQ(across.value(), across.minimum()) << "a fresh view stands at the left";
    EXPECT_TRUE(ShownAsItStands(form, across)) << "the scroll bar on the screen is the one that stands";
    EXPECT_GE(table.columnViewportPosition(firstShown()), 0);
    table.setFocus();
    // Moving to the end scrolls away from the left, giving the next load something to reset.
    QTest::keyClick(&table, Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_GT(across.value(), across.minimum()) << "Ctrl+End goes to the last column";

    View(narrow);
    EXPECT_EQ(across.value(), across.minimum()) << "the next load starts at the left again";
    EXPECT_TRUE(ShownAsItStands(form, across)) << "the scroll bar on the screen is the one that stands";
    // Each shown column must start inside the viewport and end within the scrollable width,
    // viewport plus the bar's maximum.
    for (int c = 0; c < table.model()->columnCount(); ++c) {
        if (table.isColumnHidden(c)) continue;
        int left = table.columnViewportPosition(c);
        EXPECT_TRUE(left >= 0 && left + table.columnWidth(c) <= table.viewport()->width() + across.maximum())
            << "column " << c << " can be reached";
        EXPECT_GE(left, 0) << "column " << c << " is in view";
    }
}

// A database named on the command line is shown on the View page as the window opens.
TEST_F(VelconvDesktop, ADatabaseOpenedFromTheCommandLineShowsItsFirstColumn) {
    std::string header, row;
    for (int c = 1; c <= 20; ++c) {
        header += (c > 1 ? "," : "") + std::string("Column ") + std::to_string(c);
        row += (c > 1 ? "," : "") + std::string("value ") + std::to_string(c);
    }
    Start();
    const std::string wide = Database("wide", header + "\r\n" + row + "\r\n");
    // A second window with its own settings file receives the database in its FormCreate
    // arguments, as from a command line.
    TMainForm secondLogic{dialogs, users, dir.File("VX2.INI"), echo};
    ViewPage secondPage{secondLogic, dialogs};
    TMainFormWindow second{secondLogic, secondPage};
    second.FormCreate({wide});
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // Lets the view loaded at creation be laid out first.
    QTest::qWait(100);
    DatabaseViewTable& table = *second.findChild<ViewPageWidget*>()->StringGrid1();
    QScrollBar& across = *table.horizontalScrollBar();
    ASSERT_GT(across.maximum(), 0);
    EXPECT_EQ(across.value(), across.minimum()) << "the view stands at the left, and so does its scroll bar";
    EXPECT_TRUE(ShownAsItStands(second, across)) << "the scroll bar on the screen is the one that stands";
}

}  // namespace
