// Runs the Qt suites inside a QApplication on the offscreen platform (widgets and
// printers need one), with HOME, the configuration folder, the registry file and the
// temporary folder pointed at a private folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    // Test discovery runs this program at build time, without the test's environment.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    IsolateEnvironment();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
