#pragma once
// A print job on a Qt printer or PDF writer, painted in the device's default face at
// 10 points, black, without any style.
#include <QPagedPaintDevice>
#include <QPainter>

#include "velconv/print/PrinterPage.h"

class QPrinter;

namespace vel {

class PrinterPageQt : public PrinterPage {
public:
    // Starts the job; IsActive tells whether the device took it. `printer` is the
    // device when it is a printer, which can be told to abort.
    PrinterPageQt(QPagedPaintDevice& device, QPrinter* printer);
    ~PrinterPageQt() override;  // ends the job

    bool IsActive() const { return painter_.isActive(); }

    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void DrawText(int x, int y, const std::string& text) override;
    void NewPage() override;
    void Abandon() override;
    int PageHeight() const override;
    int PixelsPerInch() const override;

private:
    QPagedPaintDevice& device_;
    QPrinter* printer_;
    QPainter painter_;
};

}  // namespace vel
