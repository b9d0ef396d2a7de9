#pragma once
// The display lines of a word-wrapped plain text control, counted without laying out
// the whole text. The document keeps a line count per block and their running sums;
// a block that was never laid out counts as one line there. DisplayLines makes those
// counts exact for the leading blocks as far as a question needs: a block already
// laid out is exact, a block whose text is surely narrower than the text area is one
// line, and only the blocks left over have their lines counted by a layout of their
// own. How many leading blocks are exact is remembered until an edit reaches back into
// them, or until the width, the font, the tab stops or the margin change (a new width
// lays every block out anew).
#include <QFont>
#include <QTextBlock>
#include <array>

class QPlainTextEdit;

namespace vel {

class DisplayLines {
public:
    explicit DisplayLines(QPlainTextEdit& edit);

    // The first display line of the block, every count before it exact.
    int FirstLineOf(const QTextBlock& block);
    // The block holding a display line, and the line's number within it; an invalid
    // block for a line past the end.
    QTextBlock BlockOfLine(int line, int* lineInBlock);
    int LineCount();

    // Makes the counts exact up to the block, doing at most about `effort` units of
    // work (a block looked at is one, a block counted by a layout twenty): true once
    // they are, false when work is left for another call.
    bool Settle(const QTextBlock& block, int effort);

    // An edit at this character index: the counts from its block on are not known.
    void Forget(int position);

private:
    struct Setup {
        int width = -1;
        QFont font;
        qreal tabStop = 0;
        qreal margin = 0;
        bool operator==(const Setup&) const = default;
    };

    // Exact counts for the blocks up to and including this block number, within the
    // effort (negative: no bound); true once they are.
    bool MakeExact(int lastBlock, int effort = -1);
    // The block's count made exact; the work that took.
    int SettleBlock(QTextBlock& block);
    bool SurelyOneLine(const QString& text) const;
    int CountLines(const QString& text) const;
    Setup CurrentSetup() const;
    void Restart(const Setup& setup);

    QPlainTextEdit& edit_;
    Setup setup_;
    int exactBlocks_ = 0;                // the blocks before this number have exact counts
    qreal available_ = 0;                // the width a line may take
    qreal slack_ = 0;                    // what overhanging glyphs may add to a line
    std::array<qreal, 256> advances_{};  // 0 where a character is left to a layout
};

}  // namespace vel
