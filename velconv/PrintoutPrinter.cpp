/*
 * Wraps one high-resolution QPrinter. PrintToPdf points it at a temporary PDF beside the target,
 * ChoosePrinter may show the print dialog, StartJob opens pages on it, and CommitPdf renames the
 * finished file over the target. The destructor deletes a temporary file that was never committed.
 */
#include "velconv/PrintoutPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QTemporaryFile>
#include <filesystem>

#include "velconv/PrinterPageQt.h"

namespace vel {

PrintoutPrinter::PrintoutPrinter(QWidget* dialogParent) : dialogParent_(dialogParent) {}

PrintoutPrinter::~PrintoutPrinter() {
    std::error_code ec;
    if (!pdfTemporary_.empty()) std::filesystem::remove(pdfTemporary_, ec);
}

bool PrintoutPrinter::PrintToPdf(const std::string& target) {
    std::filesystem::path path = std::filesystem::absolute(target);
    // Creating the temporary file in the target's own folder keeps the final rename within one
    // filesystem.
    QTemporaryFile temporary(QString::fromStdString((path.parent_path() / (".velconv-XXXXXX.pdf")).string()));
    // The file outlives the QTemporaryFile object, and the printer writes to it by name.
    temporary.setAutoRemove(false);
    if (!temporary.open()) return false;
    pdfTarget_ = path.string();
    pdfTemporary_ = temporary.fileName().toStdString();
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(temporary.fileName());
    printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter));
    return true;
}

bool PrintoutPrinter::CommitPdf() {
    std::error_code ec;
    std::filesystem::rename(pdfTemporary_, pdfTarget_, ec);
    if (ec) return false;
    // Marks the PDF as committed, so the destructor leaves the moved file alone.
    pdfTemporary_.clear();
    return true;
}

bool PrintoutPrinter::ChoosePrinter() {
    if (!dialogParent_) return true;
    QPrintDialog dialog(&printer_, dialogParent_);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<PrinterPage> PrintoutPrinter::StartJob(const std::string& title) {
    printer_.setDocName(QString::fromStdString(title));
    auto page = std::make_unique<PrinterPageQt>(printer_);
    if (!page->IsActive()) return nullptr;
    return page;
}

}  // namespace vel
