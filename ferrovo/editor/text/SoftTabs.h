#pragma once
// The keys of a programmer's editor: Tab inserts spaces up to the next tab stop, and
// Backspace over spaces goes back to the previous one.
//
// With 4 spaces per tab a Tab at column 0 inserts 4 spaces, at column 5 three. After
// eight spaces (column 8) one Backspace deletes one space and, since the three before
// the caret are spaces too, those three: the caret ends at column 4. After "ab" and
// two spaces it deletes one space only, as "ab " is not all spaces.
#include "ferrovo/editor/text/TextBuffer.h"

namespace vel {

struct TabRule {
    int indentSpace = 0;  // spaces per soft tab; 0 = the Tab key types a tab character
    bool backSpaceUnIndent = false;
};

// The spaces a Tab at the column inserts: 1 .. indentSpace.
int SoftTabWidth(int column, int indentSpace);

// The Tab key: spaces up to the next stop (or a tab character when soft tabs are off),
// typed in place of the selection. In overwrite mode the typed characters replace
// those after the caret on its line.
void TypeTab(TextBuffer& buffer, const TabRule& rule, bool overwrite);

// Decided before the Backspace deletes: whether it may go on to unindent. It may when
// the caret is past column 0 with nothing selected and a space before it.
bool UnindentPending(const TextBuffer& buffer, const TabRule& rule);

// Completes an unindent after the Backspace's own deletion: deletes the spaces between
// the caret and the previous tab stop when they are all spaces.
void CompleteUnindent(TextBuffer& buffer, const TabRule& rule);

// The whole Backspace key: the usual deletion of the selection or the character before
// the caret, then the unindent.
void TypeBackspace(TextBuffer& buffer, const TabRule& rule);

// Shift+Tab: every line of the selection (or the caret's line) loses one level of
// indent: a leading tab, or its leading spaces back to the previous tab stop (the
// stops of soft tabs, else every 8 columns). The lines are the file's lines, word
// wrap or not; a selection ending at the start of a line leaves that line alone. With
// a selection the changed lines end up selected; otherwise the caret stays where it
// stood in its line's text. One change of the text, so one undo undoes it.
void UnindentLines(TextBuffer& buffer, const TabRule& rule);

}  // namespace vel
