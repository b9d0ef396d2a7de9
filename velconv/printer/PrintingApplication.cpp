#include "velconv/printer/PrintingApplication.h"

#include <QGuiApplication>
#include <cstdlib>

#include "platform/DisplayConnection.h"

namespace vel {

PrintingApplication::PrintingApplication() {
    if (QCoreApplication::instance()) return;
    // Without a usable display the printout needs none; a platform chosen by the
    // user holds.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!DisplayUsable() && (!platform || !*platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "velconv";
    static char* argv[] = {name, nullptr};
    made_ = std::make_unique<QGuiApplication>(argc, argv);
}

PrintingApplication::~PrintingApplication() = default;

}  // namespace vel
