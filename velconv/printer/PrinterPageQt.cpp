#include "velconv/printer/PrinterPageQt.h"

#include <QFont>
#include <QFontMetrics>

#include "ui/qt/Windows1252Text.h"

namespace vel {

PrinterPageQt::PrinterPageQt(QPrinter& printer) : printer_(printer) {
    if (!painter_.begin(&printer_)) return;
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
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), FromWindows1252(text));
}

void PrinterPageQt::NewPage() { printer_.newPage(); }

int PrinterPageQt::PageHeight() const { return printer_.height(); }

int PrinterPageQt::PixelsPerInch() const { return printer_.logicalDpiY(); }

}  // namespace vel
