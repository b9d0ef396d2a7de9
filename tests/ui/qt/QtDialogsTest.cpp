// The windowed dialogs: file filters in Qt's form, message boxes and the status line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "ui/qt/QtDialogs.h"

namespace {

// A filter in the "description|patterns|description|patterns" form, with the Qt filter text it
// should become.
struct FilterCase {
    const char* name;
    const char* filter;
    const char* expected;
};

TEST(QtFileFilterTest, PatternsMatchInAnyLetterCase) {
    const FilterCase cases[] = {
        {"Databases", "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*",
         "PDB Files (*.PDB) (*.[Pp][Dd][Bb]);;All Files (*.*) (*)"},
        {"CsvFiles", "CSV Files (*.CSV)|*.CSV|All Files (*.*)|*.*",
         "CSV Files (*.CSV) (*.[Cc][Ss][Vv]);;All Files (*.*) (*)"},
        {"SeveralPatterns", "Text (*.txt;*.csv)|*.txt;*.csv",
         "Text (*.txt;*.csv) (*.[Tt][Xx][Tt] *.[Cc][Ss][Vv])"},
    };
    // Each description|patterns pair becomes "description (patterns)", and the pairs are joined by
    // ";;". Each letter of an extension becomes a bracket of both cases, such as .[Pp][Dd][Bb].
    // Patterns separated by ';' become separated by spaces, and "*.*" becomes "*".
    for (const auto& c : cases) EXPECT_EQ(vel::QtFileFilter(c.filter), c.expected) << c.name;
}

// The icon and buttons asked for, the button the timer presses, the icon the box must show and the
// answer Message must return.
struct MessageCase {
    const char* name;
    vel::MessageIcon icon;
    vel::MessageButtons buttons;
    QMessageBox::StandardButton press;
    QMessageBox::Icon shownIcon;
    vel::MessageAnswer answer;
};

// The box is modal, so it is answered from a timer.
TEST(QtDialogsTest, MessageBoxesShowTheirCaptionIconAndButtons) {
    const MessageCase cases[] = {
        {"ErrorOk", vel::MessageIcon::Warning, vel::MessageButtons::OkCancel, QMessageBox::Ok,
         QMessageBox::Warning, vel::MessageAnswer::Ok},
        {"ErrorCancel", vel::MessageIcon::Warning, vel::MessageButtons::OkCancel, QMessageBox::Cancel,
         QMessageBox::Warning, vel::MessageAnswer::Cancel},
        {"QuestionNo", vel::MessageIcon::Question, vel::MessageButtons::YesNo, QMessageBox::No,
         QMessageBox::Question, vel::MessageAnswer::No},
        {"QuestionYes", vel::MessageIcon::Question, vel::MessageButtons::YesNo, QMessageBox::Yes,
         QMessageBox::Question, vel::MessageAnswer::Yes},
        {"ThreeWayCancel", vel::MessageIcon::Question, vel::MessageButtons::YesNoCancel, QMessageBox::Cancel,
         QMessageBox::Question, vel::MessageAnswer::Cancel},
        {"ThreeWayNo", vel::MessageIcon::Question, vel::MessageButtons::YesNoCancel, QMessageBox::No,
         QMessageBox::Question, vel::MessageAnswer::No},
        {"InformationOk", vel::MessageIcon::Information, vel::MessageButtons::Ok, QMessageBox::Ok,
         QMessageBox::Information, vel::MessageAnswer::Ok},
    };
    vel::QtDialogs dialogs;
    for (const auto& c : cases) {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The timer is started before Message because Message blocks in the box's own event loop;
        // the timer fires there. It reads the caption, text and icon before the click closes the
        // box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Pressing this standard button ends the box, and Message turns the button into its
            // MessageAnswer.
            box->button(c.press)->click();
        });
        // Every case uses the same text and caption, so only the icon, the buttons and the pressed
        // button vary.
        EXPECT_EQ(dialogs.Message("File:/a.csv Exists.  Overwrite?", "Question", c.icon, c.buttons), c.answer)
            << c.name;
        EXPECT_EQ(caption, "Question") << c.name;
        EXPECT_EQ(text, "File:/a.csv Exists.  Overwrite?") << c.name;
        EXPECT_EQ(icon, c.shownIcon) << c.name;
    }
}

TEST(QtDialogsTest, StatusTextsGoToTheStatusLine) {
    vel::QtDialogs dialogs;
    QStringList shown;
    // statusLine is swapped for a collector; ShowStatus hands each text over unchanged and in
    // order.
    dialogs.statusLine = [&](const QString& text) { shown << text; };
    dialogs.ShowStatus("Converting to .CSV...");
    dialogs.ShowStatus("Conversion Successful!");
    EXPECT_EQ(shown, (QStringList{"Converting to .CSV...", "Conversion Successful!"}));
}

}  // namespace
