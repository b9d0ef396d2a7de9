/*
 * Runs the print command from start to end: it checks that the database is a file and that there
 * is a printer or a PDF target, then prints through a PrintoutPrinter whose progress feeds a
 * PrintProgressLine. Each PrintOutcome becomes an Outcome, and the PDF is committed at the end.
 * The PrintingApplication is made first and, as a local, destroyed last, so every Qt object below
 * is made and destroyed while it exists.
 */
#include "velconv/printer/PrintCommand.h"

#include <unistd.h>

#include <QPrinterInfo>
#include <iostream>

#include "platform/PathNames.h"
#include "velconv/print/DatabaseViewLoad.h"
#include "velconv/print/Printout.h"
#include "velconv/printer/PrintProgressLine.h"
#include "velconv/printer/PrintingApplication.h"
#include "velconv/printer/PrintoutPrinter.h"

namespace vel {

namespace {

Outcome Failed(Engine& engine, const std::string& message) {
    engine.notices.Message(message, "ERROR");
    return Outcome::Failed;
}

}  // namespace

Outcome PrintDatabaseCommand(Engine& engine, const std::string& database,
                             const std::optional<std::string>& pdf) {
    // Progress is drawn only when standard error is a terminal.
    return PrintDatabaseCommand(engine, database, pdf, std::cerr, isatty(STDERR_FILENO) == 1);
}

Outcome PrintDatabaseCommand(Engine& engine, const std::string& database,
                             const std::optional<std::string>& pdf, std::ostream& err, bool terminal) {
    PrintingApplication application;
    if (!IsRegularFile(database)) {
        // A folder gets its own reason; any other path that is not a regular file gets
        // WhyNotLoaded's.
        std::string why = FolderExists(database) ? database + " is a folder" : WhyNotLoaded(database);
        return Failed(engine, "You need to specify a valid Velmora Database (.PDB) file to Print!\n" + why);
    }
    // Without a printer Qt's painter only complains on its own; the user learns why
    // and what to do instead.
    if (!pdf && QPrinterInfo::availablePrinters().isEmpty()) {
        return Failed(engine, "There is no printer to print on; use --pdf OUT.pdf to print into a PDF file.");
    }
    PrintoutPrinter printer;
    // A PDF that cannot be created stops the run before anything is printed; FinishError holds the
    // reason OpenPdf stored.
    if (pdf && !printer.PrintToPdf(*pdf)) return Failed(engine, printer.FinishError());
    PrintProgressLine line(err, terminal);
    // The callback refers to `line`, which is used only while PrintDatabaseFile runs.
    printer.progress = [&line](int done, int total) { line.Show(done, total); };
    PrintedCounts counts;
    PrintOutcome outcome = PrintDatabaseFile(engine, database, printer, LocalTimeNow(), &counts);
    // Ends an open progress line before any message below, so the message starts on a line of its
    // own.
    line.End();
    switch (outcome) {
        case PrintOutcome::Printed:
            break;
        case PrintOutcome::HeaderUnreadable:
            return Failed(engine, LoadErrorText(LoadResult::HeaderUnreadable, WhyNotLoaded(database)));
        case PrintOutcome::DefinitionUnreadable:
            return Failed(engine, LoadErrorText(LoadResult::DefinitionUnreadable));
        case PrintOutcome::PasswordNotEntered:
            // A password not entered is a cancellation with a status, not an error message.
            engine.SetStatus("Print Cancelled: Password not Enterred");
            return Outcome::Cancelled;
        case PrintOutcome::Stopped:
            return Outcome::Cancelled;
        case PrintOutcome::JobNotStarted:
            return Failed(engine, "Print Failed: Printer not Ready");
    }
    // Only a PDF can fail here, because Finish without one returns true; this is where the target
    // file is replaced.
    if (!printer.Finish())
        return Failed(engine, "Cannot create the file " + pdf.value_or("") + ": " + printer.FinishError());
    // Overwrites the progress line with what was printed and, for a PDF, where it went.
    line.Done(PrintedText(counts) + (pdf ? " into " + *pdf : ""));
    // As an export with a record it could not read: what could be read is printed, and
    // the run fails.
    return counts.unreadable ? Outcome::Failed : Outcome::Succeeded;
}

}  // namespace vel
