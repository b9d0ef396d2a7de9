/*
 * Keeps the whole hint in hint_ and shows only the part that fits. SetHint and every resize call
 * ShowFitting, which asks ElidedAtWordEnd for the part of the hint that fits the current content
 * width.
 */
#include "velconv/qt/main/HintLabel.h"

namespace vel {

HintLabel::HintLabel(QWidget* parent) : QLabel(parent) {
    setObjectName("HintLine");
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void HintLabel::SetHint(const QString& hint) {
    // An unchanged hint returns early, so repeated tips from the same control do not reset the
    // tool tip or elide again.
    if (hint == hint_) return;
    hint_ = hint;
    setToolTip(hint.size() > 0 ? hint : QString());
    ShowFitting();
}

// The label takes whatever width the status line leaves.
QSize HintLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize HintLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void HintLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowFitting();
}

void HintLabel::ShowFitting() {
    QString shown = ElidedAtWordEnd(hint_, fontMetrics(), contentsRect().width());
    if (shown != text()) setText(shown);
}

QString ElidedAtWordEnd(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString ellipsis(QChar(0x2026));
    qsizetype end = text.size();
    // Word ends, from the last towards the first: a non-space followed by a space.
    while (end > 0) {
        qsizetype space = text.lastIndexOf(QChar(' '), end - 1);
        // If no space is left, or the only one is at index 0, no word ends before it, so Qt's
        // character-level elision is used. For example, with "ab cd ef" too wide, the loop tries
        // "ab cd…", then "ab…", then falls through.
        if (space <= 0) break;
        qsizetype wordEnd = space;
        while (wordEnd > 0 && text[wordEnd - 1] == QChar(' ')) --wordEnd;
        if (wordEnd > 0 && metrics.horizontalAdvance(text.left(wordEnd) + ellipsis) <= width)
            return text.left(wordEnd) + ellipsis;
        end = wordEnd;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace vel
