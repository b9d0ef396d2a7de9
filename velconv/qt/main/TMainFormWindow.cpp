/*
 * Builds the main window over a TMainForm and a ViewPage and keeps the widgets and the logic in
 * step. BindControls connects each widget signal either straight to a field of the logic's state
 * or to a handler. Run and RunOperation call that handler and then Refresh, which copies the whole
 * state back into the controls, the status line and the title. RunOperation and the View page's
 * operationRunning callback share SetBusy, so a running operation locks the same controls
 * whichever page started it. The constructor must build the pages, which assign the widget
 * members, before BindControls uses them.
 */
#include "velconv/qt/main/TMainFormWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>

#include "platform/PathNames.h"
#include "ui/qt/WindowTexts.h"
#include "velconv/qt/main/HintLabel.h"
#include "velconv/qt/view/ViewPageWidget.h"

namespace vel {

namespace {

// Typing in the database name field is capped at this many characters; RefreshToPdbPage raises the
// cap to the length of a longer name already in the field.
constexpr int kDatabaseNameTypedLength = 19;

// setText moves the cursor to the end and clears the undo history, so it is skipped when the text
// is already there. Refresh runs after many keystrokes, and writing unconditionally would disturb
// the field being typed in.
void SetText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

// Shown by the busy cursor and the disabled start buttons while an operation runs.
class BusyScope {
public:
    // Marks the window busy on construction and not busy on destruction, so the busy state ends
    // even when the handler throws.
    explicit BusyScope(std::function<void(bool)> setBusy) : setBusy_(std::move(setBusy)) { setBusy_(true); }
    ~BusyScope() { setBusy_(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void(bool)> setBusy_;
};

}  // namespace

TMainFormWindow::TMainFormWindow(TMainForm& logic, ViewPage& viewPage, QWidget* parent)
    : QMainWindow(parent),
      logic_(logic),
      viewPage_(viewPage),
      pageControl_(new QTabWidget),
      statusLine_(new QLabel),
      hintLine_(new HintLabel) {
    setWindowTitle("Velmora Desktop");
    pageControl_->setObjectName("PageControl");
    viewPageWidget_ = new ViewPageWidget(viewPage_);
    // The order of these tabs is the tab index that BindControls and Refresh cast to and from
    // Page, so it must follow that enum's order.
    pageControl_->addTab(MakeToCsvPage(), "Convert .PDB To .CSV");
    pageControl_->addTab(MakeToPdbPage(), "Convert .CSV To .PDB");
    pageControl_->addTab(viewPageWidget_, "View .PDB");
    pageControl_->addTab(MakePreferencesPage(), "Preferences");
    pageControl_->addTab(MakeAboutPage(), "About");
    setCentralWidget(pageControl_);
    statusLine_->setObjectName("StatusLine");
    // A long status text is cut rather than widening the window.
    statusLine_->setMinimumWidth(1);
    statusBar()->addWidget(statusLine_);
    // Stretch 1 gives the hint label all the width the status line does not take.
    statusBar()->addWidget(hintLine_, 1);
    statusBar()->setSizeGripEnabled(true);
    resize(601, 432);
    // BindControls needs every widget the Make...Page functions created. Refresh then shows the
    // logic's starting state.
    BindControls();
    Refresh();
}

int TMainFormWindow::FormCreate(const std::vector<std::string>& args) {
    int command = logic_.FormCreate(args);
    // When start-up leaves a database to view, the View page's button handler runs now and its
    // outcome is handed to the logic as the command's outcome.
    if (logic_.DatabaseToView()) logic_.SetCommandOutcome(viewPage_.ViewPDBButtonClick());
    Refresh();
    return command;
}

void TMainFormWindow::BindFileName(QLineEdit* edit, void (TMainForm::*set)(const FileName&)) {
    // Only textEdited, which fires on user edits, is bound. The SetText calls in Refresh therefore
    // never feed back into the logic.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, set](const QString& text) {
        (logic_.*set)(FileNameOf(text));
        Refresh();
    });
}

void TMainFormWindow::BindFileName(QLineEdit* edit, FileName& field) {
    // This overload only writes the state field: no handler runs and the window is not refreshed.
    connect(edit, &QLineEdit::textEdited, this, [&field](const QString& text) { field = FileNameOf(text); });
}

void TMainFormWindow::BindControls() {
    auto& state = logic_.State();
    auto& csv = state.toCsv;
    auto& pdb = state.toPdb;
    auto& prefs = state.preferences;
    connect(pageControl_, &QTabWidget::currentChanged, this,
            [&state](int index) { state.page = static_cast<Page>(index); });

    BindFileName(pdbFileName_, &TMainForm::SetPDBFileName);
    BindFileName(csvFileName_, csv.csvFileName);
    connect(browsePDB_, &QPushButton::clicked, this, [this] { Run(&TMainForm::BrowsePDBClick); });
    connect(browseCSV_, &QPushButton::clicked, this, [this] { Run(&TMainForm::BrowseCSVClick); });
    connect(useQuotes_, &QCheckBox::clicked, this, [&csv](bool on) { csv.useQuotes = on; });
    connect(firstRecordFieldNames_, &QCheckBox::clicked, this,
            [&csv](bool on) { csv.firstRecordFieldNames = on; });
    connect(toCSVButton_, &QPushButton::clicked, this,
            [this] { RunOperation(&TMainForm::ToCSVButtonClick); });

    BindFileName(csvFileName2_, &TMainForm::SetCSVFileName2);
    BindFileName(pdbFileName2_, pdb.pdbFileName2);
    BindFileName(pdbFileForInfo_, pdb.pdbFileForInfo);
    connect(databaseName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.TypeDatabaseName(Utf8(text.toStdString()));
        Refresh();
    });
    connect(browseCSV2_, &QPushButton::clicked, this, [this] { Run(&TMainForm::BrowseCSV2Click); });
    connect(browsePDB2_, &QPushButton::clicked, this, [this] { Run(&TMainForm::BrowsePDB2Click); });
    connect(browsePDBFileToUse_, &QPushButton::clicked, this,
            [this] { Run(&TMainForm::BrowsePDBFileToUseClick); });
    connect(autoInstallCheck_, &QCheckBox::clicked, this, [this, &pdb](bool on) {
        // The state is written before the handler runs, so the handler sees the new check mark.
        pdb.autoInstallCheck = on;
        Run(&TMainForm::AutoInstallCheckClick);
    });
    connect(pdbUsers_, &QComboBox::activated, this, [&pdb](int index) { pdb.pdbUsersIndex = index; });
    connect(hasFieldNames_, &QCheckBox::clicked, this, [&pdb](bool on) { pdb.hasFieldNames = on; });
    connect(usePDBFile_, &QRadioButton::clicked, this, [this] { Run(&TMainForm::UsePDBFileClick); });
    connect(createTextFields_, &QRadioButton::clicked, this,
            [this] { Run(&TMainForm::CreateTextFieldsClick); });
    connect(toPDBButton_, &QPushButton::clicked, this,
            [this] { RunOperation(&TMainForm::ToPDBButtonClick); });

    // The View page's own operations lock the other pages the same way. Refresh runs when they
    // end, so the status line and the title show their result.
    viewPageWidget_->operationRunning = [this](bool running) {
        SetBusy(running);
        if (!running) Refresh();
    };

    connect(dateFormat_, &QComboBox::activated, this, [&prefs](int index) { prefs.dateFormat = index; });
    connect(timeFormat_, &QComboBox::activated, this, [&prefs](int index) { prefs.timeFormat = index; });
    connect(csvEncoding_, &QComboBox::activated, this, [this, &prefs](int index) {
        // The item data holds the CsvEncoding value set when the list was built, so the stored
        // value does not depend on the items' order.
        prefs.csvEncoding = static_cast<CsvEncoding>(csvEncoding_->itemData(index).toInt());
    });
    connect(csvSeparator_, &QLineEdit::textEdited, this,
            [&prefs](const QString& text) { prefs.csvSeparator = ToWindows1252(text); });
}

void TMainFormWindow::Run(void (TMainForm::*handler)()) {
    (logic_.*handler)();
    Refresh();
}

// The handler processes window messages while it works (the status line is painted
// at once), so nothing that starts another operation or changes what this one reads
// may be used meanwhile.
void TMainFormWindow::RunOperation(Outcome (TMainForm::*handler)()) {
    // A click that arrives while the handler is still pumping events is ignored here. The busy
    // flag is what blocks it, because the disabled button may already have queued the click.
    if (busy_) return;
    {
        // The scope closes before Refresh, so the controls are enabled again by the time the state
        // is shown.
        BusyScope busy([this](bool on) { SetBusy(on); });
        (logic_.*handler)();
    }
    Refresh();
}

void TMainFormWindow::SetBusy(bool busy) {
    // Qt stacks override cursors. Returning on an unchanged flag keeps each setOverrideCursor
    // matched by exactly one restoreOverrideCursor.
    if (busy == busy_) return;
    busy_ = busy;
    // Only the pages with start buttons and the View page's action controls are disabled; the tab
    // bar and the About page stay usable.
    for (QWidget* page : {toCsvPage_, toPdbPage_, preferencesPage_}) page->setEnabled(!busy);
    auto* view = viewPageWidget_;
    for (QWidget* control :
         std::initializer_list<QWidget*>{view->PDBNameField(), view->ByUserButton(), view->ViewPDBButton(),
                                         view->PrintDatabaseButton(), view->Fixed1stColumn()})
        control->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainFormWindow::Refresh() {
    const auto& state = logic_.State();
    pageControl_->setCurrentIndex(static_cast<int>(state.page));
    RefreshToCsvPage();
    RefreshToPdbPage();
    viewPageWidget_->Refresh();
    RefreshPreferencesPage();
    ShowStatus(FileNameText(state.status));
    RefreshTitle();
}

// The database the View page shows, when there is one, names the window.
void TMainFormWindow::RefreshTitle() {
    const FileName& shown = viewPage_.ShownFile();
    QString title = "Velmora Desktop";
    // The title becomes the shown file's name part, then " - ", then the plain window name.
    if (!shown.empty()) title = TextOf(FileName(FileNamePart(shown.bytes()))) + " - " + title;
    if (windowTitle() != title) setWindowTitle(title);
}

void TMainFormWindow::RefreshToCsvPage() {
    const auto& page = logic_.State().toCsv;
    SetText(pdbFileName_, TextOf(page.pdbFileName));
    SetText(csvFileName_, TextOf(page.csvFileName));
    useQuotes_->setChecked(page.useQuotes);
    firstRecordFieldNames_->setChecked(page.firstRecordFieldNames);
}

void TMainFormWindow::RefreshToPdbPage() {
    const auto& page = logic_.State().toPdb;
    SetText(csvFileName2_, TextOf(page.csvFileName2));
    SetText(pdbFileName2_, TextOf(page.pdbFileName2));
    // Typing stops at 19 characters, but a derived or stored name may be longer and
    // is shown whole; it can then only get shorter.
    // A name the database cannot hold stays in view as given, not as "?" marks.
    QString name = page.nameLacking.empty() ? TextOf(page.databaseName)
                                            : QString::fromStdString(page.nameAsGiven.bytes());
    // For example, a stored 25-character name raises the cap to 25, so it shows whole; the cap
    // never drops below 19.
    databaseName_->setMaxLength(std::max<int>(kDatabaseNameTypedLength, static_cast<int>(name.size())));
    SetText(databaseName_, name);
    autoInstallCheck_->setChecked(page.autoInstallCheck);
    // The list is rebuilt only when its length changes, so a Refresh does not clear and refill it
    // every time.
    if (pdbUsers_->count() != static_cast<int>(page.pdbUsers.size())) {
        pdbUsers_->clear();
        for (const auto& user : page.pdbUsers) pdbUsers_->addItem(FromWindows1252(user));
    }
    pdbUsers_->setCurrentIndex(page.pdbUsersIndex);
    pdbUsers_->setEnabled(page.pdbUsersEnabled);
    hasFieldNames_->setChecked(page.hasFieldNames);
    createTextFields_->setChecked(page.createTextFields);
    usePDBFile_->setChecked(page.usePDBFile);
    // The label, field and browse button for the existing file to use show and hide together.
    for (QWidget* control :
         std::initializer_list<QWidget*>{enterPDBFileName_, pdbFileForInfo_, browsePDBFileToUse_})
        control->setVisible(page.fieldInfoShown);
    SetText(pdbFileForInfo_, TextOf(page.pdbFileForInfo));
}

void TMainFormWindow::RefreshPreferencesPage() {
    const auto& prefs = logic_.State().preferences;
    dateFormat_->setCurrentIndex(prefs.dateFormat);
    timeFormat_->setCurrentIndex(prefs.timeFormat);
    // findData looks up the item whose data equals the enum value; for example, Utf8 selects the
    // third item.
    csvEncoding_->setCurrentIndex(csvEncoding_->findData(static_cast<int>(prefs.csvEncoding)));
    SetText(csvSeparator_, FromWindows1252(prefs.csvSeparator));
}

void TMainFormWindow::ShowStatus(const QString& text) { statusLine_->setText(text); }

QString TMainFormWindow::StatusText() const { return statusLine_->text(); }

QString TMainFormWindow::HintText() const { return hintLine_->Hint(); }

// Hints go to their own place: shown as the status bar's message they would hide the
// status line, and with it the result of what the user just did.
bool TMainFormWindow::event(QEvent* event) {
    if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
    // Returning true marks the tip as handled, so QMainWindow does not also show it as the status
    // bar's temporary message.
    hintLine_->SetHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
}

void TMainFormWindow::closeEvent(QCloseEvent* event) {
    // The logic's close handling runs first, and the close is then always accepted.
    logic_.FormClose();
    event->accept();
}

}  // namespace vel
