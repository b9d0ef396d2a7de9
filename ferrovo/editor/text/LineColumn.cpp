/*
 * Derives the caret's line and column from the selection start and the buffer's line starts, and
 * moves the caret or the view to clamped targets.
 */
#include "ferrovo/editor/text/LineColumn.h"

#include <algorithm>

namespace vel {

int CurrentLine(const TextBuffer& buffer) { return buffer.LineFromChar(buffer.SelStart()); }

int CurrentColumn(const TextBuffer& buffer) {
    return buffer.SelStart() - buffer.LineIndex(CurrentLine(buffer));
}

int TopLine(const TextBuffer& buffer) { return buffer.FirstVisibleLine(); }

void SetTopLine(TextBuffer& buffer, int line) {
    // std::max keeps the upper bound at 0 even for a buffer reporting no lines, so clamp always
    // gets a valid range.
    buffer.ScrollToLine(std::clamp(line, 0, std::max(0, buffer.LineCount() - 1)));
}

void GoToLineCol(TextBuffer& buffer, int line, int column) {
    line = std::clamp(line, 0, std::max(0, buffer.LineCount() - 1));
    // The caret may stand right after the line's last character, at column LineLength, but not
    // beyond it.
    column = std::clamp(column, 0, buffer.LineLength(line));
    buffer.Select(buffer.LineIndex(line) + column, 0);
}

void GoToLine(TextBuffer& buffer, int line) { GoToLineCol(buffer, line, CurrentColumn(buffer)); }

void GoToColumn(TextBuffer& buffer, int column) { GoToLineCol(buffer, CurrentLine(buffer), column); }

QString GetTextRange(const TextBuffer& buffer, int start, int count) {
    // A negative start also gives an empty text; mid itself cuts a count that runs past the end.
    if (count <= 0 || start < 0) return {};
    return buffer.Text().mid(start, count);
}

}  // namespace vel
