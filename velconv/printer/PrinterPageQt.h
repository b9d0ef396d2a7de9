#pragma once
// A print job on a Qt printer, painted in the printer's default face at 10 points,
// black, without any style.
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <optional>

#include "velconv/print/PrinterPage.h"

namespace vel {

class PrinterPageQt : public PrinterPage {
public:
    // Starts the job; IsActive tells whether the printer took it.
    explicit PrinterPageQt(QPrinter& printer);
    ~PrinterPageQt() override;  // ends the job

    bool IsActive() const { return painter_.isActive(); }

    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void DrawText(int x, int y, const std::string& text) override;
    void NewPage() override;
    // Nothing of the job reaches the printer.
    void Abandon() override;
    int PageHeight() const override;
    int PixelsPerInch() const override;

private:
    QPrinter& printer_;
    QPainter painter_;
    std::optional<QFontMetrics> metrics_;  // of the listing's font on this printer
};

}  // namespace vel
