#include "velconv/printer/PrintoutPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QFile>
#include <cerrno>
#include <string_view>

#include "platform/ReplacingFile.h"

#include "velconv/printer/PrinterPageQt.h"

namespace vel {

PrintoutPrinter::PrintoutPrinter(QWidget* dialogParent) : dialogParent_(dialogParent) {}

PrintoutPrinter::~PrintoutPrinter() = default;

// Qt's printer writes the PDF into a private working folder; only a complete
// document is handed to the replacing file writer.
bool PrintoutPrinter::PrintToPdf(const std::string& target) {
    pdfFolder_ = std::make_unique<QTemporaryDir>();
    if (!pdfFolder_->isValid()) return false;
    pdfTarget_ = target;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(pdfFolder_->filePath("printout.pdf"));
    printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter));
    return true;
}

bool PrintoutPrinter::CommitPdf() {
    if (!pdfFolder_) return false;
    QFile printed(pdfFolder_->filePath("printout.pdf"));
    if (!printed.open(QIODevice::ReadOnly)) return false;
    QByteArray pdf = printed.readAll();
    // A document cut short (a full disk, say) lacks its end-of-file marker.
    if (!pdf.right(32).contains("%%EOF")) {
        errno = EIO;
        return false;
    }
    bool ok = ReplaceFileContents(pdfTarget_, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    pdfFolder_.reset();
    return ok;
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
