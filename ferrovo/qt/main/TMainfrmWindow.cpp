#include "ferrovo/qt/main/TMainfrmWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "ferrovo/qt/HintPanel.h"
#include "ui/qt/WindowTexts.h"
#include "ui/qt/Windows1252Text.h"

namespace vel::ferrovo {

namespace {

// The designed client area and the designed widths of its columns and rows. They are
// the least the dialog takes: a larger font or longer texts widen the columns and
// heighten the rows as far as the texts need.
constexpr int kClientWidth = 477;
constexpr int kClientHeight = 112;
constexpr int kLabelColumn = 54;  // lFrom, lTo, lTtl, or rbj and rbv in lTo's place
constexpr int kEditWidth = 229;
constexpr int kBoxColumn = 81;  // Editbtn or Label1, cb, cb2
constexpr int kButtonWidth = 75;
constexpr int kRowHeight = 23;
constexpr int kHintPanelWidth = 350;
// The notice of what a conversion made: how long it stays, and its room around the text.
constexpr int kNoticeMs = 2500;
constexpr int kNoticeMargin = 10;

// The dialog's captions and hints are database text (Windows-1252).
QString Text(const std::string& text) { return TextOf(DatabaseText(text)); }

template <typename W>
W* Named(QWidget* parent, const char* name) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TMainfrmWindow::TMainfrmWindow(Registry& registry, const FrontEndDialogs& dialogs, Messages& messages,
                               SilentFailures& failures, const std::string& programPath)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Mainfrm"));
    CreateControls();
    logic_ =
        std::make_unique<TMainfrm>(MainfrmParts{registry, dialogs, messages, *this, failures, programPath});
    Bind();
    Refresh();
}

TMainfrmWindow::~TMainfrmWindow() = default;

void TMainfrmWindow::CreateControls() {
    auto* client = new QWidget(this);
    client->setMinimumSize(kClientWidth, kClientHeight);
    CreateEdits(client);
    lFrom = Named<QLabel>(client, "lFrom");
    lTo = Named<QLabel>(client, "lTo");
    lTtl = Named<QLabel>(client, "lTtl");
    lFrom->setBuddy(ed1);
    lTo->setBuddy(ed2);
    lTtl->setBuddy(edt);
    OKbtn = Named<QPushButton>(client, "OKbtn");
    Optionsbtn = Named<QPushButton>(client, "Optionsbtn");
    Cancelbtn = Named<QPushButton>(client, "Cancelbtn");
    Editbtn = Named<QPushButton>(client, "Editbtn");
    for (QPushButton* button : {OKbtn, Optionsbtn, Cancelbtn, Editbtn}) button->setMinimumWidth(kButtonWidth);
    OKbtn->setDefault(true);
    OKbtn->setAutoDefault(true);
    cb = Named<QCheckBox>(client, "cb");
    cb2 = Named<QCheckBox>(client, "cb2");
    rbj = Named<QRadioButton>(client, "rbj");
    rbv = Named<QRadioButton>(client, "rbv");
    Label1 = Named<QLabel>(client, "Label1");
    LayOut(client);
    CreateStatusBar();

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(client);
    window->addWidget(sb);
    // The dialog takes the size its texts need, at least the designed one, and keeps it.
    window->setSizeConstraint(QLayout::SetFixedSize);

    // The fields' tab order: rbj, rbv, ed2, edt, Editbtn, cb, cb2, OKbtn, Cancelbtn, Optionsbtn.
    QWidget* order[] = {rbj, rbv, ed2, edt, Editbtn, cb, cb2, OKbtn, Cancelbtn, Optionsbtn};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TMainfrmWindow::CreateEdits(QWidget* client) {
    ed1 = Named<QLineEdit>(client, "ed1");
    ed2 = Named<QLineEdit>(client, "ed2");
    edt = Named<QLineEdit>(client, "edt");
    for (QLineEdit* edit : {ed1, ed2, edt}) edit->setMinimumWidth(kEditWidth);
    ed1->setReadOnly(true);
    ed1->setFocusPolicy(Qt::NoFocus);
    // The source is shown, not edited: the button face behind it.
    QPalette face = ed1->palette();
    face.setBrush(QPalette::Base, face.brush(QPalette::Button));
    ed1->setPalette(face);
}

void TMainfrmWindow::CreateStatusBar() {
    sb = Named<QStatusBar>(this, "sb");
    sb->setSizeGripEnabled(false);
    hints_ = new HintPanel(kHintPanelWidth, sb);
    hints_->setObjectName(QStringLiteral("sbPanel0"));
    editorPanel_ = Named<QLabel>(sb, "sbPanel1");
    editorPanel_->setAlignment(Qt::AlignCenter);
    sb->addWidget(hints_, 1);
    sb->addWidget(editorPanel_);
}

// Four columns (the labels, the edits, the follow-up boxes, the buttons) in three
// rows (source, target, title). The radio buttons stand in the target label's place,
// one above the other; Label1 shares Editbtn's place, one of them shown.
void TMainfrmWindow::LayOut(QWidget* client) {
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(8, 7, 10, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    auto* radios = new QVBoxLayout;
    radios->setSpacing(0);
    radios->addWidget(rbj);
    radios->addWidget(rbv);
    QWidget* const rows[3][4] = {
        {lFrom, ed1, Editbtn, OKbtn}, {lTo, ed2, cb, Cancelbtn}, {lTtl, edt, cb2, Optionsbtn}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) grid->addWidget(rows[row][column], row, column);
        grid->setRowMinimumHeight(row, kRowHeight);
    }
    grid->addWidget(Label1, 0, 2);
    grid->addLayout(radios, 1, 0);
    grid->setColumnMinimumWidth(0, kLabelColumn);
    grid->setColumnMinimumWidth(2, kBoxColumn);
    // Room to spare goes to the file names, and below the rows.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void TMainfrmWindow::Bind() {
    TMainfrm& m = *logic_;
    // The target is a file name; the title is text of the database.
    connect(ed2, &QLineEdit::textChanged, this, [this, &m] {
        if (refreshing_) return;
        m.TargetTyped(FileNameOf(ed2->text()).bytes());
        Refresh();
    });
    connect(edt, &QLineEdit::textChanged, this, [this, &m] {
        if (refreshing_) return;
        Utf8 typed(edt->text().toStdString());
        std::vector<char32_t> lacking;
        DatabaseText title = ToDatabaseText(typed, lacking);
        m.TitleTyped(title.bytes(), typed.bytes(), std::move(lacking));
        m.ChoiceChanged();
        Refresh();
    });
    auto toggled = [this](QAbstractButton* button, std::function<void(bool)> take) {
        connect(button, &QAbstractButton::toggled, this, [this, take = std::move(take)](bool on) {
            if (refreshing_) return;
            take(on);
            Refresh();
        });
    };
    toggled(cb, [&m](bool on) { m.choice.SetFollowUp(on); });
    toggled(cb2, [&m](bool on) { m.choice.informationFile = on; });
    // A radio button going off is the other one coming on: that one tells the kind.
    auto chosen = [this, &m](QAbstractButton* button, ConversionChoice::TargetKind kind) {
        connect(button, &QAbstractButton::toggled, this, [this, &m, kind](bool on) {
            if (refreshing_ || !on) return;
            m.TargetKindChosen(kind);
            Refresh();
        });
    };
    chosen(rbj, ConversionChoice::TargetKind::JFile);
    chosen(rbv, ConversionChoice::TargetKind::Velmora);
    connect(OKbtn, &QPushButton::clicked, this, [this] { logic_->ConvertClick(); });
    connect(Editbtn, &QPushButton::clicked, this, [this] { logic_->EditNowClick(); });
    connect(Cancelbtn, &QPushButton::clicked, this, [this] { logic_->CloseClick(); });
    connect(Optionsbtn, &QPushButton::clicked, this, [this] { logic_->OptionsClick(); });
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
    ShowEdits();
    for (auto [label, c] : {std::pair{lFrom, &m.sourceLabel},
                            {lTo, &m.targetLabel},
                            {lTtl, &m.titleLabel},
                            {Label1, &m.kindLabel}}) {
        label->setText(Text(c->text));
        ApplyTo(label, *c);
    }
    for (auto [button, c] : {std::pair{OKbtn, &m.convertButton},
                             {Optionsbtn, &m.optionsButton},
                             {Cancelbtn, &m.closeButton},
                             {Editbtn, &m.editButton}}) {
        button->setText(Text(c->text));
        ApplyTo(button, *c);
    }
    ShowBoxes();
    hints_->SetHint(Text(m.Panel[0]));
    editorPanel_->setText(Text(m.Panel[1]));
    if (m.Hidden && isVisible()) hide();
    refreshing_ = false;
}

// Each edit's kind of text is converted here; a typed title is left as typed while
// it stands for the same database text (characters it cannot hold stay in view).
void TMainfrmWindow::ShowEdits() {
    const TMainfrm& m = *logic_;
    auto edit = [this](QLineEdit* e, const std::string& value, const Control& c, bool fileName) {
        QString text = fileName ? TextOf(FileName(value)) : TextOf(DatabaseText(value));
        bool same = fileName ? e->text() == text : DatabaseTextOf(e->text()).bytes() == value;
        if (!same) {
            e->setText(text);
            // A path longer than the edit shows from its start, as a typed one does.
            if (e->isReadOnly()) e->setCursorPosition(0);
        }
        ApplyTo(e, c);
    };
    edit(ed1, m.choice.source, m.sourceEdit, true);
    edit(ed2, m.choice.target, m.targetEdit, true);
    edit(edt, m.choice.title, m.titleEdit, false);
    ed1->setEnabled(m.sourceEdit.enabled);
}

void TMainfrmWindow::ShowBoxes() {
    const TMainfrm& m = *logic_;
    for (auto [box, c] : {std::pair<QAbstractButton*, const Control*>{cb, &m.followUpBox},
                          {cb2, &m.informationBox},
                          {rbj, &m.jfileButton},
                          {rbv, &m.velmoraButton}}) {
        box->setText(Text(c->text));
        ApplyTo(box, *c);
    }
    // Neither radio button may be checked; exclusivity would forbid unchecking.
    rbj->setAutoExclusive(false);
    rbv->setAutoExclusive(false);
    cb->setChecked(m.choice.FollowUp());
    cb2->setChecked(m.choice.informationFile);
    rbj->setChecked(m.choice.targetKind == ConversionChoice::TargetKind::JFile);
    rbv->setChecked(m.choice.targetKind == ConversionChoice::TargetKind::Velmora);
    rbj->setAutoExclusive(true);
    rbv->setAutoExclusive(true);
}

QString TMainfrmWindow::PanelText(int panel) const {
    return panel == 0 ? hints_->Hint() : editorPanel_->text();
}

bool TMainfrmWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        logic_->DisplayHint(DatabaseTextOf(static_cast<QStatusTipEvent*>(event)->tip()).bytes());
        return true;
    }
    return QDialog::event(event);
}

void TMainfrmWindow::Reveal() {
    if (logic_->Hidden || logic_->Closed) return;
    // The sizes the set-up's texts ask for reach the dialog's layout before it is
    // seen, rather than in the rounds of the message loop that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    sb->layout()->activate();
    layout()->activate();
    show();
    activateWindow();
    ed2->setFocus();
    ed2->selectAll();
}

void TMainfrmWindow::CloseDialog() {
    if (!close()) logic_->FormClose();
}

// The Escape key closes the dialog as the Close button and the close box do.
void TMainfrmWindow::reject() { close(); }

void TMainfrmWindow::closeEvent(QCloseEvent* event) {
    logic_->FormClose();
    event->accept();
}

void TMainfrmWindow::Terminate() {
    terminated_ = true;
    if (logic_->MadeNotice.empty()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return;
    }
    // The dialog is gone; what it made stays in view a moment on its own, taking no
    // focus from the file manager, and the program ends with it.
    // A file name and words: text as file names are.
    madeNotice_ = std::make_unique<QLabel>(TextOf(FileName(logic_->MadeNotice)), nullptr, Qt::ToolTip);
    madeNotice_->setObjectName("MadeNotice");
    madeNotice_->setMargin(kNoticeMargin);
    madeNotice_->adjustSize();
    if (const QScreen* screen = this->screen()) {
        QRect area = screen->availableGeometry();
        madeNotice_->move(area.center() - madeNotice_->rect().center());
    }
    madeNotice_->show();
    QTimer::singleShot(kNoticeMs, QCoreApplication::instance(), &QCoreApplication::quit);
}

}  // namespace vel::ferrovo
