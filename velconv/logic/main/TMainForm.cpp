/*
 * Keeps the main window's state and answers its controls. Name edits derive related names only
 * while state_.deriveNames is on, and start-up turns that off while the command line fills the
 * pages. Status text reaches state_.status and the dialogs together, both from the form and from
 * the engine's progress. Browse handlers put what a dialog chose through the same setters as
 * typing, so a chosen file derives names as well.
 */
#include "velconv/logic/main/TMainForm.h"

#include "platform/PathNames.h"
#include "velconv/logic/main/DatabaseName.h"
#include "velconv/logic/main/ProposedNames.h"

namespace vel {

TMainForm::TMainForm(ConverterDialogs& dialogs, UserDirectory& users, std::filesystem::path settingsFile,
                     std::ostream& echo)
    : dialogs_(dialogs),
      users_(users),
      settingsFile_(std::move(settingsFile)),
      echo_(echo),
      progress_(*this),
      engine_(dialogs, progress_) {}

void TMainForm::ProgressLine::ShowProgress(const std::string& text) {
    form_.state_.status = text;
    form_.dialogs_.ShowProgress(text);
}

int TMainForm::FormCreate(const std::vector<std::string>& args) {
    StartUp();
    state_.deriveNames = false;
    // Derivation stays off while the command line fills the pages, so names it gives are not
    // replaced by derived ones.
    KeywordLine line = ReadKeywordLine(args, echo_);
    viewAsked_ = line.viewed.has_value();
    int command = viewAsked_ ? kNoCommand : RunKeywords(line);
    state_.deriveNames = true;
    if (command != kNoCommand) return command;
    // Derivation is on again here, so a saved INPUT PDB derives its CSV name, which the OUTPUT CSV
    // line that ConfigText writes after it then replaces.
    ReadConfig();
    // A database named on the command line is the one the View page shows, so it
    // stays the one the page names and prints: the saved name does not replace it.
    if (viewAsked_) state_.page = Page::ViewPDB;
    if (viewAsked_) state_.view.pdbNameField = *line.viewed;
    state_.toPdb.pdbUsersEnabled = state_.toPdb.autoInstallCheck;
    return kNoCommand;
}

void TMainForm::StartUp() {
    // The options are reset before ReadPrefs fills them from the settings file.
    GetEngine().options = EngineOptions{};
    // The list is cleared first, so a second StartUp does not repeat the users.
    state_.toPdb.pdbUsers.clear();
    for (int i = 0; i < users_.UserCount(); ++i) state_.toPdb.pdbUsers.push_back(users_.UserName(i));
    ReadPrefs();
}

void TMainForm::FormClose() { WriteConfig(); }

void TMainForm::SetPDBFileName(const FileName& name) {
    state_.toCsv.pdbFileName = name;
    PDBFileNameChange();
}

void TMainForm::SetCSVFileName2(const FileName& name) {
    state_.toPdb.csvFileName2 = name;
    CSVFileName2Change();
}

// The name box takes at most 19 typed characters, but names also come from the
// command line, the settings file and derivation; the handheld keeps 31.
void TMainForm::SetDatabaseName(const DatabaseText& text) {
    // The name is cut to kDatabaseNameLength bytes, and nameLacking is cleared, so a name set this
    // way is never refused by ToPDBButtonClick.
    state_.toPdb.databaseName = DatabaseText(CutDatabaseName(text.bytes()));
    state_.toPdb.nameLacking.clear();
}

void TMainForm::TypeDatabaseName(const Utf8& typed) {
    auto& page = state_.toPdb;
    page.nameLacking.clear();
    // DatabaseNameOf lists in nameLacking the characters the database cannot hold, and
    // ToPDBButtonClick refuses while that list is not empty.
    page.databaseName = DatabaseNameOf(typed, page.nameLacking);
    page.nameAsGiven = typed;
}

void TMainForm::PDBFileNameChange() {
    if (!state_.deriveNames) return;
    // For example, ADDR.PDB proposes ADDR.CSV and contacts.pdb proposes contacts.csv, unless a
    // file of that name already exists in another case.
    state_.toCsv.csvFileName = FileName(DerivedName(state_.toCsv.pdbFileName.bytes(), ".CSV"));
}

void TMainForm::CSVFileName2Change() {
    if (!state_.deriveNames) return;
    state_.toPdb.pdbFileName2 = FileName(DerivedName(state_.toPdb.csvFileName2.bytes(), ".PDB"));
    auto& page = state_.toPdb;
    page.nameLacking.clear();
    // The database name comes from the CSV file's name, and the bare name is kept as given for
    // display.
    page.databaseName = DatabaseNameOf(page.csvFileName2, page.nameLacking);
    page.nameAsGiven = Utf8(NameWithoutExt(page.csvFileName2.bytes()));
}

void TMainForm::PickInto(const std::function<void(const FileName&)>& put) {
    PickerResult picked = dialogs_.PickDatabase();
    if (!picked.accepted) {
        SetStatus("Cancelled");
    } else if (picked.pickedRow == -1) {
        SetStatus("File Not Selected");
    } else {
        SetStatus("OK");
        put(picked.pickedFile);
    }
}

void TMainForm::BrowseInto(FileDialogKind kind, FileName& edit) {
    // The dialog opens at the edit's current name, and the edit changes only when a file was
    // chosen.
    if (auto chosen = dialogs_.ChooseFile(kind, edit.bytes())) edit = FileName(*chosen);
}

void TMainForm::BrowsePDBClick() {
    PickInto([this](const FileName& file) { SetPDBFileName(file); });
}

void TMainForm::BrowsePDBFileToUseClick() {
    PickInto([this](const FileName& file) { state_.toPdb.pdbFileForInfo = file; });
}

void TMainForm::BrowseCSVClick() { BrowseInto(FileDialogKind::SaveCSV, state_.toCsv.csvFileName); }

void TMainForm::BrowseCSV2Click() {
    FileName name = state_.toPdb.csvFileName2;
    BrowseInto(FileDialogKind::OpenCSV, name);
    // The copy lets a changed choice re-derive the PDB and database names, while picking the same
    // file leaves them, including a name the user edited.
    if (name != state_.toPdb.csvFileName2) SetCSVFileName2(name);
}

void TMainForm::BrowsePDB2Click() { BrowseInto(FileDialogKind::SavePDB, state_.toPdb.pdbFileName2); }

// Ticking the box never leaves the list without a user to install to.
void TMainForm::AutoInstallCheckClick() {
    auto& page = state_.toPdb;
    page.pdbUsersEnabled = page.autoInstallCheck;
    if (page.autoInstallCheck && page.pdbUsersIndex == -1) page.pdbUsersIndex = DefaultInstallUser();
}

void TMainForm::ShowFieldInfoControls(bool shown) {
    state_.toPdb.usePDBFile = shown;
    // The two radio choices are always kept opposite.
    state_.toPdb.createTextFields = !shown;
    state_.toPdb.fieldInfoShown = shown;
}

void TMainForm::UsePDBFileClick() { ShowFieldInfoControls(true); }

void TMainForm::CreateTextFieldsClick() { ShowFieldInfoControls(false); }

void TMainForm::SelectInstallUser(int user) {
    auto& page = state_.toPdb;
    page.autoInstallCheck = user != -1;
    if (user == -1) {
        page.pdbUsersIndex = DefaultInstallUser();
        return;
    }
    // For example, with three users, user 5 leaves the box checked with nothing selected.
    page.pdbUsersIndex = user >= 0 && user < static_cast<int>(page.pdbUsers.size()) ? user : -1;
}

int TMainForm::DefaultInstallUser() const {
    const int count = static_cast<int>(state_.toPdb.pdbUsers.size());
    if (count == 0) return -1;
    int last = users_.LastUser();
    // A LastUser outside the list falls back to the first user.
    return last >= 0 && last < count ? last : 0;
}

void TMainForm::SetStatus(const std::string& text) {
    state_.status = text;
    dialogs_.ShowStatus(text);
}

}  // namespace vel
