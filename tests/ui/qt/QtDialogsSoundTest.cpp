// Which boxes the windowed dialogs announce with the platform's beep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "ui/qt/QtDialogs.h"

namespace {

// Closes the box that is about to open.
void CloseNextBox() {
    // A zero-time timer fires inside the event loop that the modal box runs. It finds the box as
    // the active modal widget, and done(0) closes it so that Message returns.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
}

TEST(QtDialogsSound, BoxesBeepUnlessTheyAskWhenTheFormDecides) {
    vel::QtDialogs dialogs;
    int beeps = 0;
    // The beep is swapped for a counter, so no sound plays and each beep is counted.
    dialogs.beep = [&] { ++beeps; };
    for (auto icon : {vel::MessageIcon::Error, vel::MessageIcon::Warning, vel::MessageIcon::Information}) {
        CloseNextBox();
        dialogs.Message("text", "caption", icon, vel::MessageButtons::Ok);
    }
    // Error, Warning and Information boxes shown through Message each beep once.
    EXPECT_EQ(beeps, 3);
    CloseNextBox();
    dialogs.Message("text", "caption", vel::MessageIcon::Question, vel::MessageButtons::YesNo);
    EXPECT_EQ(beeps, 3) << "a question makes no sound";
}

TEST(QtDialogsSound, TheCallerDecidesForEveryKindOfBox) {
    vel::QtDialogs dialogs;
    int beeps = 0;
    dialogs.beep = [&] { ++beeps; };
    CloseNextBox();
    // The last argument decides alone, whatever the icon: an error box with false stays silent,
    // and a question with true beeps.
    dialogs.MessageWithSound("text", "Error", vel::MessageIcon::Error, vel::MessageButtons::Ok, false);
    EXPECT_EQ(beeps, 0);
    CloseNextBox();
    dialogs.MessageWithSound("text", "Confirm", vel::MessageIcon::Question, vel::MessageButtons::YesNo, true);
    EXPECT_EQ(beeps, 1);
}

}  // namespace
