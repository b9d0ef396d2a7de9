#pragma once
// Words as the editor's text control sees them: a word is a run of characters that
// are neither white space (they break a line) nor punctuation and symbols (a word
// ends after them).
#include <QString>

namespace vel {

bool IsWordDelimiter(QChar ch);

struct WordRange {
    int start = 0;
    int end = 0;  // one past the last character; start == end when there is no word
};

// The word that holds the character at index; empty when that character is a
// delimiter or lies outside the text.
WordRange WordAt(const QString& text, int index);

// The word at the caret: the word holding the character at the caret, else the word
// that ends just before it.
WordRange WordAtCaretIndex(const QString& text, int caret);

}  // namespace vel
