#pragma once
// Where a database listing goes: a printer the user chooses, the default printer or
// a PDF file.
#include <memory>
#include <string>

#include "velconv/print/PrinterPage.h"

namespace vel {

class PrintoutTarget {
public:
    virtual ~PrintoutTarget() = default;

    // The print dialog for the listing of `database`; false when it was not
    // accepted. Targets without a dialog accept.
    virtual bool ChoosePrinter(const std::string& database) = 0;

    // Starts a job of that title with the listing's font set, or gives nothing when
    // the printer cannot start one. Destroying the page ends the job.
    virtual std::unique_ptr<PrinterPage> StartJob(const std::string& title) = 0;

    // Told after every record how far the listing has come: `done` of `total` data
    // records. False when the user asked to stop; the job is then abandoned.
    virtual bool Progress(int /*done*/, int /*total*/) { return true; }

    // Hands an ended job over where that takes a step of its own (a PDF file is
    // moved into place); false when that failed, FinishError() telling why.
    virtual bool Finish() { return true; }
    virtual std::string FinishError() const { return ""; }
};

}  // namespace vel
