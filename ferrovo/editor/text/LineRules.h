#pragma once
// Whole-line rewrites of the editor: trimming every line and sorting a block of lines.
#include <QString>
#include <QStringList>

namespace vel {

// Every line without the characters of code 32 or below at its ends (spaces, tabs,
// control characters: kBlanksAndControls); line breaks stay.
QString TrimLines(const QString& text);

// The lines in ascending order of the user's locale, letter case ignored. Lines that
// compare equal ("abc" and "ABC") come out in the reverse of their order in the input.
QStringList SortLines(const QStringList& lines);

// The lines of a block of text; a line break at the very end starts no further line.
QStringList SplitBlock(const QString& block);

// The lines joined again, with a final line break when endsWithBreak.
QString JoinBlock(const QStringList& lines, bool endsWithBreak);

}  // namespace vel
