#pragma once
// The "View .PDB" page without its widgets: the file name, the grid's content, the
// fixed first column and the handlers of its buttons. It works on the main window's
// engine and status line and talks to the user through the main window's dialogs.
#include <functional>
#include <string>

#include "velconv/Dialogs.h"
#include "velconv/MainWindowLogic.h"
#include "velconv/PrintoutTarget.h"
#include "velconv/ViewGrid.h"

namespace vel {

class ViewPageLogic {
public:
    // Becomes the window's View Database button, so the command line can press it.
    ViewPageLogic(MainWindowLogic& window, Dialogs& dialogs);
    ~ViewPageLogic();
    ViewPageLogic(const ViewPageLogic&) = delete;
    ViewPageLogic& operator=(const ViewPageLogic&) = delete;

    std::string& PDBNameField() { return window_.State().view.pdbNameField; }
    const ViewGrid& Grid() const { return grid_; }
    bool Fixed1stColumn() const { return fixed1stColumn_; }
    int FixedColumnCount() const { return fixed1stColumn_ ? 1 : 0; }

    void ViewPDBButtonClick();
    void ByUserButtonClick();
    void Fixed1stColumnClick(bool checked);
    // The print dialog and the printer are the target's.
    void PrintDatabaseButtonClick(PrintoutTarget& target);

    // Whoever shows the grid: called around every change of its content, and after
    // the fixed column changed.
    std::function<void()> gridAboutToChange;
    std::function<void()> gridChanged;
    std::function<void()> fixedColumnsChanged;

private:
    bool FindExistingFile(const char* message, const char* cancelStatus);
    bool ReadDatabase(std::shared_ptr<DatabaseFile>& file);
    void FillGrid(std::shared_ptr<const DatabaseFile> file);
    void ReplaceGrid(ViewGrid next);
    static void Notify(const std::function<void()>& hook);

    MainWindowLogic& window_;
    Dialogs& dialogs_;
    ViewGrid grid_;
    bool fixed1stColumn_ = true;
};

}  // namespace vel
