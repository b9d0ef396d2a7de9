/*
 * Implements the soft-tab keys on a TextBuffer by selecting the characters concerned and replacing
 * them. TypeBackspace asks UnindentPending before its own deletion and calls CompleteUnindent
 * after it. UnindentLines rebuilds every affected line into one block and writes it with a single
 * replacement.
 */
#include "ferrovo/editor/text/SoftTabs.h"

#include <algorithm>

#include "ferrovo/editor/text/LineColumn.h"

namespace vel {

// With indentSpace 4, column 5 gives 4-1 = 3 and column 8 gives 4; indentSpace must be above 0.
int SoftTabWidth(int column, int indentSpace) { return indentSpace - column % indentSpace; }

void TypeTab(TextBuffer& buffer, const TabRule& rule, bool overwrite) {
    const QString typed = rule.indentSpace > 0
                              ? QString(SoftTabWidth(CurrentColumn(buffer), rule.indentSpace), ' ')
                              : QString("\t");
    if (overwrite && buffer.SelLength() == 0) {
        // Typing over the line's characters, never over its line break.
        int line = CurrentLine(buffer);
        int lineEnd = buffer.LineIndex(line) + buffer.LineLength(line);
        // Only the characters up to the line's end are overwritten: with two characters before the
        // break, a 4-space tab replaces those two and inserts the other two.
        int over = std::min(static_cast<int>(typed.size()), lineEnd - buffer.SelStart());
        buffer.Select(buffer.SelStart(), over);
    }
    buffer.ReplaceSelection(typed);
}

bool UnindentPending(const TextBuffer& buffer, const TabRule& rule) {
    if (!rule.backSpaceUnIndent || rule.indentSpace <= 0 || buffer.SelLength() > 0) return false;
    if (CurrentColumn(buffer) <= 0) return false;
    // The character just before the caret must be a space; a tab or a letter there leaves
    // Backspace a one-character delete.
    return GetTextRange(buffer, buffer.SelStart() - 1, 1) == " ";
}

void CompleteUnindent(TextBuffer& buffer, const TabRule& rule) {
    // After the first deletion, with indent 4 and the caret at 7, back is 3, so the spaces at 4..6
    // go and the caret ends at 4.
    int back = CurrentColumn(buffer) % rule.indentSpace;
    if (back == 0) return;
    const QString before = GetTextRange(buffer, buffer.SelStart() - back, back);
    // Any other character among them leaves the single deletion as it is.
    if (before != QString(back, ' ')) return;
    buffer.Select(buffer.SelStart() - back, back);
    buffer.ReplaceSelection({});
}

namespace {

constexpr int kHardTabStops = 8;

// The characters of indent that one unindent takes from the start of the line.
int IndentToRemove(QStringView line, int unit) {
    // A leading tab counts as one level whatever the unit.
    if (line.startsWith('\t')) return 1;
    int spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    if (spaces == 0) return 0;
    // With unit 4, six spaces lose 2 (back to column 4), eight lose 4, and three lose all 3.
    return spaces % unit == 0 ? unit : spaces % unit;
}

}  // namespace

void UnindentLines(TextBuffer& buffer, const TabRule& rule) {
    const int unit = rule.indentSpace > 0 ? rule.indentSpace : kHardTabStops;
    const QString text = buffer.Text();
    const int start = buffer.SelStart();
    int end = start + buffer.SelLength();
    // A selection ending right after a '\n' stops before it, so the next line is not unindented.
    if (end > start && text[end - 1] == '\n') --end;
    // first is the start of the selection's first line; last is the end of its last line, before
    // that line's break.
    const int first = start > 0 ? static_cast<int>(text.lastIndexOf('\n', start - 1)) + 1 : 0;
    int last = static_cast<int>(text.indexOf('\n', end));
    if (last < 0) last = static_cast<int>(text.size());

    QString block;
    block.reserve(last - first);
    int caret = start;
    bool changed = false;
    for (int lineStart = first; lineStart <= last;) {
        int lineEnd = static_cast<int>(text.indexOf('\n', lineStart));
        if (lineEnd < 0 || lineEnd > last) lineEnd = last;
        const QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        const int removed = IndentToRemove(line, unit);
        changed = changed || removed > 0;
        // The caret moves back by what its line lost, but not before the line's start; it is kept
        // relative to first because the block replaces the text from there.
        if (start >= lineStart && start <= lineEnd) caret = std::max(lineStart, start - removed) - first;
        block += line.mid(removed);
        // The last line ends at last, so no break is added after it and the text beyond stays
        // untouched.
        if (lineEnd == last) break;
        block += '\n';
        lineStart = lineEnd + 1;
    }
    // When no line had indent nothing is replaced, so no change is made.
    if (!changed) return;
    const bool selected = buffer.SelLength() > 0;
    buffer.Select(first, last - first);
    buffer.ReplaceSelection(block);
    // The replaced block is reselected whole, so the changed lines stay selected.
    if (selected)
        buffer.Select(first, static_cast<int>(block.size()));
    else
        buffer.Select(first + caret, 0);
}

void TypeBackspace(TextBuffer& buffer, const TabRule& rule) {
    // Asked before deleting, since the test looks at the space that the deletion removes.
    const bool pending = UnindentPending(buffer, rule);
    if (buffer.SelLength() == 0) {
        // At the start of the text with nothing selected there is nothing to delete.
        if (buffer.SelStart() == 0) return;
        buffer.Select(buffer.SelStart() - 1, 1);
    }
    buffer.ReplaceSelection({});
    if (pending) CompleteUnindent(buffer, rule);
}

}  // namespace vel
