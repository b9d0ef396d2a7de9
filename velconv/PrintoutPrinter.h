#pragma once
// The listing's target on a Qt printer: the printer the user picks in the print
// dialog, the default printer, or a PDF file that replaces its target only when the
// job is complete.
#include <QPrinter>
#include <memory>
#include <string>

#include "velconv/PrintoutTarget.h"

class QWidget;

namespace vel {

class PrintoutPrinter : public PrintoutTarget {
public:
    // With a dialog parent, ChoosePrinter shows the print dialog; without, it accepts
    // the default printer.
    explicit PrintoutPrinter(QWidget* dialogParent = nullptr);
    ~PrintoutPrinter() override;
    PrintoutPrinter(const PrintoutPrinter&) = delete;
    PrintoutPrinter& operator=(const PrintoutPrinter&) = delete;

    // Letter pages with half-inch margins, written beside the target first.
    bool PrintToPdf(const std::string& target);
    // Moves a finished PDF into place; false when that failed.
    bool CommitPdf();

    bool ChoosePrinter() override;
    std::unique_ptr<PrinterPage> StartJob(const std::string& title) override;

private:
    QPrinter printer_{QPrinter::HighResolution};
    QWidget* dialogParent_;
    std::string pdfTarget_;
    std::string pdfTemporary_;
};

}  // namespace vel
