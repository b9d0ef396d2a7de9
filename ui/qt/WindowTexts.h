#pragma once
// How the windows show the program's 8-bit texts and hand typed text back. Texts of
// database files and HotSync user names are Windows-1252; file names are in the
// platform's own 8-bit encoding.
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <string>

#include "platform/TextKinds.h"
#include "ui/qt/Windows1252Text.h"

namespace vel {

// A character the code page lacks becomes "?", as it would have on the handheld.
inline std::string ToWindows1252(const QString& text) {
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

inline QString FileNameText(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

inline std::string FileNameBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

// The kinds of text at the widgets' edge: each conversion is made here and only here.
inline DatabaseText DatabaseTextOf(const QString& text) { return DatabaseText(ToWindows1252(text)); }
inline FileName FileNameOf(const QString& text) { return FileName(FileNameBytes(text)); }
inline QString TextOf(const DatabaseText& text) { return FromWindows1252(text.bytes()); }
inline QString TextOf(const FileName& name) { return FileNameText(name.bytes()); }

}  // namespace vel
