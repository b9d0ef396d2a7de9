/*
 * Keeps the text with a vector of line start offsets that is rebuilt after every change, so line
 * queries are lookups or one binary search.
 */
#include "ferrovo/editor/text/PlainTextBuffer.h"

#include <algorithm>

namespace vel {

PlainTextBuffer::PlainTextBuffer(const QString& text) { SetText(text); }

void PlainTextBuffer::SetText(const QString& text) {
    text_ = text;
    selStart_ = selLength_ = 0;
    modified_ = false;
    FindLines();
    if (OnChange) OnChange();
}

void PlainTextBuffer::Select(int start, int length) {
    start = std::clamp(start, 0, Length());
    selStart_ = start;
    // The length is clipped so the selection never runs past the end of the text.
    selLength_ = std::clamp(length, 0, Length() - start);
}

void PlainTextBuffer::ReplaceSelection(const QString& text) {
    text_.replace(selStart_, selLength_, text);
    // The caret lands right after the inserted text, as after typing.
    selStart_ += static_cast<int>(text.size());
    selLength_ = 0;
    modified_ = true;
    FindLines();
    // OnChange runs after the line starts are rebuilt, so a handler sees line data that matches
    // the text.
    if (OnChange) OnChange();
}

int PlainTextBuffer::LineIndex(int line) const {
    if (line < 0 || line >= LineCount()) return -1;
    return lineStarts_[line];
}

int PlainTextBuffer::LineLength(int line) const {
    if (line < 0 || line >= LineCount()) return 0;
    int end = line + 1 < LineCount() ? lineStarts_[line + 1] - 1 : Length();
    return end - lineStarts_[line];
}

int PlainTextBuffer::LineFromChar(int index) const {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), index);
    return std::max(0, static_cast<int>(after - lineStarts_.begin()) - 1);
}

void PlainTextBuffer::FindLines() {
    lineStarts_.assign(1, 0);
    for (int i = 0; i < Length(); ++i)
        if (text_[i] == '\n') lineStarts_.push_back(i + 1);
}

}  // namespace vel
