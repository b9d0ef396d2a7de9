#pragma once
// The listing's target on a Qt printer: the printer the user picks in the print
// dialog, the default printer, or a PDF file that replaces its target only when the
// job is complete.
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "velconv/print/PrintoutTarget.h"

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

    // Letter pages with half-inch margins, written to a private working file first.
    bool PrintToPdf(const std::string& target);
    // Moves a finished PDF into place; false (errno telling why) when that failed.
    bool CommitPdf();

    bool ChoosePrinter() override;
    std::unique_ptr<PrinterPage> StartJob(const std::string& title) override;

private:
    QPrinter printer_{QPrinter::HighResolution};
    QWidget* dialogParent_;
    std::string pdfTarget_;
    std::unique_ptr<QTemporaryDir> pdfFolder_;
};

}  // namespace vel
