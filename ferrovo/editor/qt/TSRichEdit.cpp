/*
 * Qt's QPlainTextEdit made into the editor's TextBuffer: indexes, display lines and viewport
 * points are converted through the document's blocks and their layouts, and some keys are taken
 * before the base editor sees them. Text given to SetText may have long lines split into several
 * blocks; each block's user state marks the split, every later document change goes through
 * KeepSplitMarks, and Text() joins the parts again with U+2028. While word wrap is on, line
 * numbers come from displayLines_, which each change tells to forget from its position on.
 * BeginUpdate and EndUpdate nest through a counter.
 */
#include "ferrovo/editor/qt/TSRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "ferrovo/editor/qt/SelectionBar.h"
#include "ferrovo/editor/text/LineColumn.h"
#include "ferrovo/editor/text/LongLines.h"
#include "ferrovo/editor/text/Words.h"

namespace vel {

namespace {

// A word is found at a point within this many pixels to its right.
constexpr int kWordReach = 18;
// WordIndexAt retries 2, 4, ... 18 pixels to the left of the point, so nine more probes at most.
constexpr int kWordStep = 2;

// True only when none of Shift, Alt, Control and Meta is held; other modifier flags, such as the
// keypad one, do not count.
bool PlainKey(const QKeyEvent* event) {
    return !(event->modifiers() &
             (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
}

}  // namespace

TSRichEdit::TSRichEdit(QWidget* parent)
    : QPlainTextEdit(parent), displayLines_(*this), selectionBar_(new SelectionBar(this)) {
    selectionBar_->hide();
    // Runs on every change of the document, also during setPlainText; SetText clears splitLines_
    // around that call, so marks are kept only for edits of text already split.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        displayLines_.Forget(position);
        if (splitLines_) KeepSplitMarks(position, removed, added);
    });
}

void TSRichEdit::SetShowSelectionBar(bool show) {
    if (show == showSelectionBar_) return;
    showSelectionBar_ = show;
    // The left margin reserves room for the bar, so it lies beside the text instead of over it.
    setViewportMargins(show ? SelectionBar::kWidth : 0, 0, 0, 0);
    selectionBar_->setVisible(show);
    PlaceSelectionBar();
}

void TSRichEdit::SetIndentSpace(int spaces) {
    // Zero is kept: with it keyPressEvent leaves Tab to the base editor, which types a tab
    // character.
    if (spaces >= 0) tabs_.indentSpace = spaces;
}

int TSRichEdit::CurrentLine() const { return vel::CurrentLine(*this); }

int TSRichEdit::CurrentColumn() const { return vel::CurrentColumn(*this); }

void TSRichEdit::SetTopLine(int line) { vel::SetTopLine(*this, line); }

void TSRichEdit::GoToLineCol(int line, int column) { vel::GoToLineCol(*this, line, column); }

QString TSRichEdit::GetTextRange(int start, int count) const {
    if (count <= 0 || start < 0) return {};
    QTextCursor cursor(document());
    // A start past the end gives empty text; an end past it is cut to Length().
    cursor.setPosition(std::min(start, Length()));
    cursor.setPosition(std::min(start + count, Length()), QTextCursor::KeepAnchor);
    // The selected text holds U+2029 at every block break, the joins of split parts too, so each
    // comes out here as a line feed.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, '\n');
}

int TSRichEdit::CharFromPoint(QPoint point) const {
    // cursorForPosition gives the nearest place even for a point beside or below the text, so the
    // point is checked against the block's rectangle and its lines; outside them there is no
    // character.
    QTextBlock block = cursorForPosition(point).block();
    if (!block.isValid() || !block.layout()) return -1;
    QRectF area = blockBoundingGeometry(block).translated(contentOffset());
    if (point.y() < area.top() || point.y() >= area.bottom()) return -1;
    const QPointF at = QPointF(point) - area.topLeft();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        if (at.y() < line.y() || at.y() >= line.y() + line.height()) continue;
        // Past the end of the line's text: its line break (or the end of the text).
        if (at.x() >= line.naturalTextWidth()) return block.position() + line.textStart() + line.textLength();
        // CursorOnCharacter gives the character under x rather than the nearer edge between two
        // characters.
        return block.position() + line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
    }
    return -1;
}

int TSRichEdit::WordIndexAt(QPoint point) const {
    auto isWord = [this](int index) {
        return index >= 0 && index < Length() && !IsWordDelimiter(document()->characterAt(index));
    };
    int index = CharFromPoint(point);
    for (int back = kWordStep; !isWord(index) && back <= kWordReach; back += kWordStep)
        index = CharFromPoint(point - QPoint(back, 0));
    // -1 when the point and all nine probes to its left miss a word character.
    return isWord(index) ? index : -1;
}

QString TSRichEdit::WordAtPoint(QPoint point, bool select) {
    int index = WordIndexAt(point);
    if (index < 0) return {};
    QTextBlock block = document()->findBlock(index);
    // WordAt gives the word's bounds within the block's text, so block.position() turns them back
    // into document indexes for Select.
    WordRange word = WordAt(block.text(), index - block.position());
    if (select) Select(block.position() + word.start, word.end - word.start);
    return block.text().mid(word.start, word.end - word.start);
}

QString TSRichEdit::WordAtCaret() const {
    if (SelLength() > 0) return GetTextRange(SelStart(), SelLength());
    QTextCursor caret(document());
    caret.setPosition(SelStart());
    QRect place = cursorRect(caret);
    // One pixel right of the caret's left edge, at its middle, is the character after the caret;
    // when that is a delimiter, the leftward probes reach the character before it, so a caret just
    // after a word still gets that word.
    int index = WordIndexAt(QPoint(place.left() + 1, place.center().y()));
    if (index < 0) return {};
    QTextBlock block = document()->findBlock(index);
    WordRange word = WordAt(block.text(), index - block.position());
    return block.text().mid(word.start, word.end - word.start);
}

// characterCount counts the paragraph separator after the last block, so an empty document has
// Length() 0.
int TSRichEdit::Length() const { return document()->characterCount() - 1; }

namespace {

// The user state of a block: whether it goes on the line of the block before (a split
// began it), and whether the block before did so. An edit that splits a block leaves
// the state with its first part, so a line break typed in stays a line break; one
// that joins two blocks leaves the second's, which the second mark puts right.
constexpr int kContinuesLine = 1;
constexpr int kBeforeContinued = 2;

// An unset user state reads -1 and an invalid block, such as the one before the first, has none;
// both count as no marks.
int StateOf(const QTextBlock& block) {
    return block.isValid() && block.userState() > 0 ? block.userState() : 0;
}

}  // namespace

void TSRichEdit::SetText(const QString& text) {
    SplitLines split = SplitLongLines(text);
    // Cleared while the text is replaced so the change handler leaves the marks alone; blockCount_
    // is set afterwards as the count the next edit is compared with.
    splitLines_ = false;
    setPlainText(split.text);
    splitLines_ = !split.continued.empty();
    QTextBlock block = document()->firstBlock();
    int number = 0;
    // Example: continued lines {3, 4}: block 3 gets kContinuesLine, block 4 kBeforeContinued and
    // then kContinuesLine too, block 5 kBeforeContinued; Text() then puts U+2028 before blocks 3
    // and 4. The walk only goes forward, so the numbers must ascend.
    for (int line : split.continued) {
        for (; number < line && block.isValid(); ++number) block = block.next();
        block.setUserState(StateOf(block) | kContinuesLine);
        if (block.next().isValid()) block.next().setUserState(kBeforeContinued);
    }
    blockCount_ = document()->blockCount();
}

void TSRichEdit::KeepSplitMarks(int position, int removed, int added) {
    QTextBlock first = document()->findBlock(position);
    QTextBlock last = document()->findBlock(position + added);
    const int inserted = last.blockNumber() - first.blockNumber();
    // Blocks lost to the removal: the count before, less the count now without the added ones.
    // Example: 10 blocks, a removal across 2 line breaks and an insertion with 1: now 9 blocks,
    // inserted 1, joined 10 - (9 - 1) = 2.
    const int joined = blockCount_ - (document()->blockCount() - inserted);
    blockCount_ = document()->blockCount();
    // Joined: the first block goes on as the block before the change did.
    if (removed > 0 && joined > 0 && first.position() < position) {
        // The surviving block carries the second block's state, whose kBeforeContinued bit says
        // whether the old first block continued its line; that bit becomes its kContinuesLine bit
        // again.
        int state = StateOf(first);
        first.setUserState((state & kBeforeContinued) ? state | kContinuesLine : state & ~kContinuesLine);
    }
    // The document's first block has no line before it to continue.
    if (!first.previous().isValid()) first.setUserState(0);
    // kBeforeContinued is recomputed from each block's predecessor, from the first changed block
    // through the block after the last one, whose predecessor may have changed; the loop stops
    // after that block.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        int state = StateOf(block) & ~kBeforeContinued;
        // A block the inserted text began is after a line break of its own.
        if (block.blockNumber() > first.blockNumber() && block.blockNumber() <= last.blockNumber())
            state &= ~kContinuesLine;
        if (StateOf(block.previous()) & kContinuesLine) state |= kBeforeContinued;
        block.setUserState(state);
        if (block.blockNumber() > last.blockNumber()) break;
    }
}

QString TSRichEdit::Text() const {
    // Without splits every block break is a line feed, which toPlainText already gives.
    if (!splitLines_) return toPlainText();
    QString text;
    text.reserve(document()->characterCount());
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != document()->firstBlock())
            text += (StateOf(block) & kContinuesLine) ? QChar(QChar::LineSeparator) : QChar(u'\n');
        text += block.text();
    }
    // As toPlainText gives it.
    text.replace(QChar::Nbsp, u' ');
    return text;
}

QString TSRichEdit::SavedText() const {
    QString text = Text();
    // Each U+2028 is dropped, so the split parts are written back as one line.
    if (splitLines_) text.remove(QChar::LineSeparator);
    return text;
}

int TSRichEdit::SelStart() const { return textCursor().selectionStart(); }

int TSRichEdit::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void TSRichEdit::Select(int start, int length) {
    // The start is held within the text and the end between the start and the text's end:
    // Select(5, -3) puts the caret at 5 with nothing selected.
    start = std::clamp(start, 0, Length());
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, start, Length()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TSRichEdit::ReplaceSelection(const QString& text) {
    QTextCursor cursor = textCursor();
    // textCursor() is a copy: insertText replaces the selection, and setting the copy back puts
    // the caret after the inserted text.
    cursor.insertText(text);
    setTextCursor(cursor);
}

const QTextLayout& TSRichEdit::LaidOut(const QTextBlock& block) const {
    document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    return *block.layout();
}

QTextBlock TSRichEdit::BlockOfLine(int line, int* lineInBlock) const {
    *lineInBlock = 0;
    if (line < 0) return {};
    // Without wrap each block is one line, numbered as the block, and lineInBlock stays 0.
    if (!WordWrap()) return document()->findBlockByNumber(line);
    return displayLines_.BlockOfLine(line, lineInBlock);
}

int TSRichEdit::LineCount() const {
    return WordWrap() ? displayLines_.LineCount() : document()->blockCount();
}

int TSRichEdit::LineIndex(int line) const {
    int inBlock = 0;
    QTextBlock block = BlockOfLine(line, &inBlock);
    if (!block.isValid()) return -1;
    // A block's first display line starts with the block, so no layout is needed.
    if (inBlock == 0) return block.position();
    return block.position() + LaidOut(block).lineAt(inBlock).textStart();
}

int TSRichEdit::LineLength(int line) const {
    int inBlock = 0;
    QTextBlock block = BlockOfLine(line, &inBlock);
    if (!block.isValid()) return 0;
    // The block's length counts its line break, which the line's length leaves out.
    if (!WordWrap()) return block.length() - 1;
    return LaidOut(block).lineAt(inBlock).textLength();
}

int TSRichEdit::LineFromChar(int index) const {
    // An index outside the text is held to its ends before the block is looked up.
    QTextBlock block = document()->findBlock(std::clamp(index, 0, Length()));
    if (!block.isValid()) block = document()->lastBlock();
    if (!WordWrap()) return block.blockNumber();
    const int first = displayLines_.FirstLineOf(block);
    // The block's first display line plus the line's number in its layout; a position the layout
    // has no line for counts as the block's first line.
    QTextLine inBlock = LaidOut(block).lineForTextPosition(index - block.position());
    return first + (inBlock.isValid() ? inBlock.lineNumber() : 0);
}

bool TSRichEdit::LineReady(int index, int effort) {
    // Without wrap lines are blocks, which are always known; with it displayLines_ settles the
    // counts up to the index's block with the given effort, and its answer is returned.
    if (!WordWrap()) return true;
    QTextBlock block = document()->findBlock(std::clamp(index, 0, Length()));
    if (!block.isValid()) block = document()->lastBlock();
    return displayLines_.Settle(block, effort);
}

// QPlainTextEdit's vertical scroll bar counts lines, so its value is the top line and setting it
// scrolls there.
int TSRichEdit::FirstVisibleLine() const { return verticalScrollBar()->value(); }

void TSRichEdit::ScrollToLine(int line) { verticalScrollBar()->setValue(line); }

void TSRichEdit::BeginUpdate() {
    // Only the outermost BeginUpdate stops painting.
    if (updateDepth_++ == 0) viewport()->setUpdatesEnabled(false);
}

void TSRichEdit::EndUpdate() {
    // An EndUpdate without a BeginUpdate does nothing, and only the last one paints again; the
    // selection bar lies outside the viewport, so it is repainted on its own.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
    selectionBar_->update();
}

int TSRichEdit::Find(const QString& needle, int from) const {
    // The document's own search finds nothing across a line break.
    if (needle.contains('\n')) return TextBuffer::Find(needle, from);
    // An empty needle finds nothing. With no flags the document's search ignores case and gives a
    // null cursor when nothing matches.
    if (needle.isEmpty()) return -1;
    QTextCursor found = document()->find(needle, from);
    return found.isNull() ? -1 : found.selectionStart();
}

void TSRichEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // Escape is reported as the character 27 and goes no further.
        if (OnKeyPress) OnKeyPress(QChar(27));
        event->accept();  // the text keeps its Escape; it does not close the window
        return;
    }
    // Only a plain Insert toggles; with a modifier it goes to the base editor.
    if (key == Qt::Key_Insert && PlainKey(event)) {
        setOverwriteMode(!overwriteMode());
        if (OnModeChange) OnModeChange(overwriteMode());
        return;
    }
    // Tab is typed through the tab rule only when a tab size is set and the text can change;
    // otherwise it falls through, is reported and is typed by the base editor.
    if (key == Qt::Key_Tab && PlainKey(event) && tabs_.indentSpace != 0 && !isReadOnly()) {
        if (OnKeyPress) OnKeyPress('\t');
        TypeTab(*this, tabs_, overwriteMode());
        ensureCursorVisible();
        return;
    }
    // Shift+Tab arrives as Backtab: it takes one level of indent off the lines.
    if ((key == Qt::Key_Backtab || (key == Qt::Key_Tab && event->modifiers() == Qt::ShiftModifier)) &&
        !isReadOnly()) {
        UnindentLines(*this, tabs_);
        ensureCursorVisible();
        return;
    }
    if (key == Qt::Key_Backspace && !isReadOnly()) {
        // Whether Backspace takes off a level of indent is checked before the base editor deletes
        // and finished after it; Backspace is not reported to OnKeyPress.
        const bool unindent = UnindentPending(*this, tabs_);
        QPlainTextEdit::keyPressEvent(event);
        if (unindent) CompleteUnindent(*this, tabs_);
        return;
    }
    // Only the first character of the key's text is reported.
    if (OnKeyPress && !event->text().isEmpty()) OnKeyPress(event->text().front());
    QPlainTextEdit::keyPressEvent(event);
}

void TSRichEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // Placed after the base resize, so contentsRect already has the new size.
    PlaceSelectionBar();
}

void TSRichEdit::PlaceSelectionBar() {
    QRect area = contentsRect();
    // The bar fills the left margin set in SetShowSelectionBar, over the contents' whole height.
    selectionBar_->setGeometry(area.left(), area.top(), SelectionBar::kWidth, area.height());
}

void TSRichEdit::SelectLinesAt(int y, bool extend) {
    // The line at height y, found from the character at the viewport's left edge.
    int line = LineFromChar(cursorForPosition(QPoint(0, y)).position());
    int start = LineIndex(line);
    int end = line + 1 < LineCount() ? LineIndex(line + 1) : Length();
    // A new click, or a drag with no anchor yet, anchors at this line's start.
    if (!extend || barAnchor_ < 0) barAnchor_ = start;
    int anchorLine = LineFromChar(barAnchor_);
    int anchorEnd = anchorLine + 1 < LineCount() ? LineIndex(anchorLine + 1) : Length();
    int from = std::min(barAnchor_, start);
    Select(from, std::max(anchorEnd, end) - from);
}

}  // namespace vel
