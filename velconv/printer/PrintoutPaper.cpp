/*
 * Chooses the printout's paper (the default printer's, else the locale's) and turns a Qt page
 * layout into a PdfPageSetup.
 */
#include "velconv/printer/PrintoutPaper.h"

#include <langinfo.h>

#include <QMarginsF>
#include <QPrinterInfo>
#include <QRectF>
#include <QSizeF>
#include <algorithm>

namespace vel {

QPageSize LocalePaper() {
    // glibc hands the locale's paper width and height (millimetres) as numbers in
    // the place of the text pointer.
    union {
        const char* text;
        unsigned int number;
    } width{}, height{};
    width.text = nl_langinfo(_NL_PAPER_WIDTH);
    height.text = nl_langinfo(_NL_PAPER_HEIGHT);
    // A zero from the locale means it names no paper.
    if (width.number == 0 || height.number == 0) return QPageSize(QPageSize::A4);
    QPageSize::PageSizeId id =
        QPageSize::id(QSizeF(width.number, height.number), QPageSize::Millimeter, QPageSize::FuzzyMatch);
    return id == QPageSize::Custom ? QPageSize(QSizeF(width.number, height.number), QPageSize::Millimeter)
                                   : QPageSize(id);
}

QPageSize PrintoutPaper() {
    QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A printer without a valid default size is treated like no printer.
    if (!printer.isNull() && printer.defaultPageSize().isValid()) return printer.defaultPageSize();
    return LocalePaper();
}

PdfPageSetup PdfSetupOf(const QPageLayout& layout, int dotsPerInch) {
    QRectF page = layout.fullRectPoints();
    QMarginsF margins = layout.marginsPoints();
    // Each margin is raised to at least 36 points, so an 18-point left margin becomes 36; the
    // right margin is not carried over.
    return {page.width(),
            page.height(),
            std::max(margins.left(), kLeastMarginPoints),
            std::max(margins.top(), kLeastMarginPoints),
            std::max(margins.bottom(), kLeastMarginPoints),
            dotsPerInch};
}

}  // namespace vel
