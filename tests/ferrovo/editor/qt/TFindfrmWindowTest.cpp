/*
 * Drives the TFindfrmWindow input dialog with Qt key and mouse events to check how each FindJob
 * shapes it. The title prompt limits the length and cannot be cancelled, Escape and the close box
 * differ, the replace row changes the height, and the stored position is honoured only by some
 * jobs. Each test builds a TFindfrm from the fixture's shared FindState through Form. It then
 * reads the dialog's answers back from that same state and from the settings file.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ferrovo/editor/qt/TFindfrmWindow.h"
#include "support/TestEnvironment.h"

namespace {

using vel::FindJob;
using vel::FindState;
using vel::TFindfrm;
using vel::TFindfrmWindow;

class FindFormTest : public testing::Test {
protected:
    // Sets the job on the shared state before the form is built, so the form sees the mode; the
    // tests later read the dialog's answers from this same state.
    TFindfrm Form(FindJob job) {
        state.FindMode = job;
        return TFindfrm(state);
    }
    TempDir dir;
    // Settings live in a file in the temporary folder, so a position written by one window is read
    // by the next window in the same test.
    vel::RegistryEditorSettings settings{dir.File("registry.reg")};
    FindState state;
};

TEST_F(FindFormTest, TitlePromptTakes1To31CharactersAndCannotBeCancelled) {
    state.InputValue = "";
    TFindfrm form = Form(FindJob::fmTitle);
    TFindfrmWindow window(form, settings);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Pilot File Title");
    EXPECT_EQ(window.Label1->text(), "&Title (1..31 chars)");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.Cancelbtn->isEnabled());
    EXPECT_FALSE(window.OKbtn->isEnabled());
    // Thirty-one characters is the top of the 1..31 range, so OK becomes enabled.
    QTest::keyClicks(window.Find1, QString(31, 'T'));
    EXPECT_TRUE(window.OKbtn->isEnabled());
    // One more character makes 32, which disables OK again.
    QTest::keyClicks(window.Find1, "U");
    EXPECT_FALSE(window.OKbtn->isEnabled());
    // Neither Escape nor close() dismisses the title prompt, so the window is still visible
    // afterwards.
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    EXPECT_TRUE(window.isVisible());
    // Removing the extra character brings the text back to 31, so OK accepts and the title lands
    // in InputValue.
    QTest::keyClick(window.Find1, Qt::Key_Backspace);
    QTest::mouseClick(window.OKbtn, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(state.InputValue, QString(31, 'T'));
}

TEST_F(FindFormTest, EscapeIsCancelAndClearsTheSearchTheCloseBoxKeepsIt) {
    state.FindText = "needle";
    TFindfrm escaped = Form(FindJob::fmFind);
    TFindfrmWindow first(escaped, settings);
    first.show();
    EXPECT_EQ(first.Find1->text(), "needle");
    // Escape rejects the dialog and empties FindText, while close() in the second half hides the
    // window but leaves FindText as it was.
    QTest::keyClick(first.Find1, Qt::Key_Escape);
    EXPECT_EQ(first.result(), QDialog::Rejected);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(state.FindText, "");

    state.FindText = "needle";
    TFindfrm closed = Form(FindJob::fmFind);
    TFindfrmWindow second(closed, settings);
    second.show();
    second.close();
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(state.FindText, "needle");
}

TEST_F(FindFormTest, ReplaceShowsItsRowOtherJobsAreShorter) {
    TFindfrm replace = Form(FindJob::fmReplace);
    TFindfrmWindow replaceWindow(replace, settings);
    replaceWindow.show();
    EXPECT_TRUE(replaceWindow.Rep1->isVisible());
    // The replace form is 133 pixels tall; without the replace row the tab-size form is 89, 44
    // less, with OK moved up to y 54.
    EXPECT_EQ(replaceWindow.height(), 133);
    QTest::keyClicks(replaceWindow.Find1, "a");
    // keyClicks types a backslash and an n, which come back unchanged in ReplaceText.
    QTest::keyClicks(replaceWindow.Rep1, "\\n");
    // Return in the find field accepts the dialog just as OK does.
    QTest::keyClick(replaceWindow.Find1, Qt::Key_Return);
    EXPECT_EQ(replaceWindow.result(), QDialog::Accepted);
    EXPECT_EQ(state.FindText, "a");
    EXPECT_EQ(state.ReplaceText, "\\n");

    TFindfrm tabSize = Form(FindJob::fmTabSize);
    TFindfrmWindow tabWindow(tabSize, settings);
    tabWindow.show();
    EXPECT_FALSE(tabWindow.Rep1->isVisible());
    EXPECT_EQ(tabWindow.height(), 89);
    EXPECT_EQ(tabWindow.OKbtn->y(), 54);
}

TEST_F(FindFormTest, EveryPromptRemembersItsPlaceOnlyValuePromptsUseIt) {
    // The prompt reads its x and y from the first two fields and writes zeros in the last two.
    settings.WriteText("Findfrm Position", "40,50,0,0");
    TFindfrm tabSize = Form(FindJob::fmTabSize);
    TFindfrmWindow tabWindow(tabSize, settings);
    tabWindow.show();
    EXPECT_EQ(tabWindow.pos(), QPoint(40, 50));
    tabWindow.move(60, 70);
    // Rejecting also stores the moved position, so the value changes from 40,50 to 60,70.
    tabWindow.reject();
    EXPECT_EQ(settings.ReadText("Findfrm Position").value_or("").substr(0), "60,70,0,0");

    TFindfrm find = Form(FindJob::fmFind);
    TFindfrmWindow findWindow(find, settings);
    findWindow.show();
    // A find job ignores the stored 60,70 and opens at 252,135.
    EXPECT_EQ(findWindow.pos(), QPoint(252, 135));
}

}  // namespace
