/*
 * Lays the control's plain text out for the printer and paints it one page at a time. The document
 * takes the printer's page size, so its page count splits the text into page-high slices. Each
 * slice is painted by shifting the painter up by that slice's offset and drawing only that slice's
 * rectangle. The font, wrapping and tab stops are all set before the text goes in, so a single
 * layout pass serves every page.
 */
#include "ferrovo/editor/qt/PrintRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include "ferrovo/editor/qt/TSRichEdit.h"

namespace vel {

namespace {

// Tab stops fall every this many space widths of the control's font.
constexpr int kTabStopSpaces = 8;

}  // namespace

int PrintRichEdit(const TSRichEdit& control, QPrinter& printer) {
    // Device pixels, the same units the layout uses once it is laid out on the printer.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QTextDocument document;
    // Laid out for the printer, so the font keeps its size in points on paper.
    document.documentLayout()->setPaintDevice(&printer);
    // With no margin of its own, the text starts at the corner of the printable area.
    document.setDocumentMargin(0);
    document.setDefaultFont(control.font());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The space is measured with the printer's metrics so that the stops match the layout. For
    // example, a space 50 device pixels wide gives stops 400 apart.
    option.setTabStopDistance(QFontMetricsF(control.font(), &printer).horizontalAdvance(' ') *
                              kTabStopSpaces);
    document.setDefaultTextOption(option);
    // With a page size set, pageCount divides the laid-out height into slices of page.height().
    document.setPageSize(page.size());
    // Only plain text is taken; the control's formatting does not carry over.
    document.setPlainText(control.toPlainText());

    QPainter painter;
    // Returns 0 if the job cannot start; nothing is painted in that case.
    if (!painter.begin(&printer)) return 0;
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        // New pages are started only between pages, so no blank sheet comes first.
        if (index > 0) printer.newPage();
        // The slice of the layout for this page, e.g. with a page height of 6000 the third page
        // (index 2) covers 12000 to 18000.
        const QRectF onPage(0, index * page.height(), page.width(), page.height());
        painter.save();
        // The shift brings the slice's top to the page's top. save and restore keep one page's
        // shift from adding to the next.
        painter.translate(0, -onPage.top());
        document.drawContents(&painter, onPage);
        painter.restore();
    }
    painter.end();
    return pages;
}

}  // namespace vel
