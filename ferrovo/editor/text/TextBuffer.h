#pragma once
// The text that the editor's commands work on: the text itself, the selection, the
// lines, the scroll position and the modified mark. The editor's text control is one;
// PlainTextBuffer keeps the same in memory for the tests.
//
// Positions are character indexes into Text(), where a line break is one character
// ('\n'). A line is the control's line: a display line while word wrap is on (a
// buffer without a display has no wrapped lines). Lines count from 0; the line after
// a final line break exists and is empty.
#include <QString>

namespace vel {

class TextBuffer {
public:
    virtual ~TextBuffer() = default;

    virtual QString Text() const = 0;
    virtual int Length() const = 0;
    // Replaces the whole text, not as an edit that can be undone: the caret goes to 0
    // and the text is unmodified.
    virtual void SetText(const QString& text) = 0;
    // The text as it is saved. A control may show lines too long to edit split
    // (LongLines.h): Text() then holds U+2028 where a line was split, and this the
    // lines as they were.
    virtual QString SavedText() const { return Text(); }
    // Whether SetText split lines for display.
    virtual bool ShowsLinesSplit() const { return false; }

    // The selection runs from SelStart over SelLength characters; the caret stands at
    // its end after Select and after ReplaceSelection.
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void Select(int start, int length) = 0;
    // Replaces the selection (or inserts at the caret) and leaves the caret behind the
    // new text, with nothing selected.
    virtual void ReplaceSelection(const QString& text) = 0;

    virtual int LineCount() const = 0;
    // The index of the line's first character; -1 for a line that does not exist.
    virtual int LineIndex(int line) const = 0;
    // The characters of the line without its line break.
    virtual int LineLength(int line) const = 0;
    virtual int LineFromChar(int index) const = 0;
    // Whether LineFromChar(index) is told without much work: false while that needs
    // more than `effort` steps (a long wrapped text whose lines are not all counted
    // yet), some of which each call does. Unitless: about a block a step.
    virtual bool LineReady(int /*index*/, int /*effort*/) { return true; }

    virtual int FirstVisibleLine() const = 0;
    virtual void ScrollToLine(int line) = 0;

    virtual bool WordWrap() const = 0;
    virtual void SetWordWrap(bool on) = 0;

    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;

    // A bracket around many changes: no repainting in between. Brackets nest.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    // The first index at or after from where needle stands, letters compared without
    // regard to case; -1 when there is none.
    virtual int Find(const QString& needle, int from) const;

    // The selected text, or else the word at the caret.
    virtual QString WordAtCaret() const;
};

// BeginUpdate now, EndUpdate when the scope ends, also when it ends by an exception.
class UpdateBracket {
public:
    explicit UpdateBracket(TextBuffer& buffer) : buffer_(buffer) { buffer_.BeginUpdate(); }
    ~UpdateBracket() { buffer_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TextBuffer& buffer_;
};

}  // namespace vel
