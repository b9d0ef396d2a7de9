/*
 * Sets the application name and catches any std::exception that escapes event dispatch, showing
 * its message in a critical box over the active modal window, or with no parent when there is
 * none.
 */
#include "velconv/GuiApplication.h"

#include <QMessageBox>
#include <exception>

namespace vel {

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("velconv");
}

bool GuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    }
    // After a caught exception the event counts as unhandled.
    return false;
}

void ShowException(const char* what) {
    QMessageBox::critical(QApplication::activeModalWidget(), "Velmora Desktop", QString::fromLocal8Bit(what));
}

}  // namespace vel
