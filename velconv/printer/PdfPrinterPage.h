#pragma once
// A print job written straight into a PDF document, one text object per line, for
// listings of tens of thousands of pages: a general PDF painter would place every
// glyph on its own and shape every line, where a listing needs neither.
//
// The document is PDF 1.4: object 1 the catalog, 2 the page tree (written last,
// when the pages are known), 3 the font, 4 the document information, then for every
// page its content stream (deflated) and the page itself; a cross-reference table
// and the trailer end it. Text is set in the standard sans-serif face (Helvetica,
// which every PDF reader has, so nothing is embedded) with WinAnsiEncoding, which is
// Windows-1252: the listing's bytes go into the document as they are.
//
// Lengths are device pixels of `dotsPerInch`, as on a printer; (0, 0) is the top
// left corner of the printable area inside the margins.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReplacingFile.h"
#include "velconv/print/PrinterPage.h"

struct z_stream_s;

namespace vel {

struct PdfPageSetup {
    double widthPoints = 612;  // US Letter, unless the printout's paper says otherwise
    double heightPoints = 792;
    double leftPoints = 36;  // half an inch
    double topPoints = 36;
    double bottomPoints = 36;
    int dotsPerInch = 1200;
};

class PdfPrinterPage : public PrinterPage {
public:
    static constexpr int kFontPoints = 10;

    // Writes into `out` from the start; `title` is the document's title.
    PdfPrinterPage(ReplacingFile& out, const PdfPageSetup& setup, const std::string& title);
    // Ends the document (the last page, the page tree, the cross-reference table)
    // unless it was abandoned.
    ~PdfPrinterPage() override;
    PdfPrinterPage(const PdfPrinterPage&) = delete;
    PdfPrinterPage& operator=(const PdfPrinterPage&) = delete;

    // Windows-1252 bytes; control characters take a space's room.
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void DrawText(int x, int y, const std::string& text) override;
    void NewPage() override;
    void Abandon() override;
    int PageHeight() const override;
    int PixelsPerInch() const override { return setup_.dotsPerInch; }

private:
    int NewObject();
    void BeginObject(int number);
    void Write(std::string_view bytes);
    void EndPage();
    std::string_view Deflated(const std::string& text);
    void Finish();
    int Hundredths(double points) const;  // points to hundredths of a point, rounded

    ReplacingFile& out_;
    PdfPageSetup setup_;
    double pixelsPerEm_;
    std::uint64_t written_ = 0;
    std::vector<std::uint64_t> offsets_;  // of object n at n-1; 0 until written
    std::vector<int> pages_;              // the page objects
    std::string content_;                 // the current page's content stream
    bool abandoned_ = false;
    std::unique_ptr<z_stream_s> deflater_;
    std::string packed_;
};

}  // namespace vel
