/*
 * Tests the line and column helpers over a plain text buffer: moving the caret to a line and
 * column, the top visible line, reading a range, line bookkeeping and the word at the caret. Each
 * test builds a buffer from a literal, sets a selection with Select(start, length) and reads
 * positions back. Every expected number is a character offset into that literal, with each '\n'
 * counted as one character.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ferrovo/editor/text/LineColumn.h"
#include "ferrovo/editor/text/PlainTextBuffer.h"
#include "ferrovo/editor/text/Words.h"

namespace {

using vel::PlainTextBuffer;

QString TenLines(const QString& last) {
    QStringList lines;
    for (int i = 0; i < 9; ++i) lines << QString("line %1 of the text").arg(i);
    lines << last;
    return lines.join('\n');
}

TEST(GoToLineCol, ClampsTheLineToTheLastAndTheColumnToItsLength) {
    PlainTextBuffer longLast(TenLines("the last line"));
    vel::GoToLineCol(longLast, 100, 5);
    EXPECT_EQ(vel::CurrentLine(longLast), 9);
    EXPECT_EQ(vel::CurrentColumn(longLast), 5);

    // "end" has only three characters, so column 5 is cut to 3. That is the very end of the text,
    // and the four-character selection made first collapses to a caret there.
    PlainTextBuffer shortLast(TenLines("end"));
    shortLast.Select(3, 4);
    vel::GoToLineCol(shortLast, 100, 5);
    EXPECT_EQ(vel::CurrentLine(shortLast), 9);
    EXPECT_EQ(vel::CurrentColumn(shortLast), 3);
    EXPECT_EQ(shortLast.SelStart(), shortLast.Length());
    EXPECT_EQ(shortLast.SelLength(), 0);

    // A negative line and column are both clamped to zero, giving offset 0.
    vel::GoToLineCol(shortLast, -4, -2);
    EXPECT_EQ(shortLast.SelStart(), 0);
}

TEST(GoToLineCol, ShortFormsKeepTheOtherCoordinate) {
    // The lines start at offsets 0, 7 and 10.
    PlainTextBuffer buffer("abcdef\nxy\nlonger line");
    vel::GoToLineCol(buffer, 0, 4);
    vel::GoToLine(buffer, 2);
    EXPECT_EQ(vel::CurrentLine(buffer), 2);
    EXPECT_EQ(vel::CurrentColumn(buffer), 4);
    vel::GoToLine(buffer, 1);  // the column is cut to the line
    EXPECT_EQ(vel::CurrentColumn(buffer), 2);
    vel::GoToColumn(buffer, 0);
    EXPECT_EQ(vel::CurrentLine(buffer), 1);
    EXPECT_EQ(buffer.SelStart(), 7);
}

TEST(TopLine, IsClampedToTheExistingLines) {
    PlainTextBuffer buffer("a\nb\nc");
    // Three lines exist, so 50 is clamped to the last index, 2, and -3 to 0.
    vel::SetTopLine(buffer, 50);
    EXPECT_EQ(vel::TopLine(buffer), 2);
    vel::SetTopLine(buffer, -3);
    EXPECT_EQ(vel::TopLine(buffer), 0);
}

TEST(GetTextRange, IsEmptyForNoCountAndCutAtTheEnd) {
    PlainTextBuffer buffer("hello world");
    // From offset 6, five characters give "world". A count past the end is cut at the end, and a
    // zero or negative count gives an empty string.
    EXPECT_EQ(vel::GetTextRange(buffer, 6, 5), "world");
    EXPECT_EQ(vel::GetTextRange(buffer, 6, 50), "world");
    EXPECT_EQ(vel::GetTextRange(buffer, 2, 0), "");
    EXPECT_EQ(vel::GetTextRange(buffer, 2, -1), "");
}

TEST(Lines, TheLineAfterAFinalBreakExists) {
    PlainTextBuffer buffer("ab\ncd\n");
    EXPECT_EQ(buffer.LineCount(), 3);
    EXPECT_EQ(buffer.LineIndex(2), 6);
    EXPECT_EQ(buffer.LineLength(1), 2);
    EXPECT_EQ(buffer.LineFromChar(6), 2);
    EXPECT_EQ(buffer.LineIndex(3), -1);
}

TEST(WordAtCaret, IsTheSelectionOrTheWordAroundTheCaret) {
    // With no selection, the word is found around the caret: a caret on a word's first character
    // (6) or just past its last (5) both count. A non-empty selection is returned as it is, even
    // when it covers only part of a word.
    PlainTextBuffer buffer("hello world");
    buffer.Select(6, 0);  // at the w
    EXPECT_EQ(buffer.WordAtCaret(), "world");
    buffer.Select(8, 0);  // inside it
    EXPECT_EQ(buffer.WordAtCaret(), "world");
    buffer.Select(5, 0);  // just after hello
    EXPECT_EQ(buffer.WordAtCaret(), "hello");
    buffer.Select(6, 3);
    EXPECT_EQ(buffer.WordAtCaret(), "wor");
}

TEST(WordAtCaret, StopsAtPunctuationAndIsEmptyBetweenSpaces) {
    // "arg_1" covers offsets 5 to 9 and "it's" covers 12 to 15, so underscores, digits and the
    // apostrophe count as word characters. Offset 18 has a space on each side, which gives an
    // empty word.
    PlainTextBuffer buffer("call(arg_1, it's)   x");
    buffer.Select(6, 0);
    EXPECT_EQ(buffer.WordAtCaret(), "arg_1");
    buffer.Select(13, 0);
    EXPECT_EQ(buffer.WordAtCaret(), "it's");
    buffer.Select(18, 0);
    EXPECT_EQ(buffer.WordAtCaret(), "");
}

}  // namespace
