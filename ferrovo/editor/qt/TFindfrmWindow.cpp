/*
 * A fixed-size modal window for a TFindfrm. On first show it copies the form's caption, label,
 * text and which rows to show into its controls, and it passes each edit of the find text back to
 * the form. The form decides when OK is enabled. OK hands the replacement text over before the
 * form's OK handler runs. Every way the window closes passes through done, which saves the
 * window's position.
 */
#include "ferrovo/editor/qt/TFindfrmWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/FormPosition.h"

namespace vel {

namespace {

// The designed form: client area, place, and the rows of its controls.
constexpr int kWidth = 180;
// The full height, including the replacement row.
constexpr int kHeight = 133;
constexpr QPoint kDesignedPlace(252, 135);
constexpr int kButtonsTop = 98;
// The 44-pixel gap between this and kButtonsTop is what the form loses without the replacement
// row: 133 becomes 89.
constexpr int kButtonsTopWithoutReplaceRow = 54;  // the top of the hidden marker button

}  // namespace

// The replacement row starts hidden, and FormShow shows it when the form asks. The window's flags
// are set from the form before the form's own FormShow has run.
TFindfrmWindow::TFindfrmWindow(TFindfrm& form, EditorSettings& settings, QWidget* parent)
    : QDialog(parent), form_(form), settings_(settings) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The close box exists only when the form allows one, and closeEvent enforces the same rule.
    if (form_.HasCloseBox) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(form_.Caption);

    Label1 = new QLabel(form_.Label1, this);
    Label1->move(12, 8);
    Find1 = new QLineEdit(this);
    Find1->setGeometry(12, 24, 156, 21);
    Label1->setBuddy(Find1);
    Label2 = new QLabel(QStringLiteral("&Replace with:"), this);
    Label2->move(12, 52);
    Rep1 = new QLineEdit(this);
    Rep1->setGeometry(12, 68, 156, 21);
    Rep1->setToolTip(QStringLiteral("Replace text: \\t = tab, \\n = cr/lf"));
    Rep1->setStatusTip(Rep1->toolTip());
    Label2->setBuddy(Rep1);
    Label2->hide();
    Rep1->hide();
    OKbtn = new QPushButton(QStringLiteral("OK"), this);
    OKbtn->setGeometry(12, kButtonsTop, 75, 25);
    OKbtn->setDefault(true);
    Cancelbtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancelbtn->setGeometry(93, kButtonsTop, 75, 25);
    setFixedSize(kWidth, kHeight);

    connect(Find1, &QLineEdit::textChanged, this, &TFindfrmWindow::Find1Change);
    connect(OKbtn, &QPushButton::clicked, this, &TFindfrmWindow::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFindfrmWindow::CancelbtnClick);
}

// Filled on the first show only, before QDialog shows it, so size and place are set before the
// window appears.
void TFindfrmWindow::setVisible(bool visible) {
    if (visible && !shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::setVisible(visible);
}

void TFindfrmWindow::FormShow() {
    // The form's FormShow runs first so that every field read below is current.
    form_.FormShow();
    if (!form_.ReplaceRowVisible) {
        // Without the replacement row the buttons move up and the form gets shorter.
        const int moved = kButtonsTop - kButtonsTopWithoutReplaceRow;
        OKbtn->move(OKbtn->x(), kButtonsTopWithoutReplaceRow);
        Cancelbtn->move(Cancelbtn->x(), kButtonsTopWithoutReplaceRow);
        setFixedSize(kWidth, kHeight - moved);
    }
    setWindowTitle(form_.Caption);
    Label1->setText(form_.Label1);
    Label1->adjustSize();
    Label2->setVisible(form_.ReplaceRowVisible);
    Rep1->setVisible(form_.ReplaceRowVisible);
    Cancelbtn->setEnabled(form_.CancelEnabled);
    // RestoreFormPos is given the size already shortened above, so only the saved place is used.
    // Without a remembered place, the window goes to the designed one.
    if (form_.UsesRememberedPlace)
        RestoreFormPos(*this, "Findfrm", settings_, 0, 0, width(), height());
    else
        move(kDesignedPlace);
    Find1->setText(form_.Find1);
    Find1->selectAll();
    Find1->setFocus();
    // Called directly because setText emits no change when the text is already the same, and OK's
    // state must still be set.
    Find1Change(Find1->text());
}

void TFindfrmWindow::Find1Change(const QString& text) {
    form_.Find1Change(text);
    OKbtn->setEnabled(form_.OKEnabled);
}

void TFindfrmWindow::OKbtnClick() {
    // Does nothing while the form does not allow OK. The replacement text is handed over before
    // the form's OK handler runs.
    if (!form_.OKEnabled) return;
    form_.SetReplacement(Rep1->text());
    form_.OKbtnClick();
    accept();
}

void TFindfrmWindow::CancelbtnClick() {
    form_.CancelbtnClick();
    reject();
}

// Escape cancels only while Cancel is enabled; otherwise it is swallowed, since QDialog would
// reject the window.
void TFindfrmWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Cancelbtn->isEnabled()) CancelbtnClick();
        return;
    }
    // Enter is the OK button, only while OK may be pressed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !OKbtn->isEnabled()) return;
    QDialog::keyPressEvent(event);
}

void TFindfrmWindow::closeEvent(QCloseEvent* event) {
    if (!form_.HasCloseBox) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFindfrmWindow::done(int result) {
    // accept, reject and the close box all end here, so the position is saved however the window
    // closes.
    SaveFormPos(*this, "Findfrm", settings_);
    QDialog::done(result);
}

}  // namespace vel
