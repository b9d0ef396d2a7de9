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

    // The print dialog; false when it was not accepted. Targets without a dialog accept.
    virtual bool ChoosePrinter() = 0;

    // Starts a job of that title with the listing's font set, or gives nothing when
    // the printer cannot start one. Destroying the page ends the job.
    virtual std::unique_ptr<PrinterPage> StartJob(const std::string& title) = 0;
};

}  // namespace vel
