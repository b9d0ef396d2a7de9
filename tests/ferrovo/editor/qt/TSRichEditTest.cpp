/*
 * Exercises TSRichEdit through real key and mouse events. It covers spaces typed for Tab,
 * backspace unindent, overwrite mode, moving by line and column, word lookup, display lines under
 * word wrap, the selection bar and Find. It also covers how lines longer than kLongestShownLine
 * are split for display and joined again on saving. The fixture shows a 400 by 300 control with an
 * indent of four and backspace unindent on. Start sets the text and then selects the given count
 * of characters forward from the caret.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <vector>

#include "ferrovo/editor/qt/TSRichEdit.h"
#include "ferrovo/editor/text/LongLines.h"

namespace {

using vel::TSRichEdit;

class RichEditTest : public testing::Test {
protected:
    // The control is shown, so layout, cursor rectangles and key handling act as they would on
    // screen.
    RichEditTest() {
        re.resize(400, 300);
        re.show();
        re.SetIndentSpace(4);
        re.SetBackSpaceUnIndent(true);
    }
    void Start(const QString& text, int caret, int selected = 0) {
        re.SetText(text);
        re.Select(caret, selected);
    }
    TSRichEdit re;
};

TEST_F(RichEditTest, TabKeyTypesSpacesToTheNextStop) {
    struct Case {
        QString text;
        int caret;
        QString expected;
        int column;
    } cases[] = {{"x", 0, "    x", 4}, {"abcdefg", 5, "abcde   fg", 8}, {"abcd", 4, "abcd    ", 8}};
    // Stops fall every four columns: caret 0 gets four spaces to column 4, caret 5 gets three
    // spaces to column 8, and caret 4, already on a stop, gets a full four to column 8.
    for (const Case& c : cases) {
        Start(c.text, c.caret);
        QTest::keyClick(&re, Qt::Key_Tab);
        EXPECT_EQ(re.toPlainText(), c.expected);
        EXPECT_EQ(re.CurrentColumn(), c.column);
    }
    // With an indent size of zero, Tab inserts a real tab character.
    re.SetIndentSpace(0);
    Start("ab", 1);
    QTest::keyClick(&re, Qt::Key_Tab);
    EXPECT_EQ(re.toPlainText(), "a\tb");
    re.SetIndentSpace(-3);  // ignored
    EXPECT_EQ(re.IndentSpace(), 0);
}

TEST_F(RichEditTest, BackspaceUnindentsOverSpacesOnly) {
    struct Case {
        QString text;
        int caret;
        int selected;
        QString expected;
        int column;
    } cases[] = {
        {"        x", 8, 0, "    x", 4},
        {"ab  x", 4, 0, "ab x", 3},
        {"        x", 4, 4, "    x", 4},
        {"    ab", 6, 0, "    a", 5},
    };
    // Only spaces before the caret unindent: eight spaces go back to the stop at 4. With text
    // before the spaces, a selection or a letter before the caret, Backspace removes just one
    // character or the selection.
    for (const Case& c : cases) {
        Start(c.text, c.caret, c.selected);
        QTest::keyClick(&re, Qt::Key_Backspace);
        EXPECT_EQ(re.toPlainText(), c.expected) << c.text.toStdString();
        EXPECT_EQ(re.CurrentColumn(), c.column) << c.text.toStdString();
    }
}

TEST_F(RichEditTest, InsertKeyTogglesOverwriteAndReportsIt) {
    std::vector<bool> changes;
    re.OnModeChange = [&](bool overwrite) { changes.push_back(overwrite); };
    QTest::keyClick(&re, Qt::Key_Insert);
    QTest::keyClick(&re, Qt::Key_Insert);
    // Shift+Insert does not toggle, so only two changes are reported and the control ends in
    // insert mode.
    QTest::keyClick(&re, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(re.OverwriteState());
    // Overwrite goes on again, so typing XY over abc replaces a and b instead of inserting.
    QTest::keyClick(&re, Qt::Key_Insert);
    Start("abc", 0);
    QTest::keyClicks(&re, "XY");
    EXPECT_EQ(re.toPlainText(), "XYc");
}

TEST_F(RichEditTest, EscapeReachesTheKeyPressHandler) {
    std::vector<QChar> keys;
    re.OnKeyPress = [&](QChar key) { keys.push_back(key); };
    QTest::keyClick(&re, Qt::Key_A);
    // Escape reaches OnKeyPress as character 27, just as a letter arrives as itself.
    QTest::keyClick(&re, Qt::Key_Escape);
    EXPECT_EQ(keys, (std::vector<QChar>{QChar('a'), QChar(27)}));
}

TEST_F(RichEditTest, GoToLineColOnTenLines) {
    QStringList lines;
    for (int i = 0; i < 9; ++i) lines << "a longer line";
    re.SetText(lines.join('\n') + "\nend");
    // A line past the end clamps to the last line, 9, since lines count from 0, and the column
    // clamps to that line's length, 3 for end.
    re.GoToLineCol(100, 5);
    EXPECT_EQ(re.CurrentLine(), 9);
    EXPECT_EQ(re.CurrentColumn(), 3);
    re.GoToLineCol(4, 5);
    EXPECT_EQ(re.CurrentLine(), 4);
    EXPECT_EQ(re.CurrentColumn(), 5);
    EXPECT_EQ(re.GetTextRange(re.SelStart(), 4), "ger ");
    EXPECT_EQ(re.GetTextRange(0, 0), "");
}

TEST_F(RichEditTest, WordAtCaretAndAtAPoint) {
    // With the caret at the start of world the word is world, right after hello it is hello, and
    // with a selection the selected text wor is returned instead of a whole word.
    Start("hello world", 6);
    EXPECT_EQ(re.WordAtCaret(), "world");
    Start("hello world", 5);  // just after hello
    EXPECT_EQ(re.WordAtCaret(), "hello");
    Start("hello world", 6, 3);
    EXPECT_EQ(re.WordAtCaret(), "wor");

    Start("hello world", 0);
    QTextCursor at(re.document());
    at.setPosition(8);
    QPoint inside = re.cursorRect(at).center();
    // One pixel right of the centre of position 8's cursor rectangle still maps to 8, inside
    // world.
    EXPECT_EQ(re.CharFromPoint(inside + QPoint(1, 0)), 8);
    // Passing true also selects the word under the point, which starts at 6 and is 5 long.
    EXPECT_EQ(re.WordAtPoint(inside, true), "world");
    EXPECT_EQ(re.SelStart(), 6);
    EXPECT_EQ(re.SelLength(), 5);
    // A point below the last line gives a negative result, not the nearest position.
    EXPECT_LT(re.CharFromPoint(QPoint(5, 280)), 0);  // below the text
}

TEST_F(RichEditTest, WrappedLinesAreDisplayLines) {
    re.SetWordWrap(true);
    // At 120 pixels wide, the 200-character first line wraps into several display lines.
    re.resize(120, 300);
    QString words;
    for (int i = 0; i < 40; ++i) words += "word ";
    re.SetText(words + "\nnext");
    ASSERT_GT(re.LineCount(), 3);
    const int last = re.LineCount() - 1;
    // LineIndex and LineFromChar count display lines: the last one starts at the last block, and
    // each line's start maps back to its own number.
    EXPECT_EQ(re.LineIndex(last), re.document()->lastBlock().position());
    for (int line = 0; line <= last; ++line) EXPECT_EQ(re.LineFromChar(re.LineIndex(line)), line);
    re.GoToLineCol(1, 0);
    EXPECT_GT(re.SelStart(), 0);
    EXPECT_EQ(re.CurrentColumn(), 0);
    re.SetWordWrap(false);
    // Without wrapping, the count falls back to the two blocks.
    EXPECT_EQ(re.LineCount(), 2);
}

// The display lines as the text area itself lays them out: every block laid out.
int LaidOutLines(TSRichEdit& edit, std::vector<int>* firstLines = nullptr) {
    // Counting starts at zero and each block adds its layout's line count, so firstLines holds
    // each block's first display line.
    int lines = 0;
    for (QTextBlock block = edit.document()->firstBlock(); block.isValid(); block = block.next()) {
        // Asking for the bounding rectangle makes the layout lay the block out, so its line count
        // matches the current width and font.
        edit.document()->documentLayout()->blockBoundingRect(block);
        if (firstLines) firstLines->push_back(lines);
        lines += block.layout()->lineCount();
    }
    return lines;
}

// The counts are checked against a twin control of the same size, font and text that
// lays every block out, so that the control under test keeps whatever it remembered.
TEST_F(RichEditTest, WrappedLineCountsStayTrueAfterEditsResizesAndFontChanges) {
    re.SetWordWrap(true);
    re.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the twin's width is the same at once
    re.resize(300, 200);
    QStringList blocks;
    // Block i holds 4 times (i mod 11) five-character words and (i mod 3) tab-x pairs, so at 300
    // pixels some blocks wrap and others stay one line, and tab stops affect the widths.
    for (int i = 0; i < 300; ++i)
        blocks << QString("word ").repeated(qsizetype{i % 11} * 4) + QString("\tx").repeated(i % 3);
    re.SetText(blocks.join('\n'));
    // Edits through the document, away from the caret: the text area does not scroll
    // to them, so it lays none of their blocks out itself.
    auto edit = [this](int block, int offset, int removed, const QString& text) {
        QTextCursor cursor(re.document());
        // The offset counts from the block's start and may be negative: -1 at block 250 lands on
        // the line break before it, so removing one character joins it to block 249.
        cursor.setPosition(re.document()->findBlockByNumber(block).position() + offset);
        // Extending the cursor by the removed count with KeepAnchor selects the text that
        // insertText replaces.
        cursor.setPosition(cursor.position() + removed, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in order and build on each other, so undo reverts the shortening just before
    // it, and the resizes, font and tab stops each move where blocks wrap.
    const Step steps[] = {
        {"loaded", [] {}},
        {"long line typed far down", [&] { edit(150, 0, 0, QString("longer ").repeated(40)); }},
        {"line break typed in a long line", [&] { edit(200, 20, 0, "\n"); }},
        {"lines joined", [&] { edit(250, -1, 1, {}); }},
        {"a wrapping line shortened",
         [&] { edit(230, 0, re.document()->findBlockByNumber(230).length() - 1, "x"); }},
        {"undone", [&] { re.undo(); }},
        {"narrower", [&] { re.resize(170, 200); }},
        {"wider", [&] { re.resize(520, 200); }},
        {"larger font",
         [&] {
             QFont font = re.font();
             // Five points larger widens every line and changes where blocks wrap.
             font.setPointSize(font.pointSize() + 5);
             re.setFont(font);
         }},
        {"tab stops", [&] { re.setTabStopDistance(re.tabStopDistance() * 3); }},
    };
    for (const Step& step : steps) {
        step.change();
        // Asked in an order that leaves most blocks to the counting, the last first.
        const int lastLine = re.LineFromChar(re.Length());
        const int count = re.LineCount();
        // The middle block's first line is checked as well, since it depends on the counts of all
        // blocks before it.
        const int middle = re.document()->blockCount() / 2;
        const int middleLine = re.LineFromChar(re.document()->findBlockByNumber(middle).position());

        // The twin gets the same size, font, tab stops, wrapping and scroll bar, so its layout of
        // the same text is the expected answer.
        TSRichEdit twin;
        twin.resize(re.size());
        twin.setFont(re.font());
        twin.setTabStopDistance(re.tabStopDistance());
        twin.SetWordWrap(true);
        twin.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        twin.show();
        twin.SetText(re.Text());
        // If the viewports differ in width the expected wrapping would not apply, so a mismatch
        // ends the test instead of comparing.
        ASSERT_EQ(twin.viewport()->width(), re.viewport()->width()) << step.name;
        std::vector<int> firstLines;
        const int expected = LaidOutLines(twin, &firstLines);
        EXPECT_GT(expected, re.document()->blockCount()) << step.name;  // some blocks wrap
        EXPECT_EQ(count, expected) << step.name;
        EXPECT_EQ(lastLine, expected - 1) << step.name;
        EXPECT_EQ(middleLine, firstLines[middle]) << step.name;
        // Every 37th block's first display line must map back to that block's start, which samples
        // the whole document without checking each block.
        for (int block = 0; block < re.document()->blockCount(); block += 37) {
            EXPECT_EQ(re.LineIndex(firstLines[block]), re.document()->findBlockByNumber(block).position())
                << step.name << " block " << block;
        }
    }
}

TEST_F(RichEditTest, SelectionBarClickSelectsAWholeLine) {
    re.SetShowSelectionBar(true);
    re.SetWordWrap(false);
    Start("first\nsecond\nthird", 0);
    QTextCursor second(re.document());
    second.setPosition(8);
    QWidget* bar = nullptr;
    // Finds the bar among the control's child widgets by its class name.
    for (QWidget* child : re.findChildren<QWidget*>())
        if (child->metaObject()->className() == QByteArray("vel::SelectionBar")) bar = child;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // A click in the bar at the height of the second line selects that line, starting at 6, right
    // after first and its line break.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, re.cursorRect(second).center().y()));
    EXPECT_EQ(re.SelStart(), 6);
    EXPECT_EQ(re.SelLength(), 7);  // the line with its line break
}

TEST_F(RichEditTest, FindIgnoresCaseAndCrossesLinesWhenAsked) {
    re.SetText("xabcx\nABC");
    // Case is ignored: ABC finds abc at 1, and a search from 2 skips it and finds ABC on the
    // second line at 6.
    EXPECT_EQ(re.Find("ABC", 0), 1);
    EXPECT_EQ(re.Find("abc", 2), 6);
    // A pattern with a line break matches across lines: x, the break and A start at 4.
    EXPECT_EQ(re.Find("X\nA", 0), 4);
    // No match gives -1.
    EXPECT_EQ(re.Find("zzz", 0), -1);
}

// A text of lines too long to edit (one line of 10 MB froze the control) is shown in
// blocks of at most kLongestShownLine characters, and saved with its lines as they
// were: after typing into a split line, a line break typed in, joining across a
// split, and replacing the whole text with itself (as the trim command does).
TEST_F(RichEditTest, LinesTooLongToEditAreShownSplitAndSavedWhole) {
    // Forty-letter words with spaces fill the long line to at least five times the limit, so it
    // splits at spaces; the line of x characters has no spaces and splits at the limit.
    QString word = QString(40, u'w') + u' ';
    QString longLine;
    while (longLine.size() < qsizetype{5} * vel::kLongestShownLine) longLine += word;
    const QString text =
        "short\n" + longLine + "\n" + QString(qsizetype{3} * vel::kLongestShownLine, u'x') + "\nend";
    re.SetText(text);
    EXPECT_TRUE(re.ShowsLinesSplit());
    // Splitting for display does not count as a change.
    EXPECT_FALSE(re.Modified());
    for (QTextBlock block = re.document()->firstBlock(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, vel::kLongestShownLine);
    EXPECT_GE(re.document()->blockCount(), 3 + 5 + 3);
    EXPECT_EQ(re.SavedText(), text);
    // One position for each break put in, as for a line break: U+2028 in Text().
    const int breaks = re.document()->blockCount() - 4;
    EXPECT_EQ(re.Text().count(QChar::LineSeparator), breaks);
    // Each break adds one character, so Text is longer than the saved text by exactly that count.
    EXPECT_EQ(re.Text().size(), text.size() + breaks);
    EXPECT_EQ(re.Text().count(u'\n'), 3) << "the lines' own breaks";

    QString expected = text;
    // A place in the long line: 6 skips short and its line break, then 2 limits and 7 more
    // characters; subtracting the separators before it gives the same place in the saved text.
    const int inLong = 6 + 2 * vel::kLongestShownLine + 7;
    const int saved = inLong - static_cast<int>(re.Text().left(inLong).count(QChar::LineSeparator));
    re.Select(inLong, 0);
    QTest::keyClicks(&re, "typed");
    expected.insert(saved, "typed");
    EXPECT_EQ(re.SavedText(), expected);
    QTest::keyClick(&re, Qt::Key_Return);
    // Return puts a real line break right after the five typed characters, and the saved text
    // keeps it.
    expected.insert(saved + 5, u'\n');
    EXPECT_EQ(re.SavedText(), expected);

    // A break put in, taken out: the line's parts are one again.
    const int firstBreak = static_cast<int>(re.Text().indexOf(QChar::LineSeparator));
    re.Select(firstBreak, 1);
    // Deleting the first separator joins the two parts, and the saved text stays the same.
    re.ReplaceSelection("");
    EXPECT_EQ(re.SavedText(), expected);

    re.Select(0, re.Length());
    // Replacing the whole text with itself, separators included, must not add those separators to
    // the saved text.
    re.ReplaceSelection(re.Text());
    EXPECT_EQ(re.SavedText(), expected);

    // Lines of a usual length are shown as they are.
    re.SetText("a\nb");
    EXPECT_FALSE(re.ShowsLinesSplit());
    EXPECT_EQ(re.SavedText(), "a\nb");
}

TEST(LongLines, SplitsAtASpaceInThePiecesSecondHalfElseAtTheLimitNeverInAPair) {
    // One character stored as two UTF-16 units, which must stay in the same piece.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    struct Case {
        QString text;
        QString shown;
        std::vector<int> continued;
    } cases[] = {
        {"abcdefghij", "abcdefghij", {}},
        {"abcdefghijkl", "abcdefghij\nkl", {1}},
        {"abc defghijkl", "abc defghi\njkl", {1}},
        {"abcdefg hijkl", "abcdefg \nhijkl", {1}},
        {"x\nabcdefghijklmnopqrstuvw\ny", "x\nabcdefghij\nklmnopqrst\nuvw\ny", {2, 3}},
        {"abcdefghi" + pair + "z", "abcdefghi\n" + pair + "z", {1}},
        {QString("abcdefghijkl") + QChar(QChar::LineSeparator),
         QString("abcdefghijkl") + QChar(QChar::LineSeparator),
         {}},
    };
    // With a limit of 10, twelve letters split after ten. A space at index 7, in the second half,
    // splits just after it, while one at index 3 is too early and the limit wins. Twenty-three
    // letters give three pieces, marked as blocks 2 and 3. A pair that would straddle 10 moves
    // whole to the next piece, and a line ending in U+2028 is left as it is.
    for (const auto& c : cases) {
        vel::SplitLines split = vel::SplitLongLines(c.text, 10);
        EXPECT_EQ(split.text, c.shown) << c.text.toStdString();
        EXPECT_EQ(split.continued, c.continued) << c.text.toStdString();
        QString joined = split.text;
        // Each continued block adds one newline, so the shown text is longer by their count.
        EXPECT_EQ(joined.size(), c.text.size() + static_cast<qsizetype>(c.continued.size()));
    }
}

}  // namespace
