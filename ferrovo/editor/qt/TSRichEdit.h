#pragma once
// The editor's text control: Qt's plain-text editor with the keys of a programmer's
// editor (soft tabs, backspace unindent, Insert toggling overwrite with a change
// event), three bookmarks, a selection bar beside the text, and the line and word
// helpers of the editor's commands. It is the TextBuffer the editor's commands work on;
// its lines are display lines while word wrap is on.
#include <QPlainTextEdit>
#include <functional>

#include "ferrovo/editor/qt/DisplayLines.h"
#include "ferrovo/editor/text/Bookmarks.h"
#include "ferrovo/editor/text/SoftTabs.h"
#include "ferrovo/editor/text/TextBuffer.h"

namespace vel {

class SelectionBar;

class TSRichEdit : public QPlainTextEdit, public TextBuffer {
    Q_OBJECT

public:
    explicit TSRichEdit(QWidget* parent = nullptr);

    QString Tags;         // kept with the control; nothing reads it
    Bookmarks bookmarks;  // BML1..BML3 and BMC1..BMC3

    bool ShowSelectionBar() const { return showSelectionBar_; }
    void SetShowSelectionBar(bool show);

    // Called after the plain Insert key toggled overwrite; true when now overwriting.
    std::function<void(bool IsStateOverwrite)> OnModeChange;
    // Called for every character typed into the text, Escape included.
    std::function<void(QChar key)> OnKeyPress;

    int IndentSpace() const { return tabs_.indentSpace; }
    void SetIndentSpace(int spaces);  // a negative value is ignored
    bool BackSpaceUnIndent() const { return tabs_.backSpaceUnIndent; }
    void SetBackSpaceUnIndent(bool on) { tabs_.backSpaceUnIndent = on; }
    bool OverwriteState() const { return overwriteMode(); }

    int CurrentLine() const;
    int CurrentColumn() const;
    int TopLine() const { return FirstVisibleLine(); }
    void SetTopLine(int line);
    void GoToLineCol(int line, int column);
    QString GetTextRange(int start, int count) const;

    // Points are in the text area's (viewport's) coordinates. CharFromPoint is the
    // index of the character at the point, or -1 where there is no text.
    int CharFromPoint(QPoint point) const;
    QString WordAtPoint(QPoint point, bool select);

    // TextBuffer
    QString Text() const override;
    int Length() const override;
    // Lines too long to edit are shown split (LongLines.h): each block a split
    // began is marked, and Text() holds U+2028 there.
    void SetText(const QString& text) override;
    QString SavedText() const override;
    bool ShowsLinesSplit() const override { return splitLines_; }
    int SelStart() const override;
    int SelLength() const override;
    void Select(int start, int length) override;
    void ReplaceSelection(const QString& text) override;
    int LineCount() const override;
    int LineIndex(int line) const override;
    int LineLength(int line) const override;
    int LineFromChar(int index) const override;
    bool LineReady(int index, int effort) override;
    int FirstVisibleLine() const override;
    void ScrollToLine(int line) override;
    bool WordWrap() const override { return lineWrapMode() != NoWrap; }
    void SetWordWrap(bool on) override { setLineWrapMode(on ? WidgetWidth : NoWrap); }
    bool Modified() const override { return document()->isModified(); }
    void SetModified(bool modified) override { document()->setModified(modified); }
    void BeginUpdate() override;
    void EndUpdate() override;
    int Find(const QString& needle, int from) const override;
    QString WordAtCaret() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SelectionBar;

    // The block laid out (for its lines' places), returned.
    const QTextLayout& LaidOut(const QTextBlock& block) const;
    // The block holding a display line, and the line's number within it.
    QTextBlock BlockOfLine(int line, int* lineInBlock) const;
    int WordIndexAt(QPoint point) const;
    void PlaceSelectionBar();
    void SelectLinesAt(int y, bool extend);

    mutable DisplayLines displayLines_;  // counts the lines while word wrap is on
    TabRule tabs_;
    bool showSelectionBar_ = false;
    SelectionBar* selectionBar_;
    int updateDepth_ = 0;
    int barAnchor_ = -1;  // where a drag in the selection bar began
    // Keeps each block's marks of a split line true after an edit.
    void KeepSplitMarks(int position, int removed, int added);

    bool splitLines_ = false;  // SetText split long lines
    int blockCount_ = 0;       // the blocks before the last edit
};

}  // namespace vel
