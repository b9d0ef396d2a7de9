/*
 * Builds the conversion dialog's widgets at fixed positions and ties them to the TMainfrm logic's
 * Control fields. Each user edit or toggle writes its Control, calls the logic's handler, then
 * runs Refresh. Refresh paints every Control back onto its widget with refreshing_ set, so the
 * signals this raises are ignored. The logic is created after the widgets and gets this window as
 * its MainfrmView; through it the logic calls back Refresh, ShowDialog, CloseDialog and Terminate.
 */
#include "ferrovo/qt/TMainfrmWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include "ui/qt/WindowTexts.h"
#include "ui/qt/Windows1252Text.h"

namespace vel {

namespace {

// The client area; the status bar sits below it, making the window 112 + 19 = 131 high.
constexpr int kClientWidth = 477;
constexpr int kClientHeight = 112;
constexpr int kStatusHeight = 19;

QString Text(const std::string& text) { return FromWindows1252(text); }

// The widget is a child of parent, so Qt deletes it with the window.
template <typename W>
W* Place(QWidget* parent, int left, int top, int width, int height) {
    auto* widget = new W(parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

}  // namespace

TMainfrmWindow::TMainfrmWindow(Registry& registry, FrontEndDialogs& dialogs, Messages& messages,
                               SilentFailures& failures, const std::string& programPath)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Mainfrm"));
    CreateControls();
    // The logic must exist before Bind, which connects signals to its Controls.
    logic_ = std::make_unique<TMainfrm>(MainfrmParts{registry, dialogs, messages, *this, failures, programPath});
    Bind();
    // The first Refresh fills in all texts, hints and states from the logic.
    Refresh();
}

TMainfrmWindow::~TMainfrmWindow() = default;

void TMainfrmWindow::CreateControls() {
    setFixedSize(kClientWidth, kClientHeight + kStatusHeight);
    ed1 = Place<QLineEdit>(this, 68, 8, 229, 21);
    ed2 = Place<QLineEdit>(this, 68, 36, 229, 21);
    edt = Place<QLineEdit>(this, 68, 64, 229, 21);
    // ed1 is for display only: read-only, never focused, painted like a button.
    ed1->setReadOnly(true);
    ed1->setFocusPolicy(Qt::NoFocus);
    ed1->setBackgroundRole(QPalette::Button);
    ed1->setAutoFillBackground(true);
    lFrom = Place<QLabel>(this, 8, 12, 58, 16);
    lTo = Place<QLabel>(this, 8, 40, 58, 16);
    lTtl = Place<QLabel>(this, 8, 68, 58, 16);
    lFrom->setBuddy(ed1);
    lTo->setBuddy(ed2);
    lTtl->setBuddy(edt);
    OKbtn = Place<QPushButton>(this, 392, 7, 75, 23);
    Optionsbtn = Place<QPushButton>(this, 392, 63, 75, 23);
    Cancelbtn = Place<QPushButton>(this, 392, 35, 75, 23);
    OKbtn->setDefault(true);
    OKbtn->setAutoDefault(true);
    cb = Place<QCheckBox>(this, 308, 38, 81, 17);
    Editbtn = Place<QPushButton>(this, 308, 7, 75, 23);
    rbj = Place<QRadioButton>(this, 6, 31, 65, 17);
    rbv = Place<QRadioButton>(this, 6, 47, 65, 17);
    cb2 = Place<QCheckBox>(this, 308, 66, 81, 17);
    Label1 = Place<QLabel>(this, 308, 12, 81, 16);
    sb = new QStatusBar(this);
    sb->setGeometry(0, kClientHeight, kClientWidth, kStatusHeight);
    sb->setSizeGripEnabled(false);
    // Panel 0 is fixed at 350; panel 1 stretches over the rest, about 127 wide, centred.
    panels_[0] = new QLabel(sb);
    panels_[0]->setFixedWidth(350);
    panels_[1] = new QLabel(sb);
    panels_[1]->setAlignment(Qt::AlignCenter);
    sb->addWidget(panels_[0]);
    sb->addWidget(panels_[1], 1);
    // The fields' tab order: rbj, rbv, ed2, edt, Editbtn, cb, cb2, OKbtn, Cancelbtn, Optionsbtn.
    QWidget* order[] = {rbj, rbv, ed2, edt, Editbtn, cb, cb2, OKbtn, Cancelbtn, Optionsbtn};
    // Each pair links one widget to the next; ed1 and the labels are left out of the chain.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TMainfrmWindow::Bind() {
    TMainfrm& m = *logic_;
    // The title edit goes through ToWindows1252, while the file name edits go through
    // FileNameBytes. Refresh follows Change because Change may alter other controls.
    auto edited = [this, &m](Control& control, QLineEdit* edit) {
        connect(edit, &QLineEdit::textChanged, this, [this, &m, &control, edit] {
            // Refresh's own setText emits textChanged; without this guard, that would loop back
            // into Change.
            if (refreshing_) return;
            control.text = edit == edt ? ToWindows1252(edit->text()) : FileNameBytes(edit->text());
            m.Change();
            Refresh();
        });
    };
    edited(m.ed2, ed2);
    edited(m.edt, edt);
    auto checked = [this](Control& control, QAbstractButton* button, bool radio) {
        connect(button, &QAbstractButton::toggled, this, [this, &control, button, radio](bool on) {
            if (refreshing_) return;
            control.checked = on;
            // A toggle to off only clears its own Control. A toggle to on sets both radio Controls
            // from which button fired, then calls rbjClick for either button.
            if (radio && on) {
                logic_->rbj.checked = button == rbj;
                logic_->rbv.checked = button == rbv;
                logic_->rbjClick();
            }
            Refresh();
        });
    };
    checked(m.cb, cb, false);
    checked(m.cb2, cb2, false);
    checked(m.rbj, rbj, true);
    checked(m.rbv, rbv, true);
    connect(OKbtn, &QPushButton::clicked, this, [this] { logic_->OKbtnClick(); });
    connect(Editbtn, &QPushButton::clicked, this, [this] { logic_->EditbtnClick(); });
    connect(Cancelbtn, &QPushButton::clicked, this, [this] { logic_->CancelbtnClick(); });
    connect(Optionsbtn, &QPushButton::clicked, this, [this] { logic_->OptionsbtnClick(); });
}

void TMainfrmWindow::ApplyTo(QWidget* widget, const Control& control) {
    widget->setVisible(control.visible);
    widget->setEnabled(control.enabled);
    widget->setStatusTip(Text(control.hint));
    widget->setToolTip(Text(control.hint));
}

void TMainfrmWindow::Refresh() {
    refreshing_ = true;
    const TMainfrm& m = *logic_;
    setWindowTitle(Text(m.Caption));
    auto edit = [this](QLineEdit* e, const Control& c, bool fileName) {
        QString text = fileName ? FileNameText(c.text) : Text(c.text);
        // Setting text only when it differs keeps the cursor in place and avoids a needless
        // textChanged.
        if (e->text() != text) e->setText(text);
        ApplyTo(e, c);
    };
    edit(ed1, m.ed1, true);
    edit(ed2, m.ed2, true);
    edit(edt, m.edt, false);
    ed1->setEnabled(m.ed1.enabled);
    for (auto [label, c] : {std::pair{lFrom, &m.lFrom}, {lTo, &m.lTo}, {lTtl, &m.lTtl}, {Label1, &m.Label1}}) {
        label->setText(Text(c->text));
        ApplyTo(label, *c);
    }
    for (auto [button, c] : {std::pair{OKbtn, &m.OKbtn}, {Optionsbtn, &m.Optionsbtn}, {Cancelbtn, &m.Cancelbtn},
                             {Editbtn, &m.Editbtn}}) {
        button->setText(Text(c->text));
        ApplyTo(button, *c);
    }
    for (auto [box, c] : {std::pair<QAbstractButton*, const Control*>{cb, &m.cb}, {cb2, &m.cb2}, {rbj, &m.rbj},
                          {rbv, &m.rbv}}) {
        box->setText(Text(c->text));
        ApplyTo(box, *c);
    }
    // Neither radio button may be checked; exclusivity would forbid unchecking.
    rbj->setAutoExclusive(false);
    rbv->setAutoExclusive(false);
    cb->setChecked(m.cb.checked);
    cb2->setChecked(m.cb2.checked);
    rbj->setChecked(m.rbj.checked);
    rbv->setChecked(m.rbv.checked);
    rbj->setAutoExclusive(true);
    rbv->setAutoExclusive(true);
    panels_[0]->setText(Text(m.Panel[0]));
    panels_[1]->setText(Text(m.Panel[1]));
    // Hidden in the logic hides a shown window; a hidden one is left alone.
    if (m.Hidden && isVisible()) hide();
    refreshing_ = false;
}

QString TMainfrmWindow::PanelText(int panel) const { return panels_[panel]->text(); }

bool TMainfrmWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // The hovered widget's status tip goes to the logic as Windows-1252. The event is
        // consumed, so QDialog's default handling never sees it.
        logic_->DisplayHint(ToWindows1252(static_cast<QStatusTipEvent*>(event)->tip()));
        return true;
    }
    return QDialog::event(event);
}

void TMainfrmWindow::ShowDialog() {
    show();
    // A zero-delay timer runs FormShow from the event loop after the show, which is only once the
    // loop runs when Start calls this before exec. Focus goes to ed2 only if FormShow left the
    // dialog open.
    QTimer::singleShot(0, this, [this] {
        logic_->FormShow();
        if (isVisible() && !logic_->Closed) {
            ed2->setFocus();
            ed2->selectAll();
        }
    });
}

void TMainfrmWindow::CloseDialog() {
    // When close() reports failure, FormClose is called directly so the logic still sees the
    // close; otherwise closeEvent has already called it.
    if (!close()) logic_->FormClose();
}

void TMainfrmWindow::closeEvent(QCloseEvent* event) {
    logic_->FormClose();
    // The close is always accepted; the logic cannot veto it here.
    event->accept();
}

void TMainfrmWindow::Terminate() {
    terminated_ = true;
    // The quit is queued, so it takes effect in the running loop once the current handler returns,
    // or as soon as exec starts.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace vel
