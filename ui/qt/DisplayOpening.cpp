#include "ui/qt/DisplayOpening.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vel {

namespace {

// A message Qt gave while the display was being opened, passed on once it opened.
struct KeptMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

const char* program = "";
void (*insteadOfEnding)() = nullptr;
QtMessageHandler previous = nullptr;
std::vector<KeptMessage> kept;

// Qt's fatal error while opening is the display that could not be opened: one line,
// and the program ends without Qt's abort. Anything else waits for the outcome.
void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (insteadOfEnding) insteadOfEnding();
        const char* name = DisplayName();
        if (*name)
            std::fprintf(stderr, "%s: cannot open the display %s\n", program, name);
        else
            std::fprintf(stderr, "%s: cannot open a display\n", program);
        std::fflush(stderr);
        std::_Exit(kNoDisplayStatus);
    }
    kept.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

const char* DisplayName() {
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "";
}

DisplayOpening::DisplayOpening(const char* name, void (*instead)()) {
    program = name;
    insteadOfEnding = instead;
    kept.clear();
    previous = qInstallMessageHandler(WhileOpening);
}

DisplayOpening::~DisplayOpening() {
    qInstallMessageHandler(previous);
    insteadOfEnding = nullptr;
    for (const KeptMessage& m : kept) {
        QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                   m.function.isEmpty() ? nullptr : m.function.constData(),
                                   m.category.isEmpty() ? nullptr : m.category.constData());
        if (previous)
            previous(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
    kept.clear();
}

}  // namespace vel
