#pragma once
// The application object of a run with windows. An exception that escapes an event
// handler is shown in a box and the program goes on, rather than ending it.
#include <QApplication>
#include <QString>

namespace vel {

class GuiApplication : public QApplication {
    Q_OBJECT
public:
    // `boxCaption` titles the box that shows an escaped exception.
    GuiApplication(int& argc, char** argv, const QString& applicationName, const QString& boxCaption);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an exception in the application's box.
    void ShowException(const char* what) const;

private:
    QString boxCaption_;
};

}  // namespace vel
