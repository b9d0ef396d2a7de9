#pragma once
// Caret, line and column arithmetic over a text buffer. Lines and columns count from
// 0; lines and columns out of range are clamped, never refused.
#include <QString>

#include "ferrovo/editor/text/TextBuffer.h"

namespace vel {

int CurrentLine(const TextBuffer& buffer);
// The selection start's distance from the first character of its line.
int CurrentColumn(const TextBuffer& buffer);

int TopLine(const TextBuffer& buffer);
// Scrolls so that the line, clamped to the existing lines, is the first visible one.
void SetTopLine(TextBuffer& buffer, int line);

// Collapses the selection and puts the caret on the line (clamped to the existing
// lines) at the column (clamped to the length of that line).
void GoToLineCol(TextBuffer& buffer, int line, int column);
void GoToLine(TextBuffer& buffer, int line);      // keeps CurrentColumn
void GoToColumn(TextBuffer& buffer, int column);  // keeps CurrentLine

// The text from start over count characters, cut at the end of the text; empty when
// count is 0 or less.
QString GetTextRange(const TextBuffer& buffer, int start, int count);

}  // namespace vel
