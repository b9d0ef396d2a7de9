#pragma once
// The listing's target on a Qt printer: the printer the user picks in the print
// dialog, the default printer, or a PDF file that replaces its target only when the
// job is complete. A target with a window shows how far a printout has come in a
// progress dialog whose Cancel stops it.
#include <QElapsedTimer>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "platform/ReplacingFile.h"
#include "velconv/print/PrintoutTarget.h"
#include "velconv/printer/PdfPrinterPage.h"

class QProgressDialog;
class QWidget;

namespace vel {

class PrintoutPrinter : public PrintoutTarget {
public:
    // With a window, ChoosePrinter shows the print dialog and Progress a progress
    // dialog; without, the default printer is taken and progress goes to `progress`.
    explicit PrintoutPrinter(QWidget* window = nullptr);
    ~PrintoutPrinter() override;
    PrintoutPrinter(const PrintoutPrinter&) = delete;
    PrintoutPrinter& operator=(const PrintoutPrinter&) = delete;

    // Pages of the printout's paper (PrintoutPaper.h) with half-inch margins into a PDF
    // file instead of a printer, with no print dialog; false (ErrorText telling why)
    // when the file cannot be made.
    bool PrintToPdf(const std::string& target);

    bool ChoosePrinter(const std::string& database) override;
    std::unique_ptr<PrinterPage> StartJob(const std::string& title) override;
    bool Progress(int done, int total) override;
    bool Finish() override;
    std::string FinishError() const override;

    // Where progress goes when there is no window: told after every record.
    std::function<void(int done, int total)> progress;

private:
    bool OpenPdf(const std::string& target, const PdfPageSetup& setup);

    QPrinter printer_{QPrinter::HighResolution};
    QWidget* window_;
    std::unique_ptr<ReplacingFile> pdf_;
    PdfPageSetup pdfSetup_;
    std::string error_;
    std::string database_;
    std::unique_ptr<QProgressDialog> progressDialog_;
    QElapsedTimer sinceShown_;
};

}  // namespace vel
