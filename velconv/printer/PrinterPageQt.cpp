/*
 * Paints the listing with a QPainter on a QPrinter. The constructor begins the job and sets a
 * plain 10-point font; every method checks the painter or the metrics first, so a job the printer
 * refused does nothing.
 */
#include "velconv/printer/PrinterPageQt.h"

#include <QFont>

#include "platform/Windows1252.h"

namespace vel {

namespace {

// Byte by byte: a decoder made for every line would cost more than the line.
QString FromListingText(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    // Each byte becomes one UTF-16 unit through the Windows-1252 table.
    for (char c : text) out += QChar(static_cast<char16_t>(FromWindows1252(c)));
    return out;
}

}  // namespace

PrinterPageQt::PrinterPageQt(QPrinter& printer) : printer_(printer) {
    // If the job does not begin, metrics_ stays empty and widths and heights come out as 0.
    if (!painter_.begin(&printer_)) return;
    QFont font = painter_.font();
    font.setPointSize(10);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    metrics_.emplace(painter_.fontMetrics());
}

PrinterPageQt::~PrinterPageQt() {
    if (painter_.isActive()) painter_.end();
}

int PrinterPageQt::TextWidth(const std::string& text) {
    return metrics_ ? metrics_->horizontalAdvance(FromListingText(text)) : 0;
}

// The font's line height, whatever the text.
int PrinterPageQt::TextHeight(const std::string&) { return metrics_ ? metrics_->height() : 0; }

void PrinterPageQt::DrawText(int x, int y, const std::string& text) {
    if (!painter_.isActive()) return;
    // `y` is the top of the line, while drawText takes the baseline, so the font's ascent is
    // added.
    painter_.drawText(x, y + metrics_->ascent(), FromListingText(text));
}

void PrinterPageQt::NewPage() {
    if (painter_.isActive()) printer_.newPage();
}

void PrinterPageQt::Abandon() {
    if (!painter_.isActive()) return;
    // Aborting before ending the painter keeps the pages already painted from being sent.
    printer_.abort();
    painter_.end();
}

int PrinterPageQt::PageHeight() const { return printer_.height(); }

int PrinterPageQt::PixelsPerInch() const { return printer_.logicalDpiY(); }

}  // namespace vel
