/*
 * Builds the spreadsheet opener the window uses: it names the export after the database with an
 * .xlsx ending, lets OpenInSpreadsheet write that file through ExportTyped, and does not wait for
 * the spreadsheet program. The opening's result is then mapped to an Outcome, with the error text
 * and file where the case carries them.
 */
#include "velconv/qt/view/DesktopSpreadsheetOpener.h"

#include <filesystem>

#include "exports/SpreadsheetOpening.h"
#include "exports/TypedExport.h"
#include "velconv/logic/main/ProposedNames.h"

namespace vel {

SpreadsheetOpener DesktopSpreadsheetOpener() {
    return [](Engine& engine, const std::string& database) {
        const auto write = [&](const std::string& spreadsheet) {
            // Writing counts as done only when ExportTyped returns 1.
            return ExportTyped(engine, database, spreadsheet,
                               TypedExportOptions{ExportFormat::Xlsx, false}) == 1;
        };
        const std::string name = std::filesystem::path(DerivedName(database, ".xlsx")).filename().string();
        const SpreadsheetOpening opening = OpenInSpreadsheet(name, write, OpenerWait::No);
        switch (opening.result) {
            case SpreadsheetOpening::Result::Opened:
                return SpreadsheetOpened{Outcome::Succeeded, {}, {}};
            case SpreadsheetOpening::Result::ExportFailed:
                // A failed export maps to Cancelled and carries no message.
                return SpreadsheetOpened{Outcome::Cancelled, {}, {}};
            case SpreadsheetOpening::Result::NoProgram:
                // Of the outcomes, only NoProgram passes the written file back together with the
                // error.
                return SpreadsheetOpened{Outcome::Failed, opening.error, opening.file};
            case SpreadsheetOpening::Result::Failed:
                break;
        }
        return SpreadsheetOpened{Outcome::Failed, opening.error, {}};
    };
}

}  // namespace vel
