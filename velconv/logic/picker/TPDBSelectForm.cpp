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
    for (int i = 0; i < users_.UserCount(); ++i) usersList_.push_back(users_.UserName(i));
    usersListIndex_ = -1;
    PickedRow = -1;
    shown_ = false;
}

void TPDBSelectForm::FormShow() {
    if (std::exchange(shown_, true)) return;
    int last = users_.LastUser();
    if (last >= 0 && last < static_cast<int>(usersList_.size())) UsersListChange(last);
}

std::string TPDBSelectForm::Cell(int column, int row) const {
    if (column < 0 || column >= kColumnCount || row < 0 || row >= RowCount()) return "";
    return row == 0 ? Header(column)
                    : rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

std::string TPDBSelectForm::FileName(int row) const {
    if (row <= 0 || row >= RowCount()) return "";
    return fileNames_[static_cast<std::size_t>(row - 1)];
}

std::string TPDBSelectForm::Folder(int row) const {
    std::string name = FileName(row);
    return name.empty() ? "" : std::filesystem::path(name).parent_path().string();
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
    rows_.assign(rows_.size(), Row{});
    fileNames_.assign(fileNames_.size(), "");
    PickedRow = -1;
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
        rows_ = {Row{}};
        fileNames_ = {""};
    }
    if (gridChanged) gridChanged();
}

int TPDBSelectForm::Search(int user) {
    found_.clear();
    SetStatus("Searching for Velmora databases...");
    found_ = FindVelmoraDatabases(BackupFolder(users_.DesktopPath(), users_.UserFolder(user)));
    return static_cast<int>(found_.size());
}

TPDBSelectForm::Row TPDBSelectForm::RowOf(const FoundDatabase& entry) const {
    return {entry.databaseName, std::to_string(entry.recordCount),
            FileDateToText(entry.date, formats_.dateFormat) + " " +
                FileTimeToText(entry.time, formats_.timeFormat),
            std::filesystem::path(entry.fileName).filename().string(), std::to_string(entry.fileSize)};
}

void TPDBSelectForm::PDBFilesGridSelectCell(int row) { PickedRow = row; }

// Only a row that lists a database can be taken; the empty row of an empty list
// holds no file name.
bool TPDBSelectForm::SelectPDBButtonClick() {
    if (!ListsDatabase(PickedRow)) {
        PickedRow = -1;
        return false;
    }
    PickedFileName = FileName(PickedRow);
    return true;
}

bool TPDBSelectForm::BrowseFileButtonClick() {
    auto chosen = dialogs_.ChooseFile(FileDialogKind::OpenPDB, PickedFileName);
    if (!chosen) return false;
    PickedFileName = *chosen;
    PickedRow = 0;
    return true;
}

}  // namespace vel
