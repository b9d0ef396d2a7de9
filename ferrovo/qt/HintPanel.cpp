/*
 * Fits a hint into whatever width the panel has. SetHint stores the whole text, and resizeEvent
 * refits it on every size change; both go through Fit. Fit shows the word-shortened text and sets
 * the whole text as the tooltip only when it was shortened.
 */
#include "ferrovo/qt/HintPanel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace vel {

QString ElideAtWord(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    QString shown = text;
    // Each pass drops the last word: with "open the file now" and room for "open the...", it goes
    // to "open the file", then "open the", which fits. trimmed() drops the spaces left by runs of
    // blanks. No space left empties the text and ends the loop.
    while (!shown.isEmpty()) {
        const qsizetype space = shown.lastIndexOf(QLatin1Char(' '));
        shown = space < 0 ? QString() : shown.left(space).trimmed();
        if (metrics.horizontalAdvance(shown + dots) <= width) break;
    }
    // A single word wider than the panel: Qt's own elision inside it.
    if (shown.isEmpty()) return metrics.elidedText(text, Qt::ElideRight, width);
    return shown + dots;
}

HintPanel::HintPanel(int minimumWidth, QWidget* parent) : QLabel(parent) { setMinimumWidth(minimumWidth); }

QSize HintPanel::sizeHint() const {
    return {minimumWidth(),
            fontMetrics().height() + 2 * margin() + contentsMargins().top() + contentsMargins().bottom()};
}

void HintPanel::SetHint(const QString& text) {
    // The same text again skips the refit.
    if (text == hint_) return;
    hint_ = text;
    Fit();
}

void HintPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void HintPanel::Fit() {
    // The room inside the contents rect, less the margin on both sides.
    int room = contentsRect().width() - 2 * margin();
    QString shown = ElideAtWord(hint_, fontMetrics(), room);
    setText(shown);
    // An empty tooltip when the whole text fits.
    setToolTip(shown == hint_ ? QString() : hint_);
}

}  // namespace vel
