#pragma once
// Texts of database files are Windows-1252 bytes; this is how Qt shows them.
#include <QString>
#include <QStringDecoder>
#include <string>

namespace vel {

inline QString FromWindows1252(const std::string& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace vel
