/*
 * Builds the options window and keeps it in step with a TOptionsfrm. The window has two group
 * boxes side by side (context menu entries, and conversion setup with two editor groups), then a
 * user list with OK, Cancel and About, then a status bar. Data flows both ways through the form's
 * Control records: each bound signal writes its Control, calls a form rule, then Refresh copies
 * every Control back into the widgets. While Refresh runs, refreshing_ is set, so the signals
 * raised by its own setText and setChecked calls are ignored and never loop back into the form. On
 * first show the window is centred and the form's FormShow runs.
 */
#include "ferrovo/qt/options/TOptionsfrmWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/qt/WindowTexts.h"

namespace vel {

namespace {

// The designed sizes: the two group boxes side by side fill the width. A larger
// font than the designed one widens them as far as their texts need.
constexpr int kMenuGroupWidth = 329;
constexpr int kSetupGroupWidth = 269;
// The margin on the left, top and right; the bottom gets none, where the status bar sits.
constexpr int kMargin = 8;
constexpr int kWarnbtnWidth = 305;
constexpr int kUserListWidth = 205;
constexpr int kButtonWidth = 75;
// How far cba stands in from the check boxes above it.
constexpr int kIndent = 16;

// The form's captions, hints and user names are Windows-1252 bytes; this turns them into display
// text.
QString Text(const std::string& text) { return FromWindows1252(text); }

// The object name lets tests find the label; bold is used for the headings over the menu check
// boxes, and wrapping for their longer notes.
QLabel* NewLabel(const char* name, const QString& text, QWidget* parent, bool bold = false,
                 bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(wrap);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A raised picture button without text, as the browse buttons are.
QToolButton* NewPictureButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    // NoFocus keeps the button out of the Tab chain, so SetTabOrder lists the edits but none of
    // the browse buttons.
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QHBoxLayout* EditWithButton(QLineEdit* edit, QToolButton* button) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    // The edit takes stretch 1, so spare width goes to the path and the button keeps its size.
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

}  // namespace

TOptionsfrmWindow::TOptionsfrmWindow(TOptionsfrm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), form_(form) {
    setObjectName(QStringLiteral("Optionsfrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, 0);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(7);
    groups->addWidget(CreateMenuGroup());
    groups->addWidget(CreateSetupGroup());
    layout->addLayout(groups);
    layout->addLayout(CreateBottomRow());
    sb2 = new QStatusBar(this);
    sb2->setSizeGripEnabled(false);
    layout->addWidget(sb2);
    // The window takes the size its contents need and keeps it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Naming and tab order both touch every member, so they come after all controls exist. Bind
    // must come before Refresh, and Refresh comes last to fill texts, states and the user list
    // from the form.
    SetTabOrder();
    NameControls();
    Bind();
    Refresh();
}

// The controls are found by their names (tests, accessibility tools).
void TOptionsfrmWindow::NameControls() {
    // clang-format off
    const std::pair<QWidget*, const char*> named[] = {
        {GroupBox2, "GroupBox2"}, {GroupBox1, "GroupBox1"}, {GroupBox3, "GroupBox3"}, {GroupBox4, "GroupBox4"},
        {cbr, "cbr"}, {cbr2, "cbr2"}, {cbr3, "cbr3"}, {cbn, "cbn"}, {cbs, "cbs"}, {Warnbtn, "Warnbtn"},
        {edm, "edm"}, {edmbtn, "edmbtn"}, {edd, "edd"}, {eddbtn, "eddbtn"},
        {rb11, "rb11"}, {rb12, "rb12"}, {rb13, "rb13"}, {yours1, "yours1"}, {yours1btn, "yours1btn"},
        {rb21, "rb21"}, {rb22, "rb22"}, {rb23, "rb23"}, {yours2, "yours2"}, {yours2btn, "yours2btn"},
        {cbe, "cbe"}, {cbf, "cbf"}, {cbf2, "cbf2"}, {cbi, "cbi"}, {cba, "cba"},
        {Label16, "Label16"}, {ComboBox1, "ComboBox1"}, {OKbtn, "OKbtn"}, {Cancelbtn, "Cancelbtn"},
        {Aboutbtn, "Aboutbtn"}, {sb2, "sb2"}};
    // clang-format on
    for (auto [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
}

QGroupBox* TOptionsfrmWindow::CreateMenuGroup() {
    // The group captions and the labels are fixed here; the check boxes and buttons start empty
    // and get their texts from the form on each Refresh.
    GroupBox2 = new QGroupBox(QStringLiteral(" Context menu registry support "), this);
    GroupBox2->setMinimumWidth(kMenuGroupWidth);
    auto* column = new QVBoxLayout(GroupBox2);
    cbr = new QCheckBox(GroupBox2);
    cbr2 = new QCheckBox(GroupBox2);
    cbr3 = new QCheckBox(GroupBox2);
    cbn = new QCheckBox(GroupBox2);
    cbs = new QCheckBox(GroupBox2);
    // Label5 takes the form's text once, here, and is not in Controls, so later Refresh calls
    // leave it as it is.
    auto* Label5 = NewLabel("Label5", Text(form_.Label5.text), GroupBox2, false, true);
    QPalette navy = Label5->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label5->setPalette(navy);
    Warnbtn = new QPushButton(GroupBox2);
    Warnbtn->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    Warnbtn->setMinimumWidth(kWarnbtnWidth);

    column->addWidget(
        NewLabel("Label12", QStringLiteral("Standard doc files (TXT/PDB)..."), GroupBox2, true));
    column->addWidget(cbr);
    column->addWidget(
        NewLabel("Label3", QStringLiteral("Interactively converts pilot doc files to TXT files and back."),
                 GroupBox2, false, true));
    column->addWidget(
        NewLabel("Label13", QStringLiteral("JFile/Velmora database files (CSV/PDB)..."), GroupBox2, true));
    column->addWidget(cbr2);
    column->addWidget(NewLabel("Label6",
                               QStringLiteral("Interactively converts pilot DB files to CSV files and back."),
                               GroupBox2, false, true));
    column->addWidget(NewLabel("Label14", QStringLiteral("Update files (PDB/PRC)..."), GroupBox2, true));
    column->addWidget(cbr3);
    column->addWidget(
        NewLabel("Label11",
                 QStringLiteral(
                     "Changes your pilot files in one step! Converts a doc/DB file to a temp file; you edit, "
                     "change and save it; and then converts it back to the pilot file; installs it; and "
                     "removes the temp file."),
                 GroupBox2, false, true));
    column->addWidget(Label5);
    column->addWidget(NewLabel("Label15", QStringLiteral("Install files (PDB/PRC)..."), GroupBox2, true));
    column->addWidget(cbn);
    column->addWidget(NewLabel(
        "Label7",
        QStringLiteral("Installs all of your pilot files (it's easier and faster) instead of the standard "
                       "install tool."),
        GroupBox2, false, true));
    column->addWidget(
        NewLabel("LabelSpreadsheet", QStringLiteral("Velmora database files (PDB)..."), GroupBox2, true));
    column->addWidget(cbs);
    column->addWidget(
        NewLabel("LabelSpreadsheetNote",
                 QStringLiteral("Opens a read-only copy of a Velmora DB file in your spreadsheet "
                                "program."),
                 GroupBox2, false, true));
    // The stretch pushes Warnbtn to the bottom of the group, however tall the setup group beside
    // it makes the row.
    column->addStretch(1);
    column->addWidget(Warnbtn, 0, Qt::AlignHCenter);
    return GroupBox2;
}

// Hands the created widgets back through the reference parameters, so the caller's members are
// set. The three radio buttons share the new group box as parent, which keeps their
// auto-exclusivity within that group and apart from the other editor group's buttons.
QGroupBox* TOptionsfrmWindow::CreateEditorGroup(const char* caption, const char* yoursLabel,
                                                QRadioButton*& internal, QRadioButton*& system,
                                                QRadioButton*& yours, QLineEdit*& program,
                                                QToolButton*& browse) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), this);
    auto* column = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    internal = new QRadioButton(group);
    system = new QRadioButton(group);
    yours = new QRadioButton(group);
    for (QRadioButton* button : {internal, system, yours}) buttons->addWidget(button);
    column->addLayout(buttons);
    auto* row = new QHBoxLayout;
    row->addWidget(NewLabel(yoursLabel, QStringLiteral("Yours:"), group));
    program = new QLineEdit(group);
    browse = NewPictureButton(group);
    row->addLayout(EditWithButton(program, browse), 1);
    column->addLayout(row);
    return group;
}

QGroupBox* TOptionsfrmWindow::CreateSetupGroup() {
    GroupBox1 = new QGroupBox(QStringLiteral(" Conversion setup "), this);
    GroupBox1->setMinimumWidth(kSetupGroupWidth);
    auto* column = new QVBoxLayout(GroupBox1);
    edm = new QLineEdit(GroupBox1);
    edmbtn = NewPictureButton(GroupBox1);
    edd = new QLineEdit(GroupBox1);
    eddbtn = NewPictureButton(GroupBox1);
    QLabel* Label2 = NewLabel("Label2", QStringLiteral("Full path for conversion utilities:"), GroupBox1);
    Label2->setBuddy(edm);
    QLabel* Label4 = NewLabel("Label4", QStringLiteral("Default directory for created files:"), GroupBox1);
    Label4->setBuddy(edd);
    column->addWidget(Label2);
    column->addLayout(EditWithButton(edm, edmbtn));
    column->addWidget(NewLabel("Label9", QStringLiteral("(Leave blank if utilities are in your path.)"),
                               GroupBox1, false, true));
    column->addWidget(Label4);
    column->addLayout(EditWithButton(edd, eddbtn));
    column->addWidget(NewLabel(
        "Label10",
        QStringLiteral("(Leave blank to place created files with their non-converted files by default.)"),
        GroupBox1, false, true));
    // The editor groups are created with the window as parent; adding them to GroupBox1's layout
    // below makes them children of GroupBox1.
    GroupBox3 = CreateEditorGroup(" Editor for TXT files ", "Label18", rb11, rb12, rb13, yours1, yours1btn);
    GroupBox4 = CreateEditorGroup(" Editor for CSV files ", "Label19", rb21, rb22, rb23, yours2, yours2btn);
    column->addWidget(GroupBox3);
    column->addWidget(GroupBox4);
    cbe = new QCheckBox(GroupBox1);
    cbf = new QCheckBox(GroupBox1);
    cbf2 = new QCheckBox(GroupBox1);
    cbi = new QCheckBox(GroupBox1);
    cba = new QCheckBox(GroupBox1);
    for (QCheckBox* box : {cbe, cbf, cbf2, cbi}) column->addWidget(box);
    // cba goes in its own row behind a spacer, below cbe, cbf, cbf2 and cbi.
    auto* indented = new QHBoxLayout;
    indented->addSpacing(kIndent);
    indented->addWidget(cba, 1);
    column->addLayout(indented);
    column->addStretch(1);
    return GroupBox1;
}

QLayout* TOptionsfrmWindow::CreateBottomRow() {
    auto* row = new QHBoxLayout;
    // The mnemonic and the buddy are the keyboard's way to reach ComboBox1, since its ClickFocus
    // policy keeps it out of the Tab chain.
    Label16 = new QLabel(QStringLiteral("&User:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(kUserListWidth);
    // Chosen with the mouse or through its label, not with Tab.
    ComboBox1->setFocusPolicy(Qt::ClickFocus);
    Label16->setBuddy(ComboBox1);
    OKbtn = new QPushButton(this);
    Cancelbtn = new QPushButton(this);
    Aboutbtn = new QPushButton(this);
    // Enter presses OK while no other push button has the focus.
    OKbtn->setDefault(true);
    row->addWidget(Label16);
    row->addWidget(ComboBox1);
    row->addStretch(1);
    for (QPushButton* button : {OKbtn, Cancelbtn, Aboutbtn}) {
        button->setMinimumWidth(kButtonWidth);
        row->addWidget(button);
    }
    return row;
}

void TOptionsfrmWindow::SetTabOrder() {
    // Each pair of neighbours is chained by setTabOrder; ComboBox1 and the browse buttons take no
    // Tab focus and are left out.
    QWidget* order[] = {cbr,  cbr2, cbr3, cbn,    cbs, Warnbtn, edm,  edd, rb11, rb12,  rb13,      yours1,
                        rb21, rb22, rb23, yours2, cbe, cbf,     cbf2, cbi, cba,  OKbtn, Cancelbtn, Aboutbtn};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TOptionsfrmWindow::BindEdit(QLineEdit* edit, Control& control, void (TOptionsfrm::*rule)()) {
    // Each keystroke stores the edit's text as file-name bytes in its Control, runs the form's
    // rule, then refreshes the whole window.
    connect(edit, &QLineEdit::textChanged, this, [this, edit, &control, rule] {
        if (refreshing_) return;
        control.text = FileNameBytes(edit->text());
        (form_.*rule)();
        Refresh();
    });
}

void TOptionsfrmWindow::BindBox(QAbstractButton* box, Control& control, void (TOptionsfrm::*handler)()) {
    // A null handler only records the box's state; cbn and cbs are bound this way.
    connect(box, &QAbstractButton::toggled, this, [this, &control, handler](bool on) {
        if (refreshing_) return;
        control.checked = on;
        if (handler) (form_.*handler)();
        Refresh();
    });
}

void TOptionsfrmWindow::BindRadio(QRadioButton* button, Control& chosen, Control& a, Control& b) {
    // Only the button going on acts: the partner's toggle off is ignored, so one click makes one
    // Choose call, with the chosen Control first and the group's other two after it.
    connect(button, &QAbstractButton::toggled, this, [this, &chosen, &a, &b](bool on) {
        if (refreshing_ || !on) return;
        TOptionsfrm::Choose(chosen, a, b);
        Refresh();
    });
}

// The edit has the focus while its browse dialog is open and afterwards.
void TOptionsfrmWindow::BindBrowse(QToolButton* button, QLineEdit* edit, void (TOptionsfrm::*handler)()) {
    connect(button, &QToolButton::clicked, this, [this, edit, handler] {
        // Processing pending events lets the focus change take effect before the handler runs, and
        // the focus is set again afterwards in case the browse dialog moved it.
        edit->setFocus();
        QApplication::processEvents();
        (form_.*handler)();
        Refresh();
        edit->setFocus();
    });
}

void TOptionsfrmWindow::Bind() {
    TOptionsfrm& f = form_;
    BindEdit(edm, f.edm, &TOptionsfrm::Change);
    BindEdit(edd, f.edd, &TOptionsfrm::Change);
    BindEdit(yours1, f.yours1, &TOptionsfrm::Change2);
    BindEdit(yours2, f.yours2, &TOptionsfrm::Change2);
    for (auto [box, control] : {std::pair{cbr, &f.cbr},
                                {cbr2, &f.cbr2},
                                {cbr3, &f.cbr3},
                                {cbe, &f.cbe},
                                {cbi, &f.cbi},
                                {cba, &f.cba}})
        BindBox(box, *control, &TOptionsfrm::Change);
    BindBox(cbn, f.cbn, nullptr);
    BindBox(cbs, f.cbs, nullptr);
    BindBox(cbf, f.cbf, &TOptionsfrm::cbfClick);
    BindBox(cbf2, f.cbf2, &TOptionsfrm::cbf2Click);
    BindRadio(rb11, f.rb11, f.rb12, f.rb13);
    BindRadio(rb12, f.rb12, f.rb11, f.rb13);
    BindRadio(rb13, f.rb13, f.rb11, f.rb12);
    BindRadio(rb21, f.rb21, f.rb22, f.rb23);
    BindRadio(rb22, f.rb22, f.rb21, f.rb23);
    BindRadio(rb23, f.rb23, f.rb21, f.rb22);
    BindBrowse(edmbtn, edm, &TOptionsfrm::edmbtnClick);
    BindBrowse(eddbtn, edd, &TOptionsfrm::eddbtnClick);
    BindBrowse(yours1btn, yours1, &TOptionsfrm::yours1btnClick);
    BindBrowse(yours2btn, yours2, &TOptionsfrm::yours2btnClick);
    // Only the user's own choice changes ItemIndex; the index changes that Refresh raises by
    // clearing and refilling the list are ignored.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing_) form_.ItemIndex = index;
    });
    connect(Warnbtn, &QPushButton::clicked, this, [this] { form_.WarnbtnClick(); });
    connect(Aboutbtn, &QPushButton::clicked, this, [this] { form_.AboutbtnClick(); });
    // OK and Cancel only end the dialog with Accepted or Rejected; no form method is called here.
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Refresh walks this list, so a widget reaches the form's state only if it is paired here. The
// labels, group boxes and sb2 are left out, and Refresh does not update them.
std::vector<std::pair<QWidget*, const Control*>> TOptionsfrmWindow::Controls() const {
    const TOptionsfrm& f = form_;
    return {{cbr, &f.cbr},
            {cbr2, &f.cbr2},
            {cbr3, &f.cbr3},
            {cbn, &f.cbn},
            {cbs, &f.cbs},
            {Warnbtn, &f.Warnbtn},
            {edm, &f.edm},
            {edmbtn, &f.edmbtn},
            {edd, &f.edd},
            {eddbtn, &f.eddbtn},
            {rb11, &f.rb11},
            {rb12, &f.rb12},
            {rb13, &f.rb13},
            {yours1, &f.yours1},
            {yours1btn, &f.yours1btn},
            {rb21, &f.rb21},
            {rb22, &f.rb22},
            {rb23, &f.rb23},
            {yours2, &f.yours2},
            {yours2btn, &f.yours2btn},
            {cbe, &f.cbe},
            {cbf, &f.cbf},
            {cbf2, &f.cbf2},
            {cbi, &f.cbi},
            {cba, &f.cba},
            {ComboBox1, &f.ComboBox1},
            {OKbtn, &f.OKbtn},
            {Cancelbtn, &f.Cancelbtn},
            {Aboutbtn, &f.Aboutbtn}};
}

void TOptionsfrmWindow::Refresh() {
    refreshing_ = true;
    const TOptionsfrm& f = form_;
    setWindowTitle(Text(f.Caption));
    for (auto [widget, control] : Controls()) {
        widget->setEnabled(control->enabled);
        // Hints go to the status bar only.
        widget->setStatusTip(Text(control->hint));
        // The text is set only when it differs, so typing keeps its cursor and selection through
        // the Refresh that follows each keystroke.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QString text = FileNameText(control->text);
            if (edit->text() != text) edit->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // The browse buttons keep their icon and get no text.
            if (!qobject_cast<QToolButton*>(widget)) button->setText(Text(control->text));
            // A group may have no editor chosen, which exclusive buttons do not allow.
            bool exclusive = button->autoExclusive();
            button->setAutoExclusive(false);
            // Only checkable buttons take the Control's checked state; push buttons are left
            // unchecked.
            if (button->isCheckable()) button->setChecked(control->checked);
            button->setAutoExclusive(exclusive);
        }
    }
    QStringList users;
    for (const std::string& user : f.Users) users << Text(user);
    QStringList listed;
    for (int i = 0; i < ComboBox1->count(); ++i) listed << ComboBox1->itemText(i);
    // The list is rebuilt only when the names differ; for example, the same three users in the
    // same order leave the combo box untouched.
    if (listed != users) {
        ComboBox1->clear();
        ComboBox1->addItems(users);
    }
    // Applied on every Refresh; an index of -1 leaves no user selected.
    ComboBox1->setCurrentIndex(f.ItemIndex);
    sb2->showMessage(Text(f.sb2));
    refreshing_ = false;
}

bool TOptionsfrmWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // The status tip of the widget under the mouse is passed to the form as Windows-1252 text.
        // The form decides what sb2 shows, and the event is handled here rather than passed on.
        form_.DisplayHint(ToWindows1252(static_cast<QStatusTipEvent*>(event)->tip()));
        sb2->showMessage(Text(form_.sb2));
        return true;
    }
    return QDialog::event(event);
}

void TOptionsfrmWindow::showEvent(QShowEvent* event) {
    // Show events come on every show, but the centring and FormShow happen only on the first one.
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Centred on the available area of the window's screen; without a screen the window stays
    // where it is.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    form_.FormShow();
    // Refreshed after FormShow so that whatever it changed reaches the widgets.
    Refresh();
}

}  // namespace vel
