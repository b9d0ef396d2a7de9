#pragma once
// What a person sees of a window's texts: a caption is cut when the control is
// narrower or lower than its text needs in the window's own font, or when the control
// reaches out of its window; controls are hidden when they cover one another.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <string>
#include <vector>

namespace acceptance {

inline std::string Describe(const QWidget* w, const QString& text) {
    QString name =
        w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName();
    return (name + " \"" + text + "\"").toStdString();
}

inline std::string SizeText(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// A hint shown in a status panel is the only text allowed to be longer than its place.
inline bool IsAHint(const QWidget& window, const QString& text) {
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (!text.isEmpty() && (w->statusTip() == text || w->toolTip() == text)) return true;
    return false;
}

// The size the text needs in the control, and the text.
inline bool Needs(const QWidget* w, QSize& need, QString& text) {
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) return false;
        text = label->text();
        need = label->sizeHint();
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        text = static_cast<const QAbstractButton*>(w)->text();
        need = w->sizeHint();
    } else if (auto* button = qobject_cast<const QPushButton*>(w)) {
        // A push button draws its caption into its contents rectangle; the style's own
        // minimum width says nothing about the caption.
        if (button->text().isEmpty()) return false;
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QSize textSize = button->fontMetrics().size(Qt::TextShowMnemonic, text);
        need = QSize(button->width() + std::max(0, textSize.width() - contents.width()),
                     button->height() + std::max(0, textSize.height() - contents.height()));
    } else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        text = group->title();
        need = group->minimumSizeHint();
    } else {
        return false;
    }
    return true;
}

// Every visible text of the window that does not fit, with what it needs and what it has.
inline std::vector<std::string> CutTexts(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QSize need;
        QString text;
        if (!Needs(w, need, text) || IsAHint(window, text)) continue;
        if (need.width() > w->width() || need.height() > w->height())
            cut.push_back(Describe(w, text) + " needs " + SizeText(need) + ", has " + SizeText(w->size()));
        QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!window.rect().contains(inWindow))
            cut.push_back(Describe(w, text) + " reaches out of the window");
    }
    return cut;
}

inline bool IsControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

inline QString TextOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    return {};
}

// Where a control's text and picture are: the text it needs from its left edge, within the
// control (a caption is drawn from the left); a field is all of its place.
inline QRect ContentsPlace(const QWidget* w, const QWidget& window) {
    QSize need;
    QString text;
    QSize size = Needs(w, need, text) ? need.boundedTo(w->size()) : w->size();
    if (auto* label = qobject_cast<const QLabel*>(w); label && !(label->alignment() & Qt::AlignLeft))
        size = w->size();
    return QRect(w->mapTo(&window, QPoint(0, 0)), size);
}

// Visible controls of the window that cover another's contents by more than a pixel
// (inside a control, as the parts of a combo box, is not counted; an empty label shows nothing).
inline std::vector<std::string> Overlaps(const QWidget& window) {
    std::vector<const QWidget*> controls;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !IsControl(w)) continue;
        if (qobject_cast<const QLabel*>(w) && TextOf(w).isEmpty()) continue;
        bool insideControl = false;
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            insideControl = insideControl || IsControl(p);
        if (!insideControl) controls.push_back(w);
    }
    std::vector<std::string> overlaps;
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            QRect common = ContentsPlace(controls[i], window).intersected(ContentsPlace(controls[j], window));
            if (common.width() > 1 && common.height() > 1)
                overlaps.push_back(Describe(controls[i], TextOf(controls[i])) + " covers " +
                                   Describe(controls[j], TextOf(controls[j])));
        }
    return overlaps;
}

}  // namespace acceptance

using acceptance::CutTexts;
using acceptance::Overlaps;
