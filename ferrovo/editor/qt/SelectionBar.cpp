/*
 * A strip inside the text control that paints itself in the text's background colour and turns
 * left-button presses and drags into whole-line selection by the control.
 */
#include "ferrovo/editor/qt/SelectionBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "ferrovo/editor/qt/TSRichEdit.h"

namespace vel {

SelectionBar::SelectionBar(TSRichEdit* edit) : QWidget(edit), edit_(edit) { setCursor(Qt::ArrowCursor); }

void SelectionBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The control's Base colour makes the strip match the text area behind it.
    painter.fillRect(event->rect(), edit_->palette().color(QPalette::Base));
}

void SelectionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The y coordinate is the bar's own, passed as is. Shift extends the current selection instead
    // of starting a new one.
    edit_->SelectLinesAt(event->position().toPoint().y(), event->modifiers() & Qt::ShiftModifier);
    edit_->setFocus();
}

void SelectionBar::mouseMoveEvent(QMouseEvent* event) {
    // While the left button is held, a drag always extends, so lines between press and pointer
    // stay selected.
    if (event->buttons() & Qt::LeftButton) edit_->SelectLinesAt(event->position().toPoint().y(), true);
}

}  // namespace vel
