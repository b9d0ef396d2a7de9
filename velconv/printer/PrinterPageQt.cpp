#include "velconv/printer/PrinterPageQt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPrinter>

#include "ui/qt/Windows1252Text.h"

namespace vel {

PrinterPageQt::PrinterPageQt(QPagedPaintDevice& device, QPrinter* printer) : device_(device), printer_(printer) {
    if (!painter_.begin(&device_)) return;
    QFont font = painter_.font();
    font.setPointSize(10);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
}

PrinterPageQt::~PrinterPageQt() {
    if (painter_.isActive()) painter_.end();
}

int PrinterPageQt::TextWidth(const std::string& text) {
    return painter_.fontMetrics().horizontalAdvance(FromWindows1252(text));
}

// The font's line height, whatever the text.
int PrinterPageQt::TextHeight(const std::string&) {
    return painter_.fontMetrics().height();
}

void PrinterPageQt::DrawText(int x, int y, const std::string& text) {
    if (!painter_.isActive()) return;
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), FromWindows1252(text));
}

void PrinterPageQt::NewPage() {
    if (painter_.isActive()) device_.newPage();
}

void PrinterPageQt::Abandon() {
    if (!painter_.isActive()) return;
    if (printer_) printer_->abort();
    painter_.end();
}

int PrinterPageQt::PageHeight() const { return device_.height(); }

int PrinterPageQt::PixelsPerInch() const { return device_.logicalDpiY(); }

}  // namespace vel
