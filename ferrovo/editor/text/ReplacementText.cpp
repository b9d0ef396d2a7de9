/*
 * Turns the escapes of a typed replacement into the characters they stand for, in one
 * left-to-right pass.
 */
#include "ferrovo/editor/text/ReplacementText.h"

namespace vel {

QString ExpandReplacement(const QString& typed) {
    QString text;
    text.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QChar next = i + 1 < typed.size() ? typed[i + 1] : QChar();
        if (typed[i] == '\\' && (next == 't' || next == 'n' || next == '\\')) {
            text += next == 't' ? QChar('\t') : next == 'n' ? QChar('\n') : QChar('\\');
            // Skipping the escaped character means a typed backslash, backslash, n gives a
            // backslash and an n, not a line break.
            ++i;
        } else {
            text += typed[i];
        }
    }
    return text;
}

}  // namespace vel
