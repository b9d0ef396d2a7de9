/*
 * Shows the databases TPDBSelectForm finds in a modal dialog and routes every widget event back
 * into that logic, which holds the data and decides whether the dialog may close. The logic is
 * borrowed by reference, runs FormCreate in the constructor and calls back through showStatus and
 * gridChanged, which the destructor clears so a logic that outlives the window calls nothing
 * deleted. The logic numbers rows from 1 with row 0 as the header, while the table numbers from 0,
 * so each row number is shifted by one on the way in and out. Every close passes through done,
 * which runs the logic's FormClose.
 */
#include "velconv/qt/picker/TPDBSelectFormWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <variant>

#include "ui/qt/WindowTexts.h"

namespace vel {

TPDBSelectFormWindow::TPDBSelectFormWindow(TPDBSelectForm& logic, QWidget* parent)
    : QDialog(parent),
      logic_(logic),
      usersList_(new QComboBox),
      browseFileButton_(new QPushButton("Browse Files")),
      pdbFilesGrid_(new QTableWidget),
      selectPDBButton_(new QPushButton("Select PDB")),
      cancelButton_(new QPushButton("Cancel")),
      statusBar_(new QLabel) {
    setWindowTitle("Select a Velmora Database File");
    setModal(true);
    resize(542, 348);
    logic_.FormCreate();
    for (const auto& name : logic_.UsersList()) usersList_->addItem(TextOf(name));
    // No user shows as chosen until showEvent sets the index the logic picks.
    usersList_->setCurrentIndex(-1);
    MakeGrid();
    // Enter takes the chosen database; only a click opens the file dialog.
    selectPDBButton_->setDefault(true);
    // Neither becomes default when it takes focus, so Enter still reaches Select PDB.
    for (QPushButton* button : {browseFileButton_, cancelButton_}) button->setAutoDefault(false);
    statusBar_->setFrameShape(QFrame::StyledPanel);
    statusBar_->setFrameShadow(QFrame::Sunken);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Select A User"));
    top->addWidget(usersList_, 1);
    top->addSpacing(12);
    top->addWidget(new QLabel("Or:"));
    top->addWidget(browseFileButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(selectPDBButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pdbFilesGrid_, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);

    // Set after the grid is first built; from here on the logic's searches update the status and
    // redraw the grid while they run.
    logic_.showStatus = [this](const std::string& text) { ShowStatus(text); };
    logic_.gridChanged = [this] { ShowGrid(); };
    connect(usersList_, &QComboBox::activated, this, &TPDBSelectFormWindow::UsersListChange);
    connect(pdbFilesGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row) { PDBFilesGridSelectCell(row); });
    connect(pdbFilesGrid_, &QTableWidget::cellDoubleClicked, this,
            &TPDBSelectFormWindow::PDBFilesGridDblClick);
    connect(selectPDBButton_, &QPushButton::clicked, this, &TPDBSelectFormWindow::SelectPDBButtonClick);
    connect(browseFileButton_, &QPushButton::clicked, this, &TPDBSelectFormWindow::BrowseFileButtonClick);
    connect(cancelButton_, &QPushButton::clicked, this, &TPDBSelectFormWindow::CancelButtonClick);
}

TPDBSelectFormWindow::~TPDBSelectFormWindow() {
    logic_.showStatus = nullptr;
    logic_.gridChanged = nullptr;
}

// Row 0 of the grid is the table's header; the others are its rows.
void TPDBSelectFormWindow::MakeGrid() {
    auto* grid = pdbFilesGrid_;
    grid->setMinimumSize(505, 225);
    grid->setColumnCount(TPDBSelectForm::kColumnCount);
    QStringList headers;
    for (int c = 0; c < TPDBSelectForm::kColumnCount; ++c) headers << TPDBSelectForm::Header(c);
    grid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < TPDBSelectForm::kColumnCount; ++c)
        grid->setColumnWidth(c, TPDBSelectForm::ColumnWidth(c));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    QFont bold = grid->font();
    bold.setBold(true);
    grid->setFont(bold);
    grid->setShowGrid(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    ShowGrid();
}

void TPDBSelectFormWindow::ShowGrid() {
    // Clearing, refilling and setCurrentCell below emit currentCellChanged, and this flag keeps
    // those from reaching the logic as a user's pick.
    showingGrid_ = true;
    auto* grid = pdbFilesGrid_;
    grid->clearSelection();
    // Logic row 0 is the header, so 5 logic rows give 4 table rows.
    grid->setRowCount(logic_.RowCount() - 1);
    for (int r = 1; r < logic_.RowCount(); ++r) {
        for (int c = 0; c < TPDBSelectForm::kColumnCount; ++c) {
            // The cell's alternative is turned to text by the TextOf overload for its type.
            const QString text = std::visit([](const auto& kind) { return TextOf(kind); }, logic_.Cell(c, r));
            auto* item = new QTableWidgetItem(text);
            // The file's folder shows in its name's tip, as the column leaves it out.
            const bool fileName = std::holds_alternative<FileName>(logic_.Cell(c, r));
            item->setToolTip(fileName ? TextOf(logic_.RowFile(r)) : text);
            grid->setItem(r - 1, c, item);
        }
    }
    // No current cell after a refill, so nothing is picked until the user or showEvent picks a
    // row.
    grid->setCurrentCell(-1, -1);
    // Each column as wide as its texts, so file names and dates are read whole.
    if (logic_.RowCount() > 1 && !logic_.RowFile(1).empty()) grid->resizeColumnsToContents();
    showingGrid_ = false;
}

// Searching reads files, so the window is repainted but takes no input meanwhile.
void TPDBSelectFormWindow::ShowStatus(const std::string& text) {
    statusBar_->setText(QString::fromStdString(text));
    // Without this the status label would not repaint until the search returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPDBSelectFormWindow::UsersListChange(int index) { logic_.UsersListChange(index); }

// The keyboard starts where the choice is made: in the list of databases when it
// lists some, else in the user list.
void TPDBSelectFormWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    logic_.FormShow();
    // Set after FormShow, so the list shows the user the logic settled on for this showing.
    usersList_->setCurrentIndex(logic_.UsersListIndex());
    if (logic_.RowFile(1).empty()) {
        usersList_->setFocus();
        return;
    }
    // The row picked before, else the first, is the one Enter takes.
    int row = logic_.RowFile(logic_.PickedRow).empty() ? 1 : logic_.PickedRow;
    pdbFilesGrid_->selectRow(row - 1);
    pdbFilesGrid_->setFocus();
}

void TPDBSelectFormWindow::PDBFilesGridSelectCell(int row) {
    // The row is the table's; -1 means no current cell and is ignored, as are changes made while
    // the grid is being refilled.
    if (!showingGrid_ && row >= 0) logic_.PDBFilesGridSelectCell(row + 1);
}

void TPDBSelectFormWindow::PDBFilesGridDblClick(int row) {
    PDBFilesGridSelectCell(row);
    // The double-clicked row is picked first so the logic acts on it; the dialog stays open when
    // the logic returns false.
    if (logic_.PDBFilesGridDblClick()) accept();
}

void TPDBSelectFormWindow::SelectPDBButtonClick() {
    if (logic_.SelectPDBButtonClick()) accept();
}

void TPDBSelectFormWindow::BrowseFileButtonClick() {
    // The dialog closes only when the logic returns true; otherwise the picker stays open.
    if (logic_.BrowseFileButtonClick()) accept();
}

void TPDBSelectFormWindow::CancelButtonClick() {
    logic_.CancelButtonClick();
    reject();
}

void TPDBSelectFormWindow::done(int result) {
    // FormClose runs for accept, reject and the window's own close button alike, before the base
    // class ends the dialog.
    logic_.FormClose();
    QDialog::done(result);
}

}  // namespace vel
