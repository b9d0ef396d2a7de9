#pragma once
// The database picker's widgets over TPDBSelectForm: the HotSync user list, Browse
// Files, the grid of found databases, Select PDB, Cancel and a status bar.
#include <QDialog>

#include "velconv/logic/picker/TPDBSelectForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vel {

class TPDBSelectFormWindow : public QDialog {
    Q_OBJECT
public:
    // Runs the logic's FormCreate.
    explicit TPDBSelectFormWindow(TPDBSelectForm& logic, QWidget* parent = nullptr);
    ~TPDBSelectFormWindow() override;

    TPDBSelectForm& Logic() { return logic_; }
    QComboBox* UsersList() const { return usersList_; }
    QPushButton* BrowseFileButton() const { return browseFileButton_; }
    QTableWidget* PDBFilesGrid() const { return pdbFilesGrid_; }
    QPushButton* SelectPDBButton() const { return selectPDBButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QLabel* StatusBar() const { return statusBar_; }

    // Every way of closing passes here: the found list is released.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MakeGrid();
    void ShowGrid();
    void ShowStatus(const std::string& text);
    void UsersListChange(int index);
    void PDBFilesGridSelectCell(int row);
    void PDBFilesGridDblClick(int row);
    void SelectPDBButtonClick();
    void BrowseFileButtonClick();
    void CancelButtonClick();

    TPDBSelectForm& logic_;
    QComboBox* usersList_;
    QPushButton* browseFileButton_;
    QTableWidget* pdbFilesGrid_;
    QPushButton* selectPDBButton_;
    QPushButton* cancelButton_;
    QLabel* statusBar_;
    bool showingGrid_ = false;
};

}  // namespace vel
