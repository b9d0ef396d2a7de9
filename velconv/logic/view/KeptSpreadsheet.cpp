/*
 * Asks the user, picks a target and copies the kept spreadsheet there, returning which of the
 * three ends was reached.
 */
#include "velconv/logic/view/KeptSpreadsheet.h"

#include "platform/FileCopy.h"

namespace vel {

KeptSpreadsheetSaved OfferToSaveSpreadsheet(Dialogs& dialogs, const std::string& why, const std::string& file,
                                            const std::string& proposedName) {
    // Any answer but Yes, like a cancelled save dialog, gives NotSaved; only a failed copy is
    // reported here, and it gives Failed.
    if (dialogs.Message(why + "\n\nSave the spreadsheet elsewhere?", "Open in spreadsheet",
                        MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return KeptSpreadsheetSaved::NotSaved;
    auto target = dialogs.ChooseFile(
        FileDialogSetup{true, "xlsx", "Spreadsheets (*.xlsx)|*.xlsx|All Files (*.*)|*.*"}, proposedName);
    if (!target) return KeptSpreadsheetSaved::NotSaved;
    if (CopyFileReplacing(file, *target)) return KeptSpreadsheetSaved::Saved;
    dialogs.Message("Cannot save the spreadsheet as " + *target + ".", "ERROR", MessageIcon::Warning,
                    MessageButtons::Ok);
    return KeptSpreadsheetSaved::Failed;
}

}  // namespace vel
