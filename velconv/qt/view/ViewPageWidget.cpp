/*
 * Builds the View page's panel and grid over ViewPage and wires each button to the logic. Button
 * handlers go through Run or PrintDatabase, which announce start and end through operationRunning
 * and refresh the file name afterwards. ViewTableModel shows the logic's grid; the logic calls
 * gridAboutToChange before replacing it and gridChanged after, so the model can bracket its reset,
 * and the destructor clears those callbacks. A new grid gets its column widths again and is shown
 * from its first row and column.
 */
#include "velconv/qt/view/ViewPageWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/WindowTexts.h"
#include "velconv/printer/PrintoutPrinter.h"
#include "velconv/qt/view/DatabaseViewTable.h"
#include "velconv/qt/view/ViewTableModel.h"

namespace vel {

namespace {

QPushButton* BoldFlatButton(const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption);
    button->setFlat(true);
    // A flat button draws no frame, so the style would show no keyboard focus either.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet("QPushButton:focus { border: 1px dotted palette(text); }");
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setToolTip(hint);
    return button;
}

}  // namespace

ViewPageWidget::ViewPageWidget(ViewPage& logic, QWidget* parent)
    : QWidget(parent),
      logic_(logic),
      model_(new ViewTableModel(logic.Grid(), this)),
      grid_(new DatabaseViewTable) {
    // By default prints through a PrintoutPrinter parented to this page; the factory can be
    // replaced before a click.
    printTargetFactory = [this] { return std::make_unique<PrintoutPrinter>(this); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeTopPanel());
    layout->addWidget(grid_, 1);
    // The model is set before SetFirstColumnFixed, which does nothing until a model is present.
    grid_->setModel(model_);
    grid_->SetFirstColumnFixed(logic_.Fixed1stColumn());
    ApplyColumns();

    // The model reset must begin before the logic's grid changes and end after it, so the view
    // never reads a half-changed grid.
    logic_.gridAboutToChange = [this] { model_->GridAboutToChange(); };
    logic_.gridChanged = [this] {
        model_->GridChanged();
        ApplyColumns();
        grid_->ShowFromStart();
    };
    AddCopyAction();
    // The checkbox reports to the logic, and the logic reports back here to fix or free the
    // column.
    logic_.fixedColumnsChanged = [this] { grid_->SetFirstColumnFixed(logic_.Fixed1stColumn()); };
    Refresh();
}

ViewPageWidget::~ViewPageWidget() {
    logic_.gridAboutToChange = nullptr;
    logic_.gridChanged = nullptr;
    logic_.fixedColumnsChanged = nullptr;
}

QWidget* ViewPageWidget::MakeTopPanel() {
    auto* panel = new QWidget;
    // Two rows: with the platform's fonts one row of 601 pixels leaves the file name
    // edit too narrow to read.
    panel->setMinimumHeight(57);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(2);
    auto* fileRow = new QHBoxLayout;
    auto* buttonRow = new QHBoxLayout;
    rows->addLayout(fileRow);
    rows->addLayout(buttonRow);
    pdbNameField_ = new QLineEdit;
    pdbNameField_->setToolTip(
        "Type the name of the file you wish to view or print here, and then press 'View Database' or 'Print "
        "Database'.  You can also press Browse, and select the Velmora file to view directly.");
    byUserButton_ = new QPushButton("Browse");
    byUserButton_->setToolTip(
        "Press this button to search your computer for the file name of the Velmora Database file.");
    viewPDBButton_ =
        BoldFlatButton("View Database", "Press this button to view the database selected to the left.");
    printDatabaseButton_ = BoldFlatButton(
        "Print Database",
        "Press this button to Print out the Velmora database file (.PDB) to your printer (if connected).");
    openInSpreadsheetButton_ = new QPushButton("Open in spreadsheet");
    openInSpreadsheetButton_->setToolTip(
        "Press this button to open the database shown below in your spreadsheet program, as a read-only "
        "copy.");
    fixed1stColumn_ = new QCheckBox("Fixed 1st Column");
    fixed1stColumn_->setChecked(logic_.Fixed1stColumn());
    fixed1stColumn_->setToolTip(
        "UnCheck this box if you would like the first column to scroll with the rest of the columns when you "
        "press "
        "the right scroll right and left.  You can also resize the column when it is not fixed.  Check this "
        "column "
        "when you want it to remain fixed.");
    fileRow->addWidget(new QLabel("PDB File Name:"));
    fileRow->addWidget(pdbNameField_, 1);
    fileRow->addWidget(byUserButton_);
    for (QWidget* w :
         {static_cast<QWidget*>(viewPDBButton_), static_cast<QWidget*>(printDatabaseButton_),
          static_cast<QWidget*>(openInSpreadsheetButton_), static_cast<QWidget*>(fixed1stColumn_)})
        buttonRow->addWidget(w);
    buttonRow->addStretch(1);

    connect(pdbNameField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { logic_.PDBNameField() = FileNameOf(text); });
    // Enter in the name field views the file, as the View Database button does.
    connect(pdbNameField_, &QLineEdit::returnPressed, this,
            [this] { Run([this] { logic_.ViewPDBButtonClick(); }); });
    connect(byUserButton_, &QPushButton::clicked, this,
            [this] { Run([this] { logic_.ByUserButtonClick(); }); });
    connect(viewPDBButton_, &QPushButton::clicked, this,
            [this] { Run([this] { logic_.ViewPDBButtonClick(); }); });
    connect(printDatabaseButton_, &QPushButton::clicked, this, &ViewPageWidget::PrintDatabase);
    connect(openInSpreadsheetButton_, &QPushButton::clicked, this,
            [this] { Run([this] { logic_.OpenInSpreadsheetButtonClick(); }); });
    connect(fixed1stColumn_, &QCheckBox::toggled, this,
            [this](bool checked) { logic_.Fixed1stColumnClick(checked); });
    return panel;
}

void ViewPageWidget::Refresh() {
    pdbNameField_->setText(TextOf(logic_.PDBNameField()));
    openInSpreadsheetButton_->setEnabled(logic_.CanOpenInSpreadsheet());
}

void ViewPageWidget::ApplyColumns() {
    std::vector<int> widths;
    // Widths follow the grid column each shown column stands for; a grid showing columns 0, 2 and
    // 5 gives three widths in that order.
    for (int c : logic_.Grid().ShownColumns()) widths.push_back(logic_.Grid().Column(c).width);
    grid_->SetColumnWidths(widths);
}

// Ctrl+C, or Copy on the grid's context menu, puts the selected cells on the
// clipboard in the form spreadsheets paste.
void ViewPageWidget::AddCopyAction() {
    auto* copy = new QAction("&Copy", grid_);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut fires only while focus is in the grid or its children, not elsewhere in the
    // window.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(model_->CopiedText(grid_->selectionModel()->selectedIndexes()));
    });
    grid_->addAction(copy);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// The handlers can change the file name through their dialogs.
void ViewPageWidget::Run(const std::function<void()>& handler) {
    Announce(true);
    // Refresh after the handler so a name picked in one of its dialogs shows in the field.
    handler();
    Refresh();
    Announce(false);
}

void ViewPageWidget::Announce(bool running) {
    // With no callback set the announcement is skipped, so the page works without a window
    // listening.
    if (operationRunning) operationRunning(running);
}

void ViewPageWidget::PrintDatabase() {
    Announce(true);
    // A factory returning null prints nothing, but the field is still refreshed and the end
    // announced.
    auto target = printTargetFactory();
    if (target) logic_.PrintDatabaseButtonClick(*target);
    Refresh();
    Announce(false);
}

}  // namespace vel
