#include "ui/qt/GuiApplication.h"

#include <QIcon>
#include <QMessageBox>
#include <exception>

namespace vel {

GuiApplication::GuiApplication(int& argc, char** argv, const QString& applicationName,
                               const QString& boxCaption)
    : QApplication(argc, argv), boxCaption_(boxCaption) {
    setApplicationName(applicationName);
    // The installed desktop entry (velconv.desktop, ferrovo.desktop), which Wayland
    // compositors match the windows to, and the installed icon on every window.
    setDesktopFileName(applicationName.toLower());
    setWindowIcon(QIcon::fromTheme(QStringLiteral("velmora")));
}

bool GuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    }
    return false;
}

void GuiApplication::ShowException(const char* what) const {
    QMessageBox::critical(QApplication::activeModalWidget(), boxCaption_, QString::fromLocal8Bit(what));
}

}  // namespace vel
