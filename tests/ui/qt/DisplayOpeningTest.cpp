// While the display opens, Qt's warnings wait; once it has opened they reach the
// handler that was there before, in their order. (A display that cannot be opened
// ends the program: tests/ferrovo/logic/CommandLineTest runs that.)
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "ui/qt/DisplayOpening.h"

namespace {

QStringList received;

void Receive(QtMsgType, const QMessageLogContext&, const QString& text) { received << text; }

TEST(DisplayOpeningTest, MessagesOfAnOpeningThatWorkedArePassedOnAfterwards) {
    received.clear();
    QtMessageHandler before = qInstallMessageHandler(Receive);
    {
        vel::DisplayOpening opening("test");
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(received.isEmpty()) << "held back while opening";
    }
    EXPECT_EQ(received, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    qWarning("later");
    EXPECT_EQ(received.size(), 3) << "the handler is the one before again";
    qInstallMessageHandler(before);
}

}  // namespace
