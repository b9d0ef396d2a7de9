/*
 * Backs the database picker. FormCreate loads the HotSync user names, choosing a user searches
 * that user's backup folder and rebuilds the grid rows, and the select and browse buttons settle
 * PickedRow and PickedFileName. Row 0 of the grid holds the column headers; data rows start at 1
 * and map to rows_ one lower.
 */
#include "velconv/PDBSelectLogic.h"

#include "engine/DateText.h"

namespace vel {

namespace {

struct Column {
    const char* header;
    int width;
};

constexpr Column kColumns[PDBSelectLogic::kColumnCount] = {
    {"Database Name", 100}, {"# Records", 65}, {"Last Modified", 100}, {"File Name", 170}, {"File Size", 55},
};

}  // namespace

PDBSelectLogic::PDBSelectLogic(UserDirectory& users, Dialogs& dialogs, const EngineOptions& formats)
    : users_(users), dialogs_(dialogs), formats_(formats) {}

const char* PDBSelectLogic::Header(int column) { return kColumns[column].header; }

int PDBSelectLogic::ColumnWidth(int column) { return kColumns[column].width; }

void PDBSelectLogic::FormCreate() {
    usersList_.clear();
    for (int i = 0; i < users_.UserCount(); ++i) usersList_.push_back(users_.UserName(i));
    // A fresh form starts with no user chosen and nothing picked.
    usersListIndex_ = -1;
    PickedRow = -1;
}

std::string PDBSelectLogic::Cell(int column, int row) const {
    // Out-of-range cells read as empty text; row 2 reads rows_[1].
    if (column < 0 || column >= kColumnCount || row < 0 || row >= RowCount()) return "";
    return row == 0 ? Header(column) : rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void PDBSelectLogic::SetStatus(const std::string& text) {
    status_ = text;
    if (showStatus) showStatus(text);
}

// The picked row belongs to the list it was picked from: a new list starts without one.
void PDBSelectLogic::UsersListChange(int user) {
    usersListIndex_ = user;
    SetStatus("Please Wait- Clearing List...");
    found_.clear();
    // Blanks each row but keeps their number until the search result replaces them.
    rows_.assign(rows_.size(), Row{});
    PickedRow = -1;
    if (Search(user) > 0) {
        rows_.clear();
        for (const auto& entry : found_) rows_.push_back(RowOf(entry));
    } else {
        SetStatus("No Velmora Databases found!");
        // An empty search still leaves one blank data row under the headers.
        rows_ = {Row{}};
    }
    if (gridChanged) gridChanged();
}

int PDBSelectLogic::Search(int user) {
    found_.clear();
    SetStatus("Searching for Velmora databases...");
    found_ = FindVelmoraDatabases(BackupFolder(users_.DesktopPath(), users_.UserFolder(user)));
    return static_cast<int>(found_.size());
}

PDBSelectLogic::Row PDBSelectLogic::RowOf(const FoundDatabase& entry) const {
    // Date and time are formatted with the chosen engine formats and joined by one space into the
    // Last Modified cell.
    return {entry.databaseName, std::to_string(entry.recordCount),
            FileDateToText(entry.date, formats_.dateFormat) + " " + FileTimeToText(entry.time, formats_.timeFormat),
            entry.fileName, std::to_string(entry.fileSize)};
}

void PDBSelectLogic::PDBFilesGridSelectCell(int row) { PickedRow = row; }

// Only a row that lists a database can be taken; the empty row of an empty list
// holds no file name.
bool PDBSelectLogic::SelectPDBButtonClick() {
    if (!ListsDatabase(PickedRow)) {
        PickedRow = -1;
        return false;
    }
    PickedFileName = Cell(kFileNameColumn, PickedRow);
    return true;
}

bool PDBSelectLogic::BrowseFileButtonClick() {
    auto chosen = dialogs_.ChooseFile(FileDialogKind::OpenPDB, PickedFileName);
    if (!chosen) return false;
    PickedFileName = *chosen;
    // PickedRow 0, the header row, marks a name chosen by browsing rather than from the list.
    PickedRow = 0;
    return true;
}

}  // namespace vel
