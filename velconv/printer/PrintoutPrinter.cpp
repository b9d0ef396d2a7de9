#include "velconv/printer/PrintoutPrinter.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QProgressDialog>
#include <filesystem>

#include "ui/qt/WindowTexts.h"
#include "velconv/printer/PrinterPageQt.h"
#include "velconv/printer/PrintoutPaper.h"

namespace vel {

namespace {

// The progress dialog is brought up to date this often; in between a record costs
// no more than a clock reading.
constexpr qint64 kProgressIntervalMs = 100;

// "<folder>/<database name>.pdf" for "<folder>/<database name>.pdb".
QString ProposedPdfName(const std::string& database) {
    std::filesystem::path path = std::filesystem::absolute(database).replace_extension(".pdf");
    return FileNameText(path.string());
}

}  // namespace

// The dialog opens on the same paper and margins as `print --pdf` writes.
PrintoutPrinter::PrintoutPrinter(QWidget* window) : window_(window) {
    printer_.setPageSize(PrintoutPaper());
    printer_.setPageMargins(
        QMarginsF(kLeastMarginPoints, kLeastMarginPoints, kLeastMarginPoints, kLeastMarginPoints),
        QPageLayout::Point);
}

PrintoutPrinter::~PrintoutPrinter() = default;

bool PrintoutPrinter::PrintToPdf(const std::string& target) {
    return OpenPdf(target, PdfSetupOf(printer_.pageLayout(), printer_.resolution()));
}

bool PrintoutPrinter::OpenPdf(const std::string& target, const PdfPageSetup& setup) {
    pdf_ = std::make_unique<ReplacingFile>();
    pdfSetup_ = setup;
    if (pdf_->Open(target)) return true;
    error_ = "Cannot create the file " + target + ": " + pdf_->ErrorText();
    pdf_.reset();
    return false;
}

// A PDF chosen in the dialog is written like any other: complete, or not at all.
bool PrintoutPrinter::ChoosePrinter(const std::string& database) {
    database_ = database;
    if (!window_ || pdf_) return true;
    QPrintDialog dialog(&printer_, window_);
    // Printing into a file proposes the database's own name beside it.
    if (auto* fileName = dialog.findChild<QLineEdit*>("filename"))
        fileName->setText(ProposedPdfName(database));
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        std::string target = FileNameBytes(printer_.outputFileName());
        QPageLayout layout = printer_.pageLayout();
        printer_.setOutputFormat(QPrinter::NativeFormat);
        OpenPdf(target, PdfSetupOf(layout, printer_.resolution()));
    }
    return true;
}

std::unique_ptr<PrinterPage> PrintoutPrinter::StartJob(const std::string& title) {
    if (!error_.empty()) return nullptr;
    if (pdf_) return std::make_unique<PdfPrinterPage>(*pdf_, pdfSetup_, title);
    printer_.setDocName(QString::fromStdString(title));
    auto page = std::make_unique<PrinterPageQt>(printer_);
    if (!page->IsActive()) return nullptr;
    return page;
}

bool PrintoutPrinter::Progress(int done, int total) {
    if (!window_) {
        if (progress) progress(done, total);
        return true;
    }
    if (!progressDialog_) {
        progressDialog_ = std::make_unique<QProgressDialog>(window_);
        progressDialog_->setWindowTitle("Printout of All Velmora Records");
        progressDialog_->setWindowModality(Qt::WindowModal);
        progressDialog_->setMinimumDuration(500);
        progressDialog_->setAutoClose(false);
        progressDialog_->setAutoReset(false);
        progressDialog_->setRange(0, total);
        sinceShown_.start();
    } else if (done < total && sinceShown_.elapsed() < kProgressIntervalMs) {
        return !progressDialog_->wasCanceled();
    }
    sinceShown_.restart();
    std::string name = std::filesystem::path(database_).filename().string();
    progressDialog_->setLabelText(
        QString("Printing %1: record %2 of %3").arg(FileNameText(name)).arg(done).arg(total));
    progressDialog_->setValue(done);
    // Until the dialog shows (and then lets events through itself) the window is
    // repainted, but takes no input.
    if (!progressDialog_->isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !progressDialog_->wasCanceled();
}

bool PrintoutPrinter::Finish() {
    progressDialog_.reset();
    if (!pdf_) return true;
    bool committed = pdf_->Commit();
    if (!committed) error_ = pdf_->ErrorText();
    pdf_.reset();
    return committed;
}

std::string PrintoutPrinter::FinishError() const { return error_; }

}  // namespace vel
