#include "ferrovo/editor/qt/DisplayLines.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace vel {

namespace {

// Characters whose width is the same wherever they stand and that offer no break of
// their own beyond a space: the printable ASCII and the Latin-1 letters.
bool PlainWidth(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xC0 && c <= 0xFF); }

constexpr int kLookEffort = 1;
constexpr int kLayoutEffort = 20;

}  // namespace

DisplayLines::DisplayLines(QPlainTextEdit& edit) : edit_(edit) {}

void DisplayLines::Forget(int position) {
    const QTextBlock block = edit_.document()->findBlock(position);
    const int number = block.isValid() ? block.blockNumber() : edit_.document()->blockCount() - 1;
    exactBlocks_ = std::min(exactBlocks_, std::max(0, number));
}

DisplayLines::Setup DisplayLines::CurrentSetup() const {
    const QTextDocument& document = *edit_.document();
    return {edit_.viewport()->width(), document.defaultFont(), document.defaultTextOption().tabStopDistance(),
            document.documentMargin()};
}

void DisplayLines::Restart(const Setup& setup) {
    setup_ = setup;
    exactBlocks_ = 0;
    // The width the text area's layout gives a line.
    available_ = setup.width - 2 * setup.margin;
    const QFontMetricsF metrics(setup.font);
    slack_ = std::max<qreal>(0, -metrics.minRightBearing()) + 2;
    for (int c = 0; c < 256; ++c)
        advances_[c] = PlainWidth(char16_t(c)) ? metrics.horizontalAdvance(QChar(c)) : 0;
}

bool DisplayLines::SurelyOneLine(const QString& text) const {
    if (available_ <= 0) return false;
    qreal width = 0;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\t' && setup_.tabStop > 0) {
            width += setup_.tabStop;  // a tab reaches at most one stop further
        } else if (code < 256 && advances_[code] > 0) {
            width += advances_[code];
        } else {
            return false;
        }
    }
    // Shaping (kerning) may make a line a little wider than its characters' advances.
    return width * (33.0 / 32.0) + slack_ <= available_;
}

int DisplayLines::CountLines(const QString& text) const {
    // Laid out as the text area lays a block out, but kept only for the count: the
    // text area lays out what it shows itself.
    QTextLayout layout(text, setup_.font);
    layout.setTextOption(edit_.document()->defaultTextOption());
    layout.setCacheEnabled(false);
    const qreal width = available_ > 0 ? available_ : qreal(INT_MAX);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

int DisplayLines::SettleBlock(QTextBlock& block) {
    if (block.layout() && block.layout()->lineCount() > 0) return kLookEffort;  // laid out: exact
    const QString text = block.text();
    int lines = 1;
    int effort = kLookEffort;
    if (!SurelyOneLine(text)) {
        lines = CountLines(text);
        effort = kLayoutEffort;
    }
    if (block.lineCount() != lines) block.setLineCount(lines);
    return effort;
}

bool DisplayLines::MakeExact(int lastBlock, int effort) {
    const QTextDocument& document = *edit_.document();
    if (const Setup now = CurrentSetup(); !(now == setup_)) Restart(now);
    if (exactBlocks_ > lastBlock) return true;
    const int linesBefore = document.lineCount();
    QTextBlock block = document.findBlockByNumber(exactBlocks_);
    int spent = 0;
    for (; block.isValid() && exactBlocks_ <= lastBlock && (effort < 0 || spent < effort);
         block = block.next()) {
        spent += SettleBlock(block);
        ++exactBlocks_;
    }
    // The counts were set behind the layout's back: the scroll bar learns the new total.
    if (document.lineCount() != linesBefore) {
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
    }
    return exactBlocks_ > lastBlock || !block.isValid();
}

bool DisplayLines::Settle(const QTextBlock& block, int effort) {
    return MakeExact(block.blockNumber(), effort);
}

int DisplayLines::FirstLineOf(const QTextBlock& block) {
    MakeExact(block.blockNumber());
    return block.firstLineNumber();
}

QTextBlock DisplayLines::BlockOfLine(int line, int* lineInBlock) {
    *lineInBlock = 0;
    if (line < 0) return {};
    const QTextDocument& document = *edit_.document();
    // The counts only grow as they become exact, so the block found moves towards the
    // start until it lies among the exact ones.
    for (;;) {
        QTextBlock block = document.findBlockByLineNumber(line);
        if (!block.isValid() || line >= document.lineCount()) {
            const int known = exactBlocks_;
            MakeExact(document.blockCount() - 1);
            if (known >= document.blockCount()) return {};
            continue;
        }
        const int number = block.blockNumber();
        if (number >= exactBlocks_) {
            MakeExact(number);
            continue;
        }
        *lineInBlock = line - block.firstLineNumber();
        return block;
    }
}

int DisplayLines::LineCount() {
    MakeExact(edit_.document()->blockCount() - 1);
    return edit_.document()->lineCount();
}

}  // namespace vel
