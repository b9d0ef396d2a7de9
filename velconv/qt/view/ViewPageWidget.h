#pragma once
// The "View .PDB" page's widgets over ViewPage: the file name, the Browse, View
// Database, Print Database and "Open in spreadsheet" buttons, the "Fixed 1st Column"
// box and the grid.
#include <QWidget>
#include <functional>
#include <memory>

#include "velconv/logic/view/ViewPage.h"
#include "velconv/print/PrintoutTarget.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vel {

class DatabaseViewTable;
class ViewTableModel;

class ViewPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit ViewPageWidget(ViewPage& logic, QWidget* parent = nullptr);
    ~ViewPageWidget() override;

    // Shows the file name the logic holds (after the command line or the settings file filled it).
    void Refresh();

    // Where Print Database prints; by default the print dialog picks a printer.
    std::function<std::unique_ptr<PrintoutTarget>()> printTargetFactory;
    // Told true before a button of the page runs its handler and false after it, so
    // that the window can keep a second operation from starting meanwhile.
    std::function<void(bool running)> operationRunning;

    QLineEdit* PDBNameField() const { return pdbNameField_; }
    QPushButton* ByUserButton() const { return byUserButton_; }
    QPushButton* ViewPDBButton() const { return viewPDBButton_; }
    QPushButton* PrintDatabaseButton() const { return printDatabaseButton_; }
    QPushButton* OpenInSpreadsheetButton() const { return openInSpreadsheetButton_; }
    QCheckBox* Fixed1stColumn() const { return fixed1stColumn_; }
    DatabaseViewTable* StringGrid1() const { return grid_; }

private:
    QWidget* MakeTopPanel();
    void ApplyColumns();
    void AddCopyAction();
    void Run(const std::function<void()>& handler);
    void Announce(bool running);
    void PrintDatabase();

    ViewPage& logic_;
    ViewTableModel* model_;
    QLineEdit* pdbNameField_;
    QPushButton* byUserButton_;
    QPushButton* viewPDBButton_;
    QPushButton* printDatabaseButton_;
    QPushButton* openInSpreadsheetButton_;
    QCheckBox* fixed1stColumn_;
    DatabaseViewTable* grid_;
};

}  // namespace vel
