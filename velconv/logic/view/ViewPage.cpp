/*
 * Handles the View page's buttons for the main window. A chosen file must exist, then it is loaded
 * into a DatabaseFile through the window's engine, password-checked and turned into a ViewGrid.
 * shownFile_ remembers what the grid last showed: a refused password restores it, and the
 * spreadsheet button exports it. Views hear of grid replacement and the fixed-column option
 * through optional hooks.
 */
#include "velconv/logic/view/ViewPage.h"

#include "engine/PasswordCheck.h"
#include "platform/PathNames.h"
#include "velconv/logic/main/ProposedNames.h"
#include "velconv/logic/view/KeptSpreadsheet.h"
#include "velconv/print/DatabaseViewLoad.h"
#include "velconv/print/Printout.h"

namespace vel {

ViewPage::ViewPage(TMainForm& window, ConverterDialogs& dialogs) : window_(window), dialogs_(dialogs) {}

ViewPage::~ViewPage() = default;

void ViewPage::Notify(const std::function<void()>& hook) {
    if (hook) hook();
}

// False when the user gave up; cancelStatus, when given, is shown for a cancelled message.
bool ViewPage::FindExistingFile(const char* message, const char* cancelStatus) {
    FileName& name = PDBNameField();
    // Loops until the name field names a regular file: each miss shows the message, then a file
    // dialog, and a cancelled dialog returns false without a status.
    while (!IsRegularFile(name.bytes())) {
        if (dialogs_.Message(message, "ERROR", MessageIcon::Warning, MessageButtons::OkCancel) !=
            MessageAnswer::Ok) {
            if (cancelStatus) window_.SetStatus(cancelStatus);
            return false;
        }
        auto chosen = dialogs_.ChooseFile(FileDialogKind::OpenPDB, name.bytes());
        if (!chosen) return false;
        name = FileName(*chosen);
    }
    return true;
}

bool ViewPage::ReadDatabase(std::shared_ptr<DatabaseFile>& file) {
    // A fresh file is made each time, so a failed load leaves the shown grid untouched.
    file = std::make_shared<DatabaseFile>();
    LoadResult result = LoadDatabase(window_.GetEngine(), PDBNameField().bytes(), *file);
    if (result == LoadResult::Loaded) return true;
    // Only an unreadable header gets a reason from WhyNotLoaded; any other result passes an empty
    // one to LoadErrorText.
    std::string why = result == LoadResult::HeaderUnreadable ? WhyNotLoaded(PDBNameField().bytes()) : "";
    dialogs_.Message(LoadErrorText(result, why), "ERROR", MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

Outcome ViewPage::ViewPDBButtonClick() {
    if (!FindExistingFile("You need to specify a valid Velmora Database (.PDB) file to view!",
                          "Cancelled Opening file"))
        return Outcome::Cancelled;
    std::shared_ptr<DatabaseFile> file;
    if (!ReadDatabase(file)) return Outcome::Failed;
    if (!CheckPassword(window_.GetEngine(), PDBNameField().bytes())) {
        // The grid keeps showing the database it showed, and the name above it says so.
        if (!shownFile_.empty()) PDBNameField() = shownFile_;
        window_.SetStatus("Password Not Entered!");
        return Outcome::Cancelled;
    }
    // Preferences reach the engine before FillGrid, because ViewGrid::Of copies engine.options and
    // the grid decodes cells with that copy.
    window_.CopyPreferencesToEngine();
    FillGrid(std::move(file));
    // This is called after FillGrid so the record errors FillGrid gives to engine.notices are
    // included.
    window_.TellEngineNotices();
    // shownFile_ is set only after a successful fill; a failed load or a refused password keeps
    // the previous one.
    shownFile_ = PDBNameField();
    window_.SetStatus("File Read OK!");
    return Outcome::Succeeded;
}

// Every data record gets a row, however many there are. A record that cannot be read
// is reported and its row goes to the next record that can, so the last rows of the
// grid stay empty.
void ViewPage::FillGrid(std::shared_ptr<const DatabaseFile> file) {
    Engine& engine = window_.GetEngine();
    window_.SetStatus("Please Wait- Clearing Grid...");
    // An empty grid over the new file replaces the old one first, so no rows of the previous
    // database show while records are checked.
    ReplaceGrid(ViewGrid::Of(file, engine, {}, 0));
    window_.SetStatus("Please Wait- Reading File...");
    const int count = engine.header.recordCount;
    std::vector<int> records;
    records.reserve(count > kFirstDataRecord ? static_cast<std::size_t>(count - kFirstDataRecord) : 0);
    for (int k = kFirstDataRecord; k < count; ++k) {
        if (file->Record(k, count))
            records.push_back(k);
        else
            engine.notices.Error("ERROR:Reading Record: %d", k);
    }
    // Example: five data records with one unreadable give dataRows 5 and four entries in records,
    // so the last row stays empty.
    int dataRows = count > kFirstDataRecord ? count - kFirstDataRecord : 0;
    ReplaceGrid(ViewGrid::Of(std::move(file), engine, std::move(records), dataRows));
}

void ViewPage::ReplaceGrid(ViewGrid next) {
    // The about-to-change hook runs while the old grid is still in place, so views can let go of
    // it before it is replaced.
    Notify(gridAboutToChange);
    grid_ = std::move(next);
    Notify(gridChanged);
}

void ViewPage::ByUserButtonClick() {
    PickerResult picked = dialogs_.PickDatabase();
    if (!picked.accepted) {
        window_.SetStatus("Cancelled");
    } else if (picked.pickedRow == -1) {
        window_.SetStatus("File Not Selected");
    } else {
        window_.SetStatus("OK");
        PDBNameField() = picked.pickedFile;
        ViewPDBButtonClick();
    }
}

void ViewPage::Fixed1stColumnClick(bool checked) {
    fixed1stColumn_ = checked;
    Notify(fixedColumnsChanged);
}

void ViewPage::PrintDatabaseButtonClick(PrintoutTarget& target) {
    // A null cancelStatus leaves the status as it was when the user gives up.
    if (!FindExistingFile("You need to specify a valid Velmora Database (.PDB) file to Print!", nullptr))
        return;
    if (!target.ChoosePrinter(PDBNameField().bytes())) return;
    PrintedCounts counts;
    const PrintOutcome printed =
        PrintDatabaseFile(window_.GetEngine(), PDBNameField().bytes(), target, LocalTimeNow(), &counts);
    window_.TellEngineNotices();
    switch (printed) {
        case PrintOutcome::PasswordNotEntered:
            window_.SetStatus("Print Cancelled: Password not Enterred");
            break;
        case PrintOutcome::JobNotStarted:
            window_.SetStatus("Print Failed: " +
                              (target.FinishError().empty() ? "Printer not Ready" : target.FinishError()));
            break;
        case PrintOutcome::Stopped:
            window_.SetStatus("Print Cancelled: nothing was printed");
            break;
        case PrintOutcome::Printed:
            // A long printout ends long after the button was pressed: say that it is over.
            window_.SetStatus(target.Finish() ? PrintedText(counts)
                                              : "Print Failed: " + target.FinishError());
            break;
        // These two cases set no status, after TellEngineNotices has already run for them.
        case PrintOutcome::HeaderUnreadable:
        case PrintOutcome::DefinitionUnreadable:
            break;
    }
}

Outcome ViewPage::OpenInSpreadsheetButtonClick() {
    if (!CanOpenInSpreadsheet()) return Outcome::Cancelled;
    window_.SetStatus("Opening " + shownFile_.bytes() + " in the spreadsheet program...");
    // shownFile_ is exported rather than the name field, so an edited but unviewed name does not
    // change what is opened.
    const SpreadsheetOpened opened = spreadsheetOpener(window_.GetEngine(), shownFile_.bytes());
    window_.TellEngineNotices();
    switch (opened.outcome) {
        case Outcome::Succeeded:
            window_.SetStatus("Opened in the spreadsheet program");
            break;
        case Outcome::Cancelled:
            break;  // the export has said why
        case Outcome::Failed:
            window_.SetStatus("Not opened in a spreadsheet program");
            if (!opened.keptFile.empty()) {
                // The proposed name comes from the shown database's file name and ".xlsx".
                const std::string name = DerivedName(shownFile_.bytes(), ".xlsx");
                // opened.error serves as the explanation shown before the save offer.
                if (OfferToSaveSpreadsheet(dialogs_, opened.error, opened.keptFile, name) ==
                    KeptSpreadsheetSaved::Saved)
                    window_.SetStatus("Spreadsheet saved");
            } else if (!opened.error.empty())
                dialogs_.Message(
                    "Cannot open " + shownFile_.bytes() + " in a spreadsheet program:\n" + opened.error,
                    "ERROR", MessageIcon::Warning, MessageButtons::Ok);
            break;
    }
    return opened.outcome;
}

}  // namespace vel
