#pragma once
// The editor's files: 8-bit Windows-1252 text. Loading accepts CR LF, LF and a lone
// CR as line breaks; saving ends every line break with CR LF. A character that the
// code page lacks is never written as something else: the save names its line.
#include <QString>
#include <optional>
#include <string>

namespace vel {

struct LoadedText {
    QString text;
    std::string error;  // the reason when the file could not be read
    bool ok() const { return error.empty(); }
};

LoadedText LoadEditorFile(const std::string& fileName);

// The bytes of a text for its file, or the first character that cannot be stored.
struct EncodedText {
    std::string bytes;
    int badLine = -1;  // the line (from 1) holding the first character the code page lacks
    QString badCharacter;
    bool ok() const { return badLine < 0; }
};

QString DecodeEditorText(std::string_view bytes);
EncodedText EncodeEditorText(const QString& text);

}  // namespace vel
