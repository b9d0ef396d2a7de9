#include "velconv/printer/PrintingApplication.h"

#include <QGuiApplication>
#include <cstdlib>

#include "platform/DisplayConnection.h"

namespace vel {

PrintingApplication::PrintingApplication() {
    if (QCoreApplication::instance()) return;
    if (!DisplayUsable()) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "velconv";
    static char* argv[] = {name, nullptr};
    made_ = std::make_unique<QGuiApplication>(argc, argv);
}

PrintingApplication::~PrintingApplication() = default;

}  // namespace vel
