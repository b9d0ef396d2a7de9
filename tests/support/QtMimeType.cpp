// How Qt programs, KDE's Dolphin among them, type files: for each argument one line,
// the MIME type Qt's database gives the file (by name, then by content where the
// name leaves it open) and every type it is a kind of. An argument "type:NAME" gives
// the line of the type named instead.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QMimeDatabase db;
    for (int i = 1; i < argc; ++i) {
        QString arg = QString::fromLocal8Bit(argv[i]);
        QMimeType type = arg.startsWith("type:") ? db.mimeTypeForName(arg.mid(5)) : db.mimeTypeForFile(arg);
        QStringList line = QStringList(type.name()) + type.allAncestors();
        std::printf("%s\n", qPrintable(line.join(' ')));
    }
    return 0;
}
