// The program's cursor as one setting: the hourglass until the arrow is asked for,
// and the arrow while a box waits for the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "ui/qt/QtDialogs.h"
#include "ui/qt/ScreenCursor.h"

namespace {

bool ShowsHourGlass() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST(ScreenCursor, HourGlassUntilNormalCursorHoweverOftenAskedFor) {
    vel::screen::HourGlass();
    vel::screen::HourGlass();
    EXPECT_TRUE(ShowsHourGlass());
    vel::screen::NormalCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one call brings the arrow back";
    vel::screen::NormalCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ScreenCursor, ABoxShowsTheArrowWhileItWaits) {
    vel::QtDialogs dialogs;
    dialogs.beep = [] {};
    vel::screen::HourGlass();
    Qt::CursorShape during = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    dialogs.Message("text", "Error", vel::MessageIcon::Error, vel::MessageButtons::Ok);
    EXPECT_EQ(during, Qt::ArrowCursor);
    vel::screen::NormalCursor();
}

}  // namespace
