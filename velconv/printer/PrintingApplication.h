#pragma once
// Printing needs a Qt GUI application. A console run has none, so this makes one for
// as long as it lives; without a display it draws offscreen, which serves the
// printer and PDF files alike. Where an application exists already it does nothing.
#include <memory>

class QGuiApplication;

namespace vel {

class PrintingApplication {
public:
    PrintingApplication();
    ~PrintingApplication();
    PrintingApplication(const PrintingApplication&) = delete;
    PrintingApplication& operator=(const PrintingApplication&) = delete;

private:
    std::unique_ptr<QGuiApplication> made_;
};

}  // namespace vel
