// The password prompt's widgets: a masked edit of at most 19 characters, cleared at
// every showing, and OK, Cancel and the close box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "velconv/qt/QtConverterDialogs.h"
#include "velconv/qt/password/TPasswordFormWindow.h"

namespace {

// Sends each character as its own key event that carries only its text, so characters such as "é"
// and "€" reach the edit even without a matching Qt key code.
void TypeInto(QWidget* widget, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class PasswordFormTest : public testing::Test {
protected:
    // The edit is cleared at every showing, so typing must come after show.
    void ShowAndType(const QString& text) {
        form.show();
        TypeInto(form.Edit1(), text);
    }
    // Built without any ConverterDialogs, so these tests drive the window on its own.
    vel::TPasswordFormWindow form;
};

TEST_F(PasswordFormTest, HasItsCaptionAndHint) {
    EXPECT_EQ(form.windowTitle(), "Password Required");
    EXPECT_EQ(form.Edit1()->toolTip(), "Enter the Password for this database Here.");
    EXPECT_EQ(form.OKPasswordButton()->text(), "&OK");
    EXPECT_EQ(form.CancelPasswordButton()->text(), "&Cancel");
}

TEST_F(PasswordFormTest, TypedCharactersShowAsStars) {
    ShowAndType("Secret");
    EXPECT_EQ(form.Edit1()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.Edit1()->displayText(), "******");
    EXPECT_EQ(form.Edit1()->text(), "Secret");
}

TEST_F(PasswordFormTest, TypingStopsAfter19Characters) {
    // 26 letters are typed, but only the first 19, "a" to "s", are kept.
    ShowAndType("abcdefghijklmnopqrstuvwxyz");
    QTest::mouseClick(form.OKPasswordButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.EnteredPassword(), "abcdefghijklmnopqrs");
}

TEST_F(PasswordFormTest, EveryShowingStartsEmpty) {
    ShowAndType("first");
    QTest::mouseClick(form.OKPasswordButton(), Qt::LeftButton);
    EXPECT_EQ(form.EnteredPassword(), "first");
    // Showing the form again empties both the edit and the password stored at the last OK.
    form.show();
    EXPECT_EQ(form.Edit1()->text(), "");
    EXPECT_EQ(form.EnteredPassword(), "");
}

TEST_F(PasswordFormTest, CancelAndTheCloseBoxGiveNoPassword) {
    ShowAndType("typed");
    // Cancel leaves an empty password even though text was typed.
    QTest::mouseClick(form.CancelPasswordButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.EnteredPassword(), "");
    ShowAndType("typed");
    // The close box must reject just as Cancel does.
    form.close();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(PasswordFormTest, ThePasswordIsWindows1252) {
    // The five characters become five Windows-1252 bytes: "é" is 0xE9 and "€" is 0x80, not their
    // UTF-8 sequences.
    ShowAndType(QString::fromUtf8("caf\u00e9\u20ac"));
    QTest::mouseClick(form.OKPasswordButton(), Qt::LeftButton);
    EXPECT_EQ(form.EnteredPassword(), "caf\xe9\x80");
}

// The prompt runs modally here, so the answer comes from a timer.
TEST(QtDialogsPasswordTest, AsksThroughThePrompt) {
    vel::QtConverterDialogs dialogs;
    vel::TPasswordFormWindow& form = dialogs.PasswordForm();
    // AskPassword blocks in a modal run of the prompt, so the zero timer types and clicks from
    // inside that run.
    QTimer::singleShot(0, &form, [&form] {
        TypeInto(form.Edit1(), "pw");
        QTest::mouseClick(form.OKPasswordButton(), Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.AskPassword(""), std::optional<std::string>("pw"));
    QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.CancelPasswordButton(), Qt::LeftButton); });
    // Cancel yields nullopt rather than an empty string, so a cancelled prompt can be told apart
    // from an empty password.
    EXPECT_EQ(dialogs.AskPassword(""), std::nullopt);
}

TEST(QtDialogsPasswordTest, ThePromptNamesTheDatabaseItAsksFor) {
    vel::QtConverterDialogs dialogs;
    vel::TPasswordFormWindow& form = dialogs.PasswordForm();
    QString named, folder;
    bool shown = false;
    // Reads the label while the prompt is open, because what it shows is only meaningful during
    // the modal run.
    auto answer = [&] {
        named = form.DatabaseLabel()->text();
        folder = form.DatabaseLabel()->toolTip();
        shown = form.DatabaseLabel()->isVisible();
        QTest::mouseClick(form.CancelPasswordButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, &form, answer);
    EXPECT_EQ(dialogs.AskPassword("/data/Bob/locked.pdb"), std::nullopt);
    EXPECT_TRUE(shown);
    // The label shows only the file name, and the folder goes into its tooltip.
    EXPECT_EQ(named, "Database: locked.pdb");
    EXPECT_EQ(folder, "/data/Bob");

    // The same lambda runs again and overwrites shown, so a prompt for an empty path must hide the
    // label.
    QTimer::singleShot(0, &form, answer);
    dialogs.AskPassword("");
    EXPECT_FALSE(shown) << "a prompt for no particular database names none";
}

}  // namespace
