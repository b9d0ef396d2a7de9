/*
 * Tests soft-tab editing. The Tab key inserts spaces up to the next stop, or a hard tab. Backspace
 * takes spaces back to a stop, and Shift+Tab takes one level of indent off the caret's or
 * selection's lines. The key tests are parameterised: each case gives a text, a selection, a
 * TabRule and the result expected after one call, and its name field names the instance. kSoft4 is
 * the pair 4 and true, and the cases built with 0 show the hard-tab behaviour.
 */
#include <gtest/gtest.h>

#include "ferrovo/editor/text/LineColumn.h"
#include "ferrovo/editor/text/PlainTextBuffer.h"
#include "ferrovo/editor/text/SoftTabs.h"

namespace {

using vel::PlainTextBuffer;
using vel::TabRule;

// One Tab or Backspace case: the text, the selection set before the key, the rule, and the text
// and caret position expected afterwards.
struct KeyCase {
    const char* name;
    QString text;
    int selStart;
    int selLength;
    TabRule rule;
    QString expected;
    int expectedCaret;
};

const TabRule kSoft4{4, true};

class TabKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TabKey, InsertsSpacesUpToTheNextStop) {
    const KeyCase& c = GetParam();
    PlainTextBuffer buffer(c.text);
    buffer.Select(c.selStart, c.selLength);
    vel::TypeTab(buffer, c.rule, false);
    EXPECT_EQ(buffer.Text(), c.expected);
    EXPECT_EQ(buffer.SelStart(), c.expectedCaret);
    // Every Tab case ends with the selection collapsed to a caret.
    EXPECT_EQ(buffer.SelLength(), 0);
}

// At column 5 the next stop is 8, so three spaces go in and the caret ends at 8. Column 4 is
// already on a stop and gets a full four spaces. In "123456\nab", offset 9 is column 2 of the
// second line, so two spaces reach the stop at 4, leaving the caret at 11. A selection is replaced
// by the spaces for the column where it starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabKey,
    testing::Values(KeyCase{"Column0Gets4", "x", 0, 0, kSoft4, "    x", 4},
                    KeyCase{"Column5Gets3", "abcdefg", 5, 0, kSoft4, "abcde   fg", 8},
                    KeyCase{"Column4Gets4", "abcd", 4, 0, kSoft4, "abcd    ", 8},
                    KeyCase{"ColumnCountsFromTheLineStart", "123456\nab", 9, 0, kSoft4, "123456\nab  ", 11},
                    KeyCase{"SelectionIsReplaced", "abXYZ", 2, 3, kSoft4, "ab  ", 4},
                    KeyCase{"HardTabWithoutSoftTabs", "ab", 1, 0, TabRule{0, false}, "a\tb", 2}),
    [](const auto& info) { return std::string(info.param.name); });

class BackspaceKey : public testing::TestWithParam<KeyCase> {};

// Backspace over spaces goes back to the previous stop; in the other cases it deletes one
// character.
TEST_P(BackspaceKey, UnindentsOnlyOverSpaces) {
    const KeyCase& c = GetParam();
    PlainTextBuffer buffer(c.text);
    buffer.Select(c.selStart, c.selLength);
    vel::TypeBackspace(buffer, c.rule);
    EXPECT_EQ(buffer.Text(), c.expected);
    EXPECT_EQ(buffer.SelStart(), c.expectedCaret);
}

// Eight spaces before the caret go back to column 4, deleting four, and six spaces go back to 4,
// deleting two. With "ab" before two spaces, only one is deleted. Offset 11 is column 8 of the
// second line, so columns count from each line's own start. At column 1 on a second line only the
// space goes and the lines are never joined. At offset 0 nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackspaceKey,
    testing::Values(KeyCase{"EightSpacesGoBackToColumn4", "        x", 8, 0, kSoft4, "    x", 4},
                    KeyCase{"SixSpacesGoBackToColumn4", "      x", 6, 0, kSoft4, "    x", 4},
                    KeyCase{"AbAndTwoSpacesDeleteOne", "ab  x", 4, 0, kSoft4, "ab x", 3},
                    KeyCase{"SelectionDeletesNormally", "        x", 4, 4, kSoft4, "    x", 4},
                    KeyCase{"NonSpaceBeforeCaretDeletesNormally", "    ab", 6, 0, kSoft4, "    a", 5},
                    KeyCase{"OffWithoutUnindent", "        x", 8, 0, TabRule{4, false}, "       x", 7},
                    KeyCase{"OffWithHardTabs", "        x", 8, 0, TabRule{0, false}, "       x", 7},
                    KeyCase{"SecondLineCountsItsOwnColumns", "ab\n        x", 11, 0, kSoft4, "ab\n    x", 7},
                    KeyCase{"NeverJoinsLines", "ab\n x", 4, 0, kSoft4, "ab\nx", 3},
                    KeyCase{"AtTheStartNothingHappens", "x", 0, 0, kSoft4, "x", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Like KeyCase, but with a selection start and length expected afterwards, because Shift+Tab can
// leave a selection over the changed lines.
struct UnindentCase {
    const char* name;
    QString text;
    int selStart;
    int selLength;
    TabRule rule;
    QString expected;
    int expectedStart;
    int expectedLength;
};

class ShiftTabKey : public testing::TestWithParam<UnindentCase> {};

TEST_P(ShiftTabKey, TakesOneLevelOfIndentOffTheLines) {
    const UnindentCase& c = GetParam();
    PlainTextBuffer buffer(c.text);
    buffer.Select(c.selStart, c.selLength);
    vel::UnindentLines(buffer, c.rule);
    EXPECT_EQ(buffer.Text(), c.expected);
    EXPECT_EQ(buffer.SelStart(), c.expectedStart);
    EXPECT_EQ(buffer.SelLength(), c.expectedLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftTabKey,
    testing::Values(
        UnindentCase{"CaretLineLosesFourSpaces", "a\n        x\nb", 11, 0, kSoft4, "a\n    x\nb", 7, 0},
        UnindentCase{"SixSpacesGoBackToTheStopAt4", "      x", 6, 0, kSoft4, "    x", 4, 0},
        UnindentCase{"ALeadingTabGoes", "\t\tx", 2, 0, kSoft4, "\tx", 1, 0},
        UnindentCase{"CaretInTheIndentStaysOnItsLine", "    x", 2, 0, kSoft4, "x", 0, 0},
        UnindentCase{"UnindentedLineIsLeftAlone", "x\n", 1, 0, kSoft4, "x\n", 1, 0},
        UnindentCase{"SelectedLinesAllLoseALevel", "    a\n  b\nc\n    d", 2, 12, kSoft4, "a\nb\nc\nd", 0, 7},
        UnindentCase{"ASelectionEndingAtALineStartLeavesThatLine", "    a\n    b", 0, 6, kSoft4, "a\n    b",
                     0, 1},
        UnindentCase{"HardTabsUseStopsOf8", "          x", 10, 0, TabRule{0, false}, "        x", 8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// For size 4, the width always lands on the next multiple of 4. For example, column 5 gives 3, and
// column 8, already on a stop, gives a full 4 rather than 0.
TEST(SoftTabWidth, IsOneToIndentSpace) {
    for (int column = 0; column < 12; ++column) {
        int width = vel::SoftTabWidth(column, 4);
        EXPECT_GE(width, 1);
        EXPECT_LE(width, 4);
        EXPECT_EQ((column + width) % 4, 0);
    }
}

TEST(TabKeyOverwrite, TypesOverTheLineButNotItsBreak) {
    PlainTextBuffer buffer("abcdef\nxy");
    buffer.Select(1, 0);
    // In overwrite mode the inserted spaces replace as many characters as they add.
    vel::TypeTab(buffer, kSoft4, true);  // column 1: three spaces over "bcd"
    EXPECT_EQ(buffer.Text(), "a   ef\nxy");
    buffer.Select(5, 0);
    // Only "f" lies between column 5 and the line break. The three spaces replace it and lengthen
    // the line by two, and "\nxy" is kept.
    vel::TypeTab(buffer, kSoft4, true);  // column 5: three spaces, only "f" is on the line
    EXPECT_EQ(buffer.Text(), "a   e   \nxy");
}

}  // namespace
