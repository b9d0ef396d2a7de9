/*
 * Finds word bounds by scanning left and right from an index until a delimiter or the text's end.
 */
#include "ferrovo/editor/text/Words.h"

namespace vel {

bool IsWordDelimiter(QChar ch) {
    if (ch.unicode() <= 32 || ch.isSpace()) return true;
    // Underscore and apostrophe count as word characters, so "don't" is one word.
    if (ch == '_' || ch == '\'') return false;
    return ch.isPunct() || ch.isSymbol();
}

WordRange WordAt(const QString& text, int index) {
    if (index < 0 || index >= text.size() || IsWordDelimiter(text[index])) return {index, index};
    int start = index;
    while (start > 0 && !IsWordDelimiter(text[start - 1])) --start;
    int end = index + 1;
    while (end < text.size() && !IsWordDelimiter(text[end])) ++end;
    return {start, end};
}

WordRange WordAtCaretIndex(const QString& text, int caret) {
    WordRange word = WordAt(text, caret);
    // With the caret just behind "cat" at index 3, WordAt(3) is empty, so the word ending at index
    // 2 is taken.
    if (word.start == word.end) word = WordAt(text, caret - 1);
    return word;
}

}  // namespace vel
