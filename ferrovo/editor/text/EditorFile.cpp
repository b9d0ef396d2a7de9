/*
 * Conversion between the editor's text and its Windows-1252 files: loading reads the whole file,
 * decodes it and turns every line break into LF; saving writes CR LF and stops at the first
 * character the code page cannot hold.
 */
#include "ferrovo/editor/text/EditorFile.h"

#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/WholeFile.h"
#include "platform/Windows1252.h"

namespace vel {

QString DecodeEditorText(std::string_view bytes) {
    QStringDecoder decoder("windows-1252");
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // CR LF goes first so its CR is not made a second break: "a\r\nb" becomes "a\nb", not
    // "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    return text;
}

EncodedText EncodeEditorText(const QString& text) {
    EncodedText out;
    // Each line feed grows to two bytes; one extra byte per 32 characters is room for them.
    out.bytes.reserve(static_cast<std::size_t>(text.size()) + text.size() / 32);
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        qsizetype width = 1;
        // A surrogate pair is taken as one character, so a failure names it whole and the index
        // skips both halves.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (code == '\n') {
            out.bytes += "\r\n";
            ++line;
            continue;
        }
        char byte = ToWindows1252(code);
        // A '?' for any character but '?' means the code page lacks it; the bytes are dropped so
        // no partial text can be saved.
        if (byte == '?' && code != '?') {
            out.badLine = line;
            out.badCharacter = text.mid(i, width);
            out.bytes.clear();
            return out;
        }
        out.bytes += byte;
        i += width - 1;
    }
    return out;
}

// Running out of memory is reported as the ENOMEM error text instead of escaping as an exception.
LoadedText LoadEditorFile(const std::string& fileName) try {
    std::string bytes;
    if (int error = ReadWholeFile(fileName, bytes)) return {{}, ReadErrorText(error)};
    return {DecodeEditorText(bytes), {}};
} catch (const std::bad_alloc&) {
    return {{}, std::strerror(ENOMEM)};
}

}  // namespace vel
