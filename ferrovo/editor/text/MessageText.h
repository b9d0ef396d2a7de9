#pragma once
// Texts of the editor in the shared dialogs, which take 8-bit text in the platform's
// own encoding (the encoding of file names, so a file name shows as it is).
#include <QFile>
#include <QString>
#include <string>

namespace vel {

inline std::string MessageText(const QString& text) { return QFile::encodeName(text).toStdString(); }

inline QString FromMessageText(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

}  // namespace vel
