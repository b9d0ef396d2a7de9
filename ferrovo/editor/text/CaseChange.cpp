/*
 * The editor's case conversion with the default QLocale: upper and lower case convert the whole
 * text at once, while word case walks it one QChar at a time.
 */
#include "ferrovo/editor/text/CaseChange.h"

#include <QLocale>

namespace vel {

const QString WordStartDelimiters = QStringLiteral("\n \"$(*+-./:<=@[\\");

QString ToWordCase(const QString& text) {
    const QLocale locale;
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (QChar ch : text) {
        // Each QChar is handled alone; the first one of a word goes through the locale as a
        // one-character string, which may come back longer.
        if (WordStartDelimiters.contains(ch)) {
            result += ch;
            wordStart = true;
        } else {
            result += wordStart ? locale.toUpper(QString(ch)) : QString(ch);
            wordStart = false;
        }
    }
    return result;
}

QString ChangeCase(const QString& text, CaseKind kind) {
    const QLocale locale;
    switch (kind) {
        case CaseKind::Upper:
            return locale.toUpper(text);
        case CaseKind::Lower:
            return locale.toLower(text);
        case CaseKind::Word:
            break;
    }
    // Word, and any value outside the three, falls out of the switch to ToWordCase.
    return ToWordCase(text);
}

}  // namespace vel
