/*
 * Builds the editor window around a TSRichEdit and a TEditfrm: the constructor creates the
 * control, the five status panels, the actions and menus, and then wires the control's signals to
 * the editor. Menu actions forward to TEditfrm, while clipboard and undo actions go straight to
 * the control. The window serves as TEditfrm's EditorView, so the editor reports back through
 * ShowPanel, SetBusy, PrintText and the other overrides. Menu item states are refreshed each time
 * a menu is about to show and whenever selection, undo or clipboard state changes. Placement is
 * restored before the window first appears and saved when a close is allowed.
 */
#include "ferrovo/editor/qt/TEditfrmWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ferrovo/editor/qt/EditorFonts.h"
#include "ferrovo/editor/qt/PrintRichEdit.h"
#include "ferrovo/editor/qt/QtEditorDialogs.h"
#include "ferrovo/editor/qt/TSRichEdit.h"
#include "ui/qt/FormPosition.h"

namespace vel {

namespace {

// The panels' widths are at least these, and at least what their texts need in the
// platform's font at its scale.
constexpr int kPanelWidths[5] = {75, 70, 70, 70, 50};
// Two sample texts each for panels 0 to 3. Each panel's fixed width is the largest of its
// kPanelWidths entry and what these samples need. Panel 4 has none because it stretches.
const char* const kPanelTexts[4][2] = {{"{2000000}", "99999:9999"},
                                       {"Modified", "Modified"},
                                       {"Word wrap", "Press ESC to stop replacing..."},
                                       {"Soft tabs:8", "Soft tabs:8"}};

// The width the label needs to show the text whole.
int NeededWidth(QLabel& label, const QString& text) {
    // The label's current text is put back, so measuring leaves what it shows unchanged.
    const QString shown = label.text();
    label.setText(text);
    const int width = label.sizeHint().width();
    label.setText(shown);
    return width;
}
// The starting size. It is also the fallback size when no remembered place exists.
constexpr int kDefaultWidth = 550;
constexpr int kDefaultHeight = 400;

// A null hint gives no status tip and an empty sequence gives no shortcut. A status tip reaches
// the window as a StatusTip event, which event() shows in panel 4.
QAction* MakeAction(QObject* owner, const char* caption, const char* hint,
                    const QKeySequence& shortcut = {}) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    if (hint) action->setStatusTip(QString::fromUtf8(hint));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

}  // namespace

// The initialisers rely on declaration order: re and ownDialogs_ are declared before editor_, so
// both exist when editor_ binds to them. Own Qt dialogs are made only when the caller passes none,
// and editor_ uses whichever set exists.
TEditfrmWindow::TEditfrmWindow(EditorSettings& settings, EditorDialogs* dialogs, FindState& find,
                               QWidget* parent)
    : QDialog(parent),
      re(new TSRichEdit),
      places_(settings),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtEditorDialogs>(settings)),
      editor_({*re, re->bookmarks, *this, dialogs ? *dialogs : *ownDialogs_, settings, find}) {
    // Although this is a QDialog, these flags give it minimise and maximise buttons like a
    // top-level window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // Only the window's own dialogs are told to use this window as their owner; a caller's dialogs
    // are left as they are.
    if (ownDialogs_) ownDialogs_->SetOwner(this);

    // re is created without a parent for the initialiser list and is adopted here.
    re->setParent(this);
    re->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    re->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    re->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    re->setTabChangesFocus(false);
    re->SetShowSelectionBar(true);
    re->SetIndentSpace(4);
    re->SetBackSpaceUnIndent(true);

    sb = new QStatusBar(this);
    sb->setSizeGripEnabled(false);
    // Panels 0 to 3 are centred with fixed widths and no stretch. Panel 4 is left-aligned with
    // stretch 1, so it takes the rest of the bar for status tips.
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(sb);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setAlignment(i < 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        panels_[i]->setMinimumWidth(kPanelWidths[i]);
        if (i < 4) {
            // For example, panel 1 starts at 70. If "Modified" needs 64 pixels it stays 70; if it
            // needs 80 it becomes 80.
            int width = kPanelWidths[i];
            for (const char* text : kPanelTexts[i])
                width = std::max(width, NeededWidth(*panels_[i], QString::fromUtf8(text)));
            panels_[i]->setFixedWidth(width);
        }
        sb->addWidget(panels_[i], i < 4 ? 0 : 1);
    }

    CreateActions();
    CreateMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(re, 1);
    layout->addWidget(sb);
    BindControl();
    resize(kDefaultWidth, kDefaultHeight);
}

// Every busy level still outstanding is undone, so no wait cursor stays on the application after
// the window is gone.
TEditfrmWindow::~TEditfrmWindow() {
    while (busyDepth_ > 0) SetBusy(false);
}

void TEditfrmWindow::CreateActions() {
    Save1 = MakeAction(this, "&Save", "Save changes to this file", QKeySequence("Ctrl+S"));
    Print1 = MakeAction(this, "&Print", "Print entire file to default printer", QKeySequence("Ctrl+P"));
    Exit1 = MakeAction(this, "E&xit", "Quit Ferrovo editor", QKeySequence("Alt+X"));
    Undo2 = MakeAction(this, "&Undo", "Undo last change, if possible", QKeySequence("Ctrl+Z"));
    Cut2 = MakeAction(this, "Cu&t", "Cut selected text to clipboard", QKeySequence("Ctrl+X"));
    Copy2 = MakeAction(this, "&Copy", "Copy selected text to clipboard", QKeySequence("Ctrl+C"));
    Paste2 = MakeAction(this, "&Paste", "Paste text from clipboard", QKeySequence("Ctrl+V"));
    Delete2 = MakeAction(this, "&Delete", "Delete selected text");
    SelectAll2 = MakeAction(this, "Select &All", "Select all text in file", QKeySequence("Ctrl+A"));
    Date2 =
        MakeAction(this, "&Insert Date", "Insert current date at cursor position", QKeySequence("Ctrl+D"));
    Upper1 = MakeAction(this, "&Upper", "Uppercase selection or current line", QKeySequence("Ctrl+="));
    Lower1 = MakeAction(this, "&Lower", "Lowercase selection or current line", QKeySequence("Ctrl+-"));
    Word1 = MakeAction(this, "&Word", "Wordcase selection or current line", QKeySequence("Ctrl+'"));
    Trim1 = MakeAction(this, "&Trim", "Trim spaces from the ends of all lines in file (NOT UNDOABLE)",
                       QKeySequence("Ctrl+T"));
    Sort1 = MakeAction(this, "&Sort", "Sort selected lines or all lines in file (NOT UNDOABLE)",
                       QKeySequence("Ctrl+O"));
    SoftTabs1 = MakeAction(this, "&Soft Tabs", "Toggle tabs made with spaces vs normal (hard) tabs");
    SoftTabs1->setCheckable(true);
    // The caption shown is replaced by TabSizeCaption() each time Edit1Click runs.
    TabSize1 = MakeAction(this, "&Tab Size {}...", "Number of spaces per tab (1..8) when using soft tabs");
    Find1 = MakeAction(this, "&Find...", "Find text in file", QKeySequence("Ctrl+F"));
    FindNext1 = MakeAction(this, "Find &Next", "Find next occurence of last find", QKeySequence("F3"));
    Replace1 = MakeAction(this, "&Replace...", "Replace text in file", QKeySequence("Ctrl+R"));
    // Bookmarks 1 to 3: Ctrl+Shift+n sets one and Ctrl+n jumps to it. Both items share the same
    // caption text.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray caption = "Bookmark &" + QByteArray::number(n);
        // One sequence per item: the keyboard's mapping offers Ctrl+Shift+1 also as
        // Ctrl+! (the key's shifted symbol), so a second sequence for the symbol would
        // make the press ambiguous, and an ambiguous shortcut fires nothing.
        SetBookmark[n - 1] =
            MakeAction(this, caption.constData(), nullptr, QKeySequence(QString("Ctrl+Shift+%1").arg(n)));
        GoToBookmark[n - 1] =
            MakeAction(this, caption.constData(), nullptr, QKeySequence(QString("Ctrl+%1").arg(n)));
    }
    SmallFont1 = MakeAction(this, "&Shrink Font", "Decrease font size", QKeySequence("Ctrl+["));
    MediumFont1 = MakeAction(this, "&Grow Font", "Increase font size", QKeySequence("Ctrl+]"));
    FixedFont1 = MakeAction(this, "&Fixed Font", "Toggle between fixed and proportional font for entire file",
                            QKeySequence("F9"));
    FixedFont1->setCheckable(true);
    WordWrap1 = MakeAction(this, "&Word Wrap", "Togle word wrap", QKeySequence("Ctrl+W"));
    WordWrap1->setCheckable(true);
    // Has no shortcut. It starts hidden, and ShowStopItem decides its visibility, state and
    // caption.
    Stop1 = MakeAction(
        this, "Stop &Automatic Update Processing",
        "Stop the automatic update processing for this file--do not make the PDB file now and do not "
        "install it now");
    PopupUndo = MakeAction(this, "&Undo", "Undo last change, if possible");
    PopupCut = MakeAction(this, "Cu&t", "Cut selected text to clipboard");
    PopupCopy = MakeAction(this, "&Copy", "Copy selected text to clipboard");
    PopupPaste = MakeAction(this, "&Paste", "Paste text from clipboard");
    PopupDelete = MakeAction(this, "&Delete", "Delete selected text");
    PopupSelectAll = MakeAction(this, "Select &All", "Select all text in file");

    // Menu commands go to the editor's handlers, which keep their own rules about what each one
    // may do.
    connect(Save1, &QAction::triggered, this, [this] { editor_.Save1Click(); });
    connect(Print1, &QAction::triggered, this, [this] { editor_.Print1Click(); });
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    // The Edit menu items and the popup items run the control's own undo and clipboard operations
    // directly.
    for (QAction* undo : {Undo2, PopupUndo}) connect(undo, &QAction::triggered, re, &QPlainTextEdit::undo);
    for (QAction* cut : {Cut2, PopupCut}) connect(cut, &QAction::triggered, re, &QPlainTextEdit::cut);
    for (QAction* copy : {Copy2, PopupCopy}) connect(copy, &QAction::triggered, re, &QPlainTextEdit::copy);
    for (QAction* paste : {Paste2, PopupPaste})
        connect(paste, &QAction::triggered, re, &QPlainTextEdit::paste);
    for (QAction* remove : {Delete2, PopupDelete})
        connect(remove, &QAction::triggered, this, [this] { re->ReplaceSelection({}); });
    for (QAction* all : {SelectAll2, PopupSelectAll})
        connect(all, &QAction::triggered, re, &QPlainTextEdit::selectAll);
    connect(Date2, &QAction::triggered, this, [this] { editor_.Date2Click(); });
    connect(Upper1, &QAction::triggered, this, [this] { editor_.DoCase(CaseKind::Upper); });
    connect(Lower1, &QAction::triggered, this, [this] { editor_.DoCase(CaseKind::Lower); });
    connect(Word1, &QAction::triggered, this, [this] { editor_.DoCase(CaseKind::Word); });
    connect(Trim1, &QAction::triggered, this, [this] { editor_.Trim1Click(); });
    connect(Sort1, &QAction::triggered, this, [this] { editor_.Sort1Click(); });
    connect(SoftTabs1, &QAction::triggered, this, [this] { editor_.SoftTabs1Click(); });
    connect(TabSize1, &QAction::triggered, this, [this] { editor_.TabSize1Click(); });
    connect(Find1, &QAction::triggered, this, [this] { editor_.Find1Click(); });
    connect(FindNext1, &QAction::triggered, this, [this] { editor_.FindNext1Click(); });
    connect(Replace1, &QAction::triggered, this, [this] { editor_.Replace1Click(); });
    for (int n = 1; n <= 3; ++n) {
        connect(SetBookmark[n - 1], &QAction::triggered, this, [this, n] { editor_.Set1Click(n); });
        connect(GoToBookmark[n - 1], &QAction::triggered, this, [this, n] { editor_.GoTo1Click(n); });
    }
    // Shrink passes 1 and Grow passes 2 to the same handler.
    connect(SmallFont1, &QAction::triggered, this, [this] { editor_.FontChange(1); });
    connect(MediumFont1, &QAction::triggered, this, [this] { editor_.FontChange(2); });
    connect(FixedFont1, &QAction::triggered, this, [this] { editor_.FixedFont1Click(); });
    connect(WordWrap1, &QAction::triggered, this, [this] { editor_.Wordwrap1Click(); });
    connect(Stop1, &QAction::triggered, this, [this] { editor_.Stop1Click(); });
}

void TEditfrmWindow::CreateMenus() {
    MainMenu1 = new QMenuBar(this);
    QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
    file->addAction(Save1);
    file->addSeparator();
    file->addAction(Print1);
    file->addSeparator();
    file->addAction(Exit1);

    QMenu* edit = MainMenu1->addMenu(QStringLiteral("&Edit"));
    edit->addAction(Undo2);
    edit->addSeparator();
    edit->addActions({Cut2, Copy2, Paste2, Delete2});
    edit->addSeparator();
    edit->addAction(SelectAll2);
    edit->addSeparator();
    edit->addAction(Date2);
    edit->addMenu(QStringLiteral("Ca&se"))->addActions({Upper1, Lower1, Word1});
    edit->addMenu(QStringLiteral("&Lines"))->addActions({Trim1, Sort1});
    edit->addMenu(QStringLiteral("Ta&bs"))->addActions({SoftTabs1, TabSize1});
    // The Edit menu's check marks, enabled states and Tab Size caption are refreshed just before
    // it opens.
    connect(edit, &QMenu::aboutToShow, this, &TEditfrmWindow::Edit1Click);

    QMenu* search = MainMenu1->addMenu(QStringLiteral("&Search"));
    search->addActions({Find1, FindNext1, Replace1});
    search->addSeparator();
    QMenu* set = search->addMenu(QStringLiteral("&Set Bookmark"));
    QMenu* go = search->addMenu(QStringLiteral("&Go To Bookmark"));
    for (int n = 0; n < 3; ++n) {
        set->addAction(SetBookmark[n]);
        go->addAction(GoToBookmark[n]);
    }

    QMenu* view = MainMenu1->addMenu(QStringLiteral("&View"));
    view->addActions({SmallFont1, MediumFont1});
    view->addSeparator();
    view->addAction(FixedFont1);
    view->addSeparator();
    view->addAction(WordWrap1);
    // The check marks of the View menu are read from the editor's current font and wrap state each
    // time it opens.
    connect(view, &QMenu::aboutToShow, this, &TEditfrmWindow::View1Click);

    // Stop sits on the menu bar itself as a command rather than inside a menu.
    MainMenu1->addAction(Stop1);
    Stop1->setVisible(false);

    // The popup has its own actions, separate from the Edit menu's, with its own refresh in
    // PopupMenu1Popup.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(PopupUndo);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({PopupCut, PopupCopy, PopupPaste, PopupDelete});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(PopupSelectAll);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TEditfrmWindow::PopupMenu1Popup);
}

void TEditfrmWindow::BindControl() {
    // Text edits and changes of the modified flag both go to reChange.
    connect(re, &QPlainTextEdit::textChanged, this, [this] { editor_.reChange(); });
    connect(re, &QPlainTextEdit::modificationChanged, this, [this] { editor_.reChange(); });
    connect(re, &QPlainTextEdit::cursorPositionChanged, this, [this] { editor_.Stats(); });
    connect(re, &QPlainTextEdit::selectionChanged, this, [this] { editor_.Stats(); });
    // Typed characters reach the editor through the control's callback rather than through a
    // signal.
    re->OnKeyPress = [this](QChar key) { editor_.reKeyPress(key); };
    // A custom policy lets the window's popup take the place of QPlainTextEdit's built-in menu.
    // The point arrives in viewport coordinates and is mapped to the screen.
    re->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(re, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(re->viewport()->mapToGlobal(at)); });
    // The shortcuts of the Edit menu follow its items' state between openings too.
    connect(re, &QPlainTextEdit::selectionChanged, this, &TEditfrmWindow::Edit1Click);
    connect(re, &QPlainTextEdit::undoAvailable, this, &TEditfrmWindow::Edit1Click);
    // Clipboard changes from any application re-enable or disable Paste.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TEditfrmWindow::Edit1Click);
}

// The caption is set before loading and set again afterwards, once the editor holds the file. A
// failed load leaves the first caption in place.
bool TEditfrmWindow::Open(const std::string& fileName) {
    setWindowTitle(editor_.Caption());
    if (!editor_.LoadFile(fileName)) return false;
    setWindowTitle(editor_.Caption());
    return true;
}

// panel must be 0 to 4.
QString TEditfrmWindow::PanelText(int panel) const { return panels_[panel]->text(); }

// Paste is enabled only when the clipboard holds text, so a clipboard with only other data leaves
// it disabled. Tab Size is usable only with soft tabs.
void TEditfrmWindow::Edit1Click() {
    const bool selected = re->textCursor().hasSelection();
    const bool canPaste = !QApplication::clipboard()->text().isEmpty();
    Undo2->setEnabled(re->document()->isUndoAvailable());
    Cut2->setEnabled(selected);
    Copy2->setEnabled(selected);
    Delete2->setEnabled(selected);
    Paste2->setEnabled(canPaste);
    SoftTabs1->setChecked(editor_.SoftTabs);
    TabSize1->setEnabled(editor_.SoftTabs);
    TabSize1->setText(editor_.TabSizeCaption());
}

void TEditfrmWindow::View1Click() {
    FixedFont1->setChecked(editor_.FontFixed);
    WordWrap1->setChecked(re->WordWrap());
}

void TEditfrmWindow::PopupMenu1Popup() {
    const bool selected = re->textCursor().hasSelection();
    PopupUndo->setEnabled(re->document()->isUndoAvailable());
    PopupCut->setEnabled(selected);
    PopupCopy->setEnabled(selected);
    PopupDelete->setEnabled(selected);
    PopupPaste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

// Hover tips from actions and widgets go to panel 4. An empty tip clears it, and the event is
// consumed so QDialog does not handle it.
bool TEditfrmWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowPanel(4, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// Runs only on the first show: the editor's own setup comes first, then the item states, then the
// remembered place, which falls back to the default size. All of this happens before QDialog shows
// the window.
void TEditfrmWindow::setVisible(bool visible) {
    if (visible && !shown_) {
        shown_ = true;
        editor_.FormShow();
        Edit1Click();
        RestoreFormPos(*this, "Editfrm", places_, 0, 0, kDefaultWidth, kDefaultHeight);
        re->setFocus();
    }
    QDialog::setVisible(visible);
}

// The editor may refuse the close, for example over unsaved changes. Position and close handling
// run only when the close goes ahead. Exit1 also ends up here through close().
void TEditfrmWindow::closeEvent(QCloseEvent* event) {
    if (!editor_.FormCloseQuery()) {
        event->ignore();
        return;
    }
    SaveFormPos(*this, "Editfrm", places_);
    editor_.FormClose();
    QDialog::closeEvent(event);
}

void TEditfrmWindow::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to the text (it stops a replace-all run); it never closes the editor.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// Fixed panels only ever grow to fit, never shrink back. Panel 4 stretches and is never resized
// here.
void TEditfrmWindow::ShowPanel(int panel, const QString& text) {
    QLabel& label = *panels_[panel];
    label.setText(text);
    // A text longer than the panel was made for (a line past 99999) widens it.
    if (panel < 4 && label.sizeHint().width() > label.width()) label.setFixedWidth(label.sizeHint().width());
}

// repaint draws the bar at once rather than scheduling it, so status text appears during work that
// does not return to the event loop.
void TEditfrmWindow::RepaintStatus() { sb->repaint(); }

// Busy calls nest: each true pushes a wait cursor and each false pops one. A false at depth 0 is
// ignored, so there are never more restores than overrides.
void TEditfrmWindow::SetBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

// The style hint chooses a fallback of the right kind when the named family is not installed.
void TEditfrmWindow::ApplyFont(bool fixed, int pointSize) {
    QFont font(fixed ? FixedFamily() : ProportionalFamily(), pointSize);
    font.setStyleHint(fixed ? QFont::TypeWriter : QFont::SansSerif);
    re->setFont(font);
}

void TEditfrmWindow::ApplyTabs(const TabRule& rule) {
    re->SetIndentSpace(rule.indentSpace);
    re->SetBackSpaceUnIndent(rule.backSpaceUnIndent);
}

void TEditfrmWindow::ShowStopItem(bool visible, bool enabled, const QString& caption) {
    Stop1->setVisible(visible);
    Stop1->setEnabled(enabled);
    Stop1->setText(caption);
}

// A PDF target counts as a printer even when no real printer is installed.
bool TEditfrmWindow::HasPrinter() const {
    return !pdfFile_.isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

// A pdfFile argument takes precedence over the one set through PrintToPdf; when both are empty,
// the default printer is used. An exception or a job that printed no pages gives false.
bool TEditfrmWindow::PrintText(const std::string& jobTitle, const std::string& pdfFile) {
    try {
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf =
            pdfFile.empty() ? pdfFile_ : QFile::decodeName(QByteArray::fromStdString(pdfFile));
        if (!pdf.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        }
        printer.setDocName(QFile::decodeName(QByteArray::fromStdString(jobTitle)));
        return PrintRichEdit(*re, printer) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Handles the events already queued, once, and returns.
void TEditfrmWindow::ProcessPendingEvents() { QCoreApplication::processEvents(); }

// A zero timeout runs the step after the current event has been handled. With this as context, the
// step is dropped if the window is destroyed first.
void TEditfrmWindow::WhenIdle(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void TEditfrmWindow::FocusText() { re->setFocus(); }

// While shown is true, the inactive highlight takes the active colours, so the selection stays
// visible when focus moves to a dialog. Otherwise the application's usual inactive colours for the
// control come back.
void TEditfrmWindow::KeepSelectionShown(bool shown) {
    QPalette palette = re->palette();
    const QPalette usual = QApplication::palette(re);
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(
            QPalette::Inactive, role,
            shown ? palette.color(QPalette::Active, role) : usual.color(QPalette::Inactive, role));
    re->setPalette(palette);
}

}  // namespace vel
