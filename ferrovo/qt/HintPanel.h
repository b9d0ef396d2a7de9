#pragma once
// A status-bar panel for hints and progress: it takes the width the window gives it
// (at least its minimum) rather than asking for the width of its longest text, and a
// text longer than the panel ends at a word with "..." instead of being cut inside a
// letter. The whole text is also its tooltip then.
#include <QLabel>
#include <QString>

namespace vel {

class HintPanel : public QLabel {
    Q_OBJECT

public:
    explicit HintPanel(int minimumWidth, QWidget* parent = nullptr);

    void SetHint(const QString& text);
    QString Hint() const { return hint_; }

    // As wide as its minimum, whatever the text; as high as a line.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString hint_;
};

// text shortened at a word end, with "...", to fit width in these metrics; the whole
// text when it fits.
QString ElideAtWord(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace vel
