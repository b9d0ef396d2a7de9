#include "ferrovo/editor/text/SoftTabs.h"

#include <algorithm>

#include "ferrovo/editor/text/LineColumn.h"

namespace vel {

int SoftTabWidth(int column, int indentSpace) { return indentSpace - column % indentSpace; }

void TypeTab(TextBuffer& buffer, const TabRule& rule, bool overwrite) {
    const QString typed =
        rule.indentSpace > 0 ? QString(SoftTabWidth(CurrentColumn(buffer), rule.indentSpace), ' ') : QString("\t");
    if (overwrite && buffer.SelLength() == 0) {
        // Typing over the line's characters, never over its line break.
        int line = CurrentLine(buffer);
        int lineEnd = buffer.LineIndex(line) + buffer.LineLength(line);
        int over = std::min(static_cast<int>(typed.size()), lineEnd - buffer.SelStart());
        buffer.Select(buffer.SelStart(), over);
    }
    buffer.ReplaceSelection(typed);
}

bool UnindentPending(const TextBuffer& buffer, const TabRule& rule) {
    if (!rule.backSpaceUnIndent || rule.indentSpace <= 0 || buffer.SelLength() > 0) return false;
    if (CurrentColumn(buffer) <= 0) return false;
    return GetTextRange(buffer, buffer.SelStart() - 1, 1) == " ";
}

void CompleteUnindent(TextBuffer& buffer, const TabRule& rule) {
    int back = CurrentColumn(buffer) % rule.indentSpace;
    if (back == 0) return;
    const QString before = GetTextRange(buffer, buffer.SelStart() - back, back);
    if (before != QString(back, ' ')) return;
    buffer.Select(buffer.SelStart() - back, back);
    buffer.ReplaceSelection({});
}

void TypeBackspace(TextBuffer& buffer, const TabRule& rule) {
    const bool pending = UnindentPending(buffer, rule);
    if (buffer.SelLength() == 0) {
        if (buffer.SelStart() == 0) return;
        buffer.Select(buffer.SelStart() - 1, 1);
    }
    buffer.ReplaceSelection({});
    if (pending) CompleteUnindent(buffer, rule);
}

}  // namespace vel
