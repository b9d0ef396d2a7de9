#pragma once
// A page of a print job as the database listing sees it: lengths in device pixels,
// texts in Windows-1252 bytes, and the listing's font already chosen.
#include <string>

namespace vel {

class PrinterPage {
public:
    virtual ~PrinterPage() = default;

    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    // (x, y) is the top left corner of the text.
    virtual void DrawText(int x, int y, const std::string& text) = 0;
    virtual void NewPage() = 0;
    // Ends the job without printing any of it; the page takes no more text.
    virtual void Abandon() {}

    virtual int PageHeight() const = 0;
    // The printer's vertical resolution.
    virtual int PixelsPerInch() const = 0;
};

}  // namespace vel
