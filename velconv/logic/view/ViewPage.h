#pragma once
// The "View .PDB" page without its widgets: the file name, the grid's content, the
// fixed first column and the handlers of its buttons. It works on the main window's
// engine and status line and talks to the user through the main window's dialogs.
#include <functional>
#include <string>

#include "platform/TextKinds.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/Outcome.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/view/SpreadsheetOpener.h"
#include "velconv/logic/view/ViewGrid.h"
#include "velconv/print/PrintoutTarget.h"

namespace vel {

class ViewPage {
public:
    ViewPage(TMainForm& window, ConverterDialogs& dialogs);
    ~ViewPage();
    ViewPage(const ViewPage&) = delete;
    ViewPage& operator=(const ViewPage&) = delete;

    FileName& PDBNameField() { return window_.State().view.pdbNameField; }
    const ViewGrid& Grid() const { return grid_; }
    // The file whose records the grid shows; empty text before the first view.
    const FileName& ShownFile() const { return shownFile_; }
    bool Fixed1stColumn() const { return fixed1stColumn_; }
    int FixedColumnCount() const { return fixed1stColumn_ ? 1 : 0; }

    Outcome ViewPDBButtonClick();
    void ByUserButtonClick();
    void Fixed1stColumnClick(bool checked);
    // The print dialog and the printer are the target's.
    void PrintDatabaseButtonClick(PrintoutTarget& target);

    // "Open in spreadsheet": the database the grid shows, opened by the program's
    // opener; possible once a database is shown and there is an opener.
    bool CanOpenInSpreadsheet() const { return spreadsheetOpener && !shownFile_.empty(); }
    Outcome OpenInSpreadsheetButtonClick();
    SpreadsheetOpener spreadsheetOpener;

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

    TMainForm& window_;
    ConverterDialogs& dialogs_;
    ViewGrid grid_;
    bool fixed1stColumn_ = true;
    FileName shownFile_;
};

}  // namespace vel
