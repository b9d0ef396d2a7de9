#pragma once
// The database picker without its widgets: the HotSync user list, the grid of the
// Velmora databases found in the chosen user's backup folder, and the picked file.
// The window closes with OK when a handler says so; PickedRow and PickedFileName are
// what the main window reads afterwards. The File Name column holds a file name, the
// others Windows-1252 text (the database's name, numbers, dates): each cell says which.
#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "platform/TextKinds.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/UserDirectory.h"
#include "velconv/logic/picker/FoundDatabases.h"

namespace vel {

class TPDBSelectForm {
public:
    static constexpr int kColumnCount = 5;
    static constexpr int kFileNameColumn = 3;
    using CellText = std::variant<DatabaseText, FileName>;
    using Row = std::array<CellText, kColumnCount>;

    // The dates and times of the grid follow the engine's current formats.
    TPDBSelectForm(UserDirectory& users, ConverterDialogs& dialogs, const EngineOptions& formats);

    static const char* Header(int column);
    static int ColumnWidth(int column);

    void FormCreate();
    // The first showing lists the databases of the last user to HotSync, when the
    // desktop software names one; later showings keep what the last one showed.
    void FormShow();
    const std::vector<DatabaseText>& UsersList() const { return usersList_; }
    int UsersListIndex() const { return usersListIndex_; }
    void UsersListChange(int user);

    // Rows of the grid, the header row 0 included; there are at least two.
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    // Row 0 is the header row; a cell outside the grid is empty. The File Name
    // column holds the file's name without its folder: every file listed lies in the
    // same backup folder, whose long name would hide the names that tell them apart.
    CellText Cell(int column, int row) const;
    // The full name of a row's file, and its folder; empty for a row without one.
    FileName RowFile(int row) const;
    FileName RowFolder(int row) const;
    const std::vector<FoundDatabase>& Found() const { return found_; }
    const std::string& Status() const { return status_; }

    void PDBFilesGridSelectCell(int row);
    // True: close the window with the OK result.
    bool SelectPDBButtonClick();
    bool PDBFilesGridDblClick() { return SelectPDBButtonClick(); }
    bool BrowseFileButtonClick();
    void CancelButtonClick() { PickedRow = -1; }
    void FormClose() { found_.clear(); }

    int PickedRow = -1;  // 0: chosen through the file dialog; -1: nothing chosen
    FileName PickedFileName;

    // Shows a status text and lets the window repaint.
    std::function<void(const std::string&)> showStatus;
    // Called after the grid's rows were replaced.
    std::function<void()> gridChanged;

private:
    void SetStatus(const std::string& text);
    int Search(int user);
    Row RowOf(const FoundDatabase& entry) const;
    // The grid's texts outlive the found list, which goes when the window closes.
    bool ListsDatabase(int row) const { return !RowFile(row).empty(); }

    UserDirectory& users_;
    ConverterDialogs& dialogs_;
    const EngineOptions& formats_;
    std::vector<DatabaseText> usersList_;
    int usersListIndex_ = -1;
    std::vector<FoundDatabase> found_;
    std::vector<Row> rows_ = {Row{}};
    std::vector<FileName> fileNames_ = {FileName()};  // the full name of each row's file
    bool shown_ = false;
    std::string status_;
};

}  // namespace vel
