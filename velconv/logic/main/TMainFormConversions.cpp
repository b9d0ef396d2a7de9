// The two conversion buttons of the main window: each checks its page's controls in a
// loop that ends with proceed or cancel, then runs the engine and sums the outcome up
// in the status line.
#include <filesystem>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "platform/SameFile.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/main/PathNames.h"

namespace vel {

namespace {


bool FileExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(name, ec);
}

constexpr const char* kOutputIsInput =
    "The output file you specified is the input file itself. You will need to choose a different output file!";

// The engine knows only the formats of its lists; a list left without a selection
// (a hand-edited settings file) converts with the first format.
int FormatIndex(int selected, int count) { return selected >= 0 && selected < count ? selected : 0; }

}  // namespace

// The status line sums a conversion up.
Outcome TMainForm::Finish(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeeded:
            // A CSV file the Automatic encoding took as UTF-8 says so: the user may
            // have meant Windows-1252.
            SetStatus(engine_.csvReadAsUtf8 ? "Conversion Successful! (the .CSV file was read as UTF-8)"
                                            : "Conversion Successful!");
            break;
        case Outcome::Failed: SetStatus("ERROR:In Conversion!"); break;
        case Outcome::Cancelled: SetStatus("Conversion Cancelled!"); break;
    }
    return outcome;
}

bool TMainForm::FixByDialog(const std::string& message, FileDialogKind kind, const std::string& preset,
                                  const std::function<void(const std::string&)>& put) {
    if (dialogs_.Message(message, "ERROR", MessageIcon::Warning, MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return false;
    }
    auto chosen = dialogs_.ChooseFile(kind, preset);
    if (!chosen) return false;
    put(*chosen);
    return true;
}

TMainForm::Overwrite TMainForm::AskOverwrite(std::string& fileName, FileDialogKind kind) {
    if (engine_.options.overwrite) return Overwrite::Proceed;
    auto answer = dialogs_.Message("File:" + fileName + " Exists.  Overwrite?", "Question", MessageIcon::Question,
                                   MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes) return Overwrite::Proceed;
    auto chosen = dialogs_.ChooseFile(kind, fileName);
    if (!chosen) {
        outputKept_ = fileName;
        return Overwrite::Cancel;
    }
    fileName = *chosen;
    return Overwrite::Retry;
}

bool TMainForm::ValidateToCsv() {
    auto& page = state_.toCsv;
    auto putCsv = [&page](const std::string& file) { page.csvFileName = file; };
    for (;;) {
        if (page.pdbFileName.empty()) {
            if (!FixByDialog("You need to specify an input (.PDB) file to convert!", FileDialogKind::OpenPDB,
                             page.pdbFileName, [this](const std::string& file) { SetPDBFileName(file); })) {
                return false;
            }
            continue;
        }
        if (csvStream_) return true;
        if (page.csvFileName.empty()) {
            if (!FixByDialog("You need to specify an output (.CSV) file to create!", FileDialogKind::SaveCSV,
                             page.csvFileName, putCsv)) {
                return false;
            }
            continue;
        }
        // Replacing the input with its own CSV would lose the database.
        if (SameFile(page.csvFileName, page.pdbFileName)) {
            if (!FixByDialog(kOutputIsInput, FileDialogKind::SaveCSV, page.csvFileName, putCsv)) return false;
            continue;
        }
        if (!FileExists(page.csvFileName)) return true;
        switch (AskOverwrite(page.csvFileName, FileDialogKind::SaveCSV)) {
            case Overwrite::Proceed: return true;
            case Overwrite::Cancel: return false;
            case Overwrite::Retry: continue;
        }
    }
}

void TMainForm::CopyPreferencesToEngine() {
    const auto& prefs = state_.preferences;
    engine_.options.separator = prefs.csvSeparator.empty() ? ',' : prefs.csvSeparator[0];
    engine_.options.dateFormat = FormatIndex(prefs.dateFormat, kDateFormatCount);
    engine_.options.timeFormat = FormatIndex(prefs.timeFormat, kTimeFormatCount);
    engine_.options.csvEncoding = prefs.csvEncoding;
}

Outcome TMainForm::ToCSVButtonClick() {
    outputKept_.clear();
    engine_.csvReadAsUtf8 = false;
    if (!ValidateToCsv()) return Finish(Outcome::Cancelled);
    const auto& page = state_.toCsv;
    engine_.options.quoteFields = page.useQuotes;
    CopyPreferencesToEngine();
    engine_.options.fieldNames = page.firstRecordFieldNames;
    SetStatus("Converting to .CSV...");
    int result = exportWriter_ ? exportWriter_(engine_, page.pdbFileName, csvStream_ ? "" : page.csvFileName)
                 : csvStream_  ? ExportToCsv(engine_, page.pdbFileName, *csvStream_)
                               : ExportToCsv(engine_, page.pdbFileName, page.csvFileName);
    return Finish(result ? Outcome::Succeeded : Outcome::Failed);
}

bool TMainForm::ValidateToPdb() {
    auto& page = state_.toPdb;
    auto putPdb = [&page](const std::string& file) { page.pdbFileName2 = file; };
    auto putInfo = [&page](const std::string& file) { page.pdbFileForInfo = file; };
    for (;;) {
        if (page.csvFileName2.empty()) {
            if (!FixByDialog("You need to specify an input (.CSV) file to convert!", FileDialogKind::OpenCSV,
                             page.csvFileName2, [this](const std::string& file) { SetCSVFileName2(file); })) {
                return false;
            }
            continue;
        }
        if (page.pdbFileName2.empty()) {
            if (!FixByDialog("You need to specify an output (.PDB) file to create!", FileDialogKind::SavePDB,
                             page.pdbFileName2, putPdb)) {
                return false;
            }
            continue;
        }
        if (page.databaseName.empty()) {
            dialogs_.Message("You need to specify a Name (in Database Name) for the database when loaded into your "
                             "PalmPilot/Workpad!",
                             "ERROR", MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
        if (page.usePDBFile) {
            if (page.pdbFileForInfo.empty()) {
                if (!FixByDialog("You need to specify a Database (.PDB) file to use for the field information!",
                                 FileDialogKind::OpenPDB, page.pdbFileForInfo, putInfo)) {
                    return false;
                }
                continue;
            }
            if (!FileExists(page.pdbFileForInfo)) {
                if (!FixByDialog("The Database (.PDB) file you specified to use for the field information does not "
                                 "exist. You need to choose a valid .PDB file!",
                                 FileDialogKind::OpenPDB, page.pdbFileForInfo, putInfo)) {
                    return false;
                }
                continue;
            }
            if (SameFile(page.pdbFileForInfo, page.pdbFileName2)) {
                if (!FixByDialog("The Database (.PDB) file you specified for output cannot be the same file as the "
                                 ".PDB file you specified for field information. You will need to choose a "
                                 "different output .PDB file!",
                                 FileDialogKind::SavePDB, page.pdbFileName2, putPdb)) {
                    return false;
                }
                continue;
            }
        }
        if (!csvText_ && SameFile(page.pdbFileName2, page.csvFileName2)) {
            if (!FixByDialog(kOutputIsInput, FileDialogKind::SavePDB, page.pdbFileName2, putPdb)) return false;
            continue;
        }
        if (!FileExists(page.pdbFileName2)) return true;
        switch (AskOverwrite(page.pdbFileName2, FileDialogKind::SavePDB)) {
            case Overwrite::Proceed: return true;
            case Overwrite::Cancel: return false;
            case Overwrite::Retry: continue;
        }
    }
}

Outcome TMainForm::ToPDBButtonClick() {
    outputKept_.clear();
    engine_.csvReadAsUtf8 = false;
    if (!ValidateToPdb()) return Finish(Outcome::Cancelled);
    const auto& page = state_.toPdb;
    engine_.options.fieldNames = page.hasFieldNames;
    engine_.options.databaseName = CutDatabaseName(page.databaseName);
    CopyPreferencesToEngine();
    SetStatus("Converting to .PDB...");
    const std::string existing = page.usePDBFile ? page.pdbFileForInfo : "";
    int built = importReader_ ? importReader_(engine_, page.csvFileName2, page.pdbFileName2)
                : csvText_    ? ImportFromCsvText(engine_, *csvText_, page.csvFileName2, page.pdbFileName2, existing)
                              : ImportFromCsv(engine_, page.csvFileName2, page.pdbFileName2, existing);
    if (!built) {
        return Finish(Outcome::Failed);
    }
    Finish(Outcome::Succeeded);
    installProblem_.clear();
    if (page.autoInstallCheck && !InstallBuiltDatabase()) return Outcome::Failed;
    return Outcome::Succeeded;
}

// The install queue takes any index, but one outside the user list would queue the
// file for nobody in particular; such a choice is refused instead.
bool TMainForm::InstallBuiltDatabase() {
    const auto& page = state_.toPdb;
    if (page.pdbUsersIndex < 0 || page.pdbUsersIndex >= users_.UserCount()) {
        dialogs_.Message("No HotSync user is selected, so the database was not queued for installation.", "ERROR",
                         MessageIcon::Warning, MessageButtons::Ok);
        installProblem_ = "no HotSync user is selected";
        return false;
    }
    if (users_.InstallFile(page.pdbUsersIndex, page.pdbFileName2)) return true;
    installProblem_ = users_.InstallError();
    if (installProblem_.empty()) installProblem_ = "the install queue did not take it";
    return false;
}

}  // namespace vel
