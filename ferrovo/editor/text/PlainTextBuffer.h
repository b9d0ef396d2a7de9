#pragma once
// A TextBuffer held in memory, without a display: its lines are the text's lines, and
// the first visible line is only remembered.
#include <QString>
#include <functional>
#include <vector>

#include "ferrovo/editor/text/TextBuffer.h"

namespace vel {

class PlainTextBuffer : public TextBuffer {
public:
    explicit PlainTextBuffer(const QString& text = {});

    void SetText(const QString& text) override;

    // Called after every change of the text, as the text control's change event.
    std::function<void()> OnChange;

    QString Text() const override { return text_; }
    int Length() const override { return static_cast<int>(text_.size()); }
    int SelStart() const override { return selStart_; }
    int SelLength() const override { return selLength_; }
    void Select(int start, int length) override;
    void ReplaceSelection(const QString& text) override;

    int LineCount() const override { return static_cast<int>(lineStarts_.size()); }
    int LineIndex(int line) const override;
    int LineLength(int line) const override;
    int LineFromChar(int index) const override;

    int FirstVisibleLine() const override { return firstVisible_; }
    void ScrollToLine(int line) override { firstVisible_ = line; }

    bool WordWrap() const override { return wordWrap_; }
    void SetWordWrap(bool on) override { wordWrap_ = on; }

    bool Modified() const override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }

    void BeginUpdate() override { ++updateDepth_; }
    void EndUpdate() override { --updateDepth_; }
    int UpdateDepth() const { return updateDepth_; }

private:
    void FindLines();

    QString text_;
    std::vector<int> lineStarts_;
    int selStart_ = 0;
    int selLength_ = 0;
    int firstVisible_ = 0;
    bool wordWrap_ = true;
    bool modified_ = false;
    int updateDepth_ = 0;
};

}  // namespace vel
