#pragma once
// The application object of a run with windows. An exception that escapes an event
// handler is shown in a box and the program goes on, rather than ending it.
#include <QApplication>

namespace vel {

class GuiApplication : public QApplication {
    Q_OBJECT
public:
    GuiApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The box an escaped exception is shown in.
void ShowException(const char* what);

}  // namespace vel
