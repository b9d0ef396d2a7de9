/*
 * Supplies TextBuffer's default search and word lookup. Both work on Text() and the selection, so
 * any buffer gets them from its own text.
 */
#include "ferrovo/editor/text/TextBuffer.h"

#include "ferrovo/editor/text/Words.h"

namespace vel {

int TextBuffer::Find(const QString& needle, int from) const {
    // An empty needle counts as not found rather than matching at from.
    if (needle.isEmpty()) return -1;
    return static_cast<int>(Text().indexOf(needle, from, Qt::CaseInsensitive));
}

QString TextBuffer::WordAtCaret() const {
    const QString text = Text();
    if (SelLength() > 0) return text.mid(SelStart(), SelLength());
    WordRange word = WordAtCaretIndex(text, SelStart());
    return text.mid(word.start, word.end - word.start);
}

}  // namespace vel
