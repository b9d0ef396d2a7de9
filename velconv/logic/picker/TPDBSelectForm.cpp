/*
 * Drives the picker. The user list is filled from UserDirectory, and each user change searches
 * that user's backup folder. Every FoundDatabase becomes a grid row and a full file name, kept in
 * parallel vectors indexed by row minus one. Selecting a cell only records the row; the select and
 * browse handlers set PickedFileName, and widgets follow through the optional callbacks.
 */
#include "velconv/logic/picker/TPDBSelectForm.h"

#include <filesystem>
#include <utility>

#include "engine/DateText.h"

namespace vel {

namespace {

struct Column {
    const char* header;
    int width;
};

// Indexed by column, so Header and ColumnWidth take 0 to kColumnCount-1.
constexpr Column kColumns[TPDBSelectForm::kColumnCount] = {
    {"Database Name", 100}, {"# Records", 65}, {"Last Modified", 100}, {"File Name", 170}, {"File Size", 55},
};

}  // namespace

TPDBSelectForm::TPDBSelectForm(UserDirectory& users, ConverterDialogs& dialogs, const EngineOptions& formats)
    : users_(users), dialogs_(dialogs), formats_(formats) {}

const char* TPDBSelectForm::Header(int column) { return kColumns[column].header; }

int TPDBSelectForm::ColumnWidth(int column) { return kColumns[column].width; }

void TPDBSelectForm::FormCreate() {
    usersList_.clear();
    for (int i = 0; i < users_.UserCount(); ++i) usersList_.push_back(DatabaseText(users_.UserName(i)));
    usersListIndex_ = -1;
    PickedRow = -1;
    shown_ = false;
}

void TPDBSelectForm::FormShow() {
    // std::exchange returns the old flag, so only the first showing after FormCreate goes on.
    if (std::exchange(shown_, true)) return;
    users_.TellUnreadUsers();
    int last = users_.LastUser();
    // A last-user index outside the list is ignored, and the grid keeps its one empty row.
    if (last >= 0 && last < static_cast<int>(usersList_.size())) UsersListChange(last);
}

TPDBSelectForm::CellText TPDBSelectForm::Cell(int column, int row) const {
    if (column < 0 || column >= kColumnCount || row < 0 || row >= RowCount()) return DatabaseText();
    if (row == 0) return DatabaseText(Header(column));
    return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

FileName TPDBSelectForm::RowFile(int row) const {
    if (row <= 0 || row >= RowCount()) return {};
    return fileNames_[static_cast<std::size_t>(row - 1)];
}

FileName TPDBSelectForm::RowFolder(int row) const {
    FileName name = RowFile(row);
    return name.empty() ? FileName() : FileName(std::filesystem::path(name.bytes()).parent_path().string());
}

void TPDBSelectForm::SetStatus(const std::string& text) {
    status_ = text;
    if (showStatus) showStatus(text);
}

// The picked row belongs to the list it was picked from: a new list starts without one.
void TPDBSelectForm::UsersListChange(int user) {
    usersListIndex_ = user;
    SetStatus("Please Wait- Clearing List...");
    found_.clear();
    // The rows are blanked in place, keeping their count, so no stale names show while the folder
    // is searched.
    rows_.assign(rows_.size(), Row{});
    fileNames_.assign(fileNames_.size(), FileName());
    PickedRow = -1;
    // Example: three databases give three rows, RowCount 4, and the status "3 Velmora databases
    // found".
    if (int found = Search(user); found > 0) {
        rows_.clear();
        fileNames_.clear();
        for (const auto& entry : found_) {
            rows_.push_back(RowOf(entry));
            fileNames_.push_back(entry.fileName);
        }
        // The search is over; its text would say it still runs.
        SetStatus(std::to_string(found) +
                  (found == 1 ? " Velmora database found" : " Velmora databases found"));
    } else {
        SetStatus("No Velmora Databases found!");
        // One empty row keeps RowCount at two, and its empty file name makes that row unpickable.
        rows_ = {Row{}};
        fileNames_ = {FileName()};
    }
    if (gridChanged) gridChanged();
}

int TPDBSelectForm::Search(int user) {
    found_.clear();
    // This text is shown before the folder is read, so it stays up while FindVelmoraDatabases
    // runs.
    SetStatus("Searching for Velmora databases...");
    found_ = FindVelmoraDatabases(BackupFolder(users_.DesktopPath(), users_.UserFolder(user)));
    return static_cast<int>(found_.size());
}

TPDBSelectForm::Row TPDBSelectForm::RowOf(const FoundDatabase& entry) const {
    // formats_ is a reference, so rows built after a format change use the new formats, while rows
    // already built keep their text.
    return {entry.databaseName, DatabaseText(std::to_string(entry.recordCount)),
            DatabaseText(FileDateToText(entry.date, formats_.dateFormat) + " " +
                         FileTimeToText(entry.time, formats_.timeFormat)),
            FileName(std::filesystem::path(entry.fileName.bytes()).filename().string()),
            DatabaseText(std::to_string(entry.fileSize))};
}

// Any row is stored here, the header row 0 included, and SelectPDBButtonClick does the checking.
void TPDBSelectForm::PDBFilesGridSelectCell(int row) { PickedRow = row; }

// Only a row that lists a database can be taken; the empty row of an empty list
// holds no file name.
bool TPDBSelectForm::SelectPDBButtonClick() {
    // RowFile is empty for row 0, for the placeholder row and for any row out of range, so each of
    // these is refused.
    if (!ListsDatabase(PickedRow)) {
        PickedRow = -1;
        return false;
    }
    PickedFileName = RowFile(PickedRow);
    return true;
}

bool TPDBSelectForm::BrowseFileButtonClick() {
    // The dialog opens at the previous pick; a cancelled dialog leaves PickedFileName and
    // PickedRow as they were.
    auto chosen = dialogs_.ChooseFile(FileDialogKind::OpenPDB, PickedFileName.bytes());
    if (!chosen) return false;
    PickedFileName = FileName(*chosen);
    PickedRow = 0;
    return true;
}

}  // namespace vel
