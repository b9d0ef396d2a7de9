#pragma once
// The status bar's place for the hint of the control under the pointer, beside the
// status line rather than over it, so that an operation's result stays in sight. A
// hint too long for its place is cut at the end of a word and marked with "…"; the
// whole hint is the label's tool tip.
#include <QLabel>

namespace vel {

class HintLabel : public QLabel {
    Q_OBJECT
public:
    explicit HintLabel(QWidget* parent = nullptr);

    void SetHint(const QString& hint);
    const QString& Hint() const { return hint_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowFitting();

    QString hint_;
};

// The longest start of `text` that ends at the end of a word and, followed by "…",
// is at most `width` wide; the text itself when it fits. A first word too wide
// alone is cut within the word, as nothing else would show at all.
QString ElidedAtWordEnd(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace vel
