/*
 * Prints a database with no dialog. It checks that the file exists, optionally redirects the
 * printer into a PDF, prints, and maps each outcome to an exit code together with a message box or
 * a status text.
 */
#include "velconv/PrintoutCommand.h"

#include <filesystem>

#include "velconv/DatabaseViewLoad.h"
#include "velconv/Printout.h"
#include "velconv/PrintoutPrinter.h"

namespace vel {

namespace {

int Failed(Engine& engine, const std::string& message) {
    engine.Ui().ShowMessage(message, "ERROR");
    return 1;
}

}  // namespace

int PrintDatabaseCommand(Engine& engine, const std::string& database, const std::optional<std::string>& pdf) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(database, ec))
        return Failed(engine, "You need to specify a valid Velmora Database (.PDB) file to Print!");
    PrintoutPrinter printer;
    // The PDF target is set up before printing so that output goes to its temporary file; a
    // failure here stops before anything is printed.
    if (pdf && !printer.PrintToPdf(*pdf)) return Failed(engine, "Cannot create the file " + *pdf);
    switch (PrintDatabaseFile(engine, database, printer, LocalTimeNow())) {
        case PrintOutcome::Printed: break;
        case PrintOutcome::HeaderUnreadable: return Failed(engine, LoadErrorText(LoadResult::HeaderUnreadable));
        case PrintOutcome::DefinitionUnreadable:
            return Failed(engine, LoadErrorText(LoadResult::DefinitionUnreadable));
        case PrintOutcome::PasswordNotEntered:
            engine.SetStatus("Print Cancelled: Password not Enterred");
            return 2;
        case PrintOutcome::JobNotStarted: return Failed(engine, "Print Failed: Printer not Ready");
    }
    // The PDF is moved into place only after a complete job; on any earlier return the printer's
    // destructor deletes the temporary file.
    if (pdf && !printer.CommitPdf()) return Failed(engine, "Cannot create the file " + *pdf);
    return 0;
}

}  // namespace vel
