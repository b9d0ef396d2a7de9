/*
 * Writes a PDF by hand as a PrinterPage, straight into a ReplacingFile. Objects 1 to 4 (catalog,
 * page tree, font, information) are reserved first. Each page's text collects in content_ and
 * becomes a deflated stream plus a page object at NewPage and at Finish. Finish then writes the
 * page tree, the cross-reference table and the trailer. Widths come from a built-in table, so text
 * is measured without a font engine. Every object's byte offset is tracked as it is written, which
 * is why all output goes through Write.
 */
#include "velconv/printer/PdfPrinterPage.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace vel {

namespace {

// The face's advance widths in thousandths of an em for the codes 32 to 255 of
// WinAnsiEncoding; the five codes it leaves undefined (and 127) draw nothing.
// clang-format off
constexpr std::array<short, 224> kWidths = {
    278,  278, 355, 556, 556, 889, 667,  191, 333, 333,  389, 584, 278, 333, 278, 278,  // 20
    556,  556, 556, 556, 556, 556, 556,  556, 556, 556,  278, 278, 584, 584, 584, 556,  // 30
    1015, 667, 667, 722, 722, 667, 611,  778, 722, 278,  500, 667, 556, 833, 722, 778,  // 40
    667,  778, 722, 667, 611, 722, 667,  944, 667, 667,  611, 278, 278, 278, 469, 556,  // 50
    333,  556, 556, 500, 556, 556, 278,  556, 556, 222,  222, 500, 222, 833, 556, 556,  // 60
    556,  556, 333, 500, 278, 556, 500,  722, 500, 500,  500, 334, 260, 334, 584, 0,    // 70
    556,  0,   222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0,  611, 0,    // 80
    0,    222, 222, 333, 333, 350, 556,  1000, 333, 1000, 500, 333, 944, 0,  500, 667,  // 90
    278,  333, 556, 556, 556, 556, 260,  556, 333, 737,  370, 556, 584, 333, 737, 333,  // A0
    400,  584, 333, 333, 333, 556, 537,  278, 333, 333,  365, 556, 834, 834, 834, 611,  // B0
    667,  667, 667, 667, 667, 667, 1000, 722, 667, 667,  667, 667, 278, 278, 278, 278,  // C0
    722,  722, 778, 778, 778, 778, 778,  584, 778, 722,  722, 722, 722, 667, 667, 611,  // D0
    556,  556, 556, 556, 556, 556, 889,  500, 556, 556,  556, 556, 278, 278, 278, 278,  // E0
    556,  556, 556, 556, 556, 556, 556,  584, 611, 556,  556, 556, 556, 500, 556, 500,  // F0
};
// clang-format on

// A line is 1.16 em high, its baseline 0.93 em below its top: the spacing of the
// listing's lines on the printers of the desktop.
constexpr int kLineHeightPerMille = 1160;
constexpr int kAscentPerMille = 930;

// Control bytes become spaces, so every byte that is measured or drawn is at least 32 and stays
// within kWidths.
unsigned char Shown(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return byte < 32 ? ' ' : byte;
}

// Valid only for bytes 32 to 255; 255 - 32 is 223, the table's last index.
int WidthOf(unsigned char byte) { return kWidths[static_cast<std::size_t>(byte - 32)]; }

// "12.05" for 1205; two numbers for every line, so without the cost of printf.
void AppendHundredths(std::string& out, int value) {
    // Digits are produced at least three deep, so small values keep a leading zero. 5 gives 0.05;
    // 1205 gives the digits 5, 0, 2, 1 and so 12.05.
    if (value < 0) out += '-';
    unsigned magnitude = static_cast<unsigned>(std::abs(value));
    char digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n < 3);
    while (n > 2) out += digits[--n];
    out += '.';
    out += digits[1];
    out += digits[0];
}

// A PDF literal string: parentheses and backslashes escaped, control characters as spaces.
void AppendString(std::string& out, std::string_view text) {
    out += '(';
    for (char c : text) {
        unsigned char byte = Shown(c);
        if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
        out += static_cast<char>(byte);
    }
    out += ')';
}

// Lists the 224 widths sixteen to a line, matching /FirstChar 32 and /LastChar 255.
std::string WidthsArray() {
    std::string out = "[";
    for (std::size_t i = 0; i < kWidths.size(); ++i)
        out += (i % 16 == 0 ? "\n" : " ") + std::to_string(kWidths[i]);
    return out + "]";
}

}  // namespace

PdfPrinterPage::PdfPrinterPage(ReplacingFile& out, const PdfPageSetup& setup, const std::string& title)
    : out_(out), setup_(setup), pixelsPerEm_(kFontPoints * setup.dotsPerInch / 72.0) {
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Reserving numbers 1 to 4 first keeps the page tree at object 2 and the font at object 3,
    // which every page refers to. Object 2 is written only in Finish.
    for (int i = 0; i < 4; ++i) NewObject();  // catalog, pages, font, information
    BeginObject(1);
    Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    BeginObject(3);
    Write(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 "
        "/LastChar 255 /Widths " +
        WidthsArray() + " >>\nendobj\n");
    BeginObject(4);
    std::string information = "<< /Title ";
    AppendString(information, title);
    information += " /Creator (Velmora Desktop) >>\nendobj\n";
    Write(information);
    // Each page's content opens a text object with font F1 at the listing's size; EndPage closes
    // it.
    content_ = "BT /F1 " + std::to_string(kFontPoints) + " Tf\n";
}

PdfPrinterPage::~PdfPrinterPage() {
    // An abandoned job gets no last page, page tree or trailer.
    if (!abandoned_) Finish();
    if (deflater_) deflateEnd(deflater_.get());
}

int PdfPrinterPage::TextWidth(const std::string& text) {
    long thousandths = 0;
    for (char c : text) thousandths += WidthOf(Shown(c));
    // Widths are summed in thousandths of an em and scaled once: 1000 thousandths at 41.7 pixels
    // per em round to 42 pixels.
    return static_cast<int>(std::lround(static_cast<double>(thousandths) * pixelsPerEm_ / 1000.0));
}

int PdfPrinterPage::TextHeight(const std::string&) {
    return static_cast<int>(std::lround(kLineHeightPerMille * pixelsPerEm_ / 1000.0));
}

int PdfPrinterPage::PageHeight() const {
    double points = setup_.heightPoints - setup_.topPoints - setup_.bottomPoints;
    return static_cast<int>(points * setup_.dotsPerInch / 72.0);
}

int PdfPrinterPage::Hundredths(double points) const { return static_cast<int>(std::lround(points * 100)); }

void PdfPrinterPage::DrawText(int x, int y, const std::string& text) {
    if (abandoned_) return;
    const double pointsPerPixel = 72.0 / setup_.dotsPerInch;
    double baseline = y * pointsPerPixel + kFontPoints * kAscentPerMille / 1000.0;
    // Each line sets an absolute text matrix, so no line's position depends on the line before it.
    content_ += "1 0 0 1 ";
    AppendHundredths(content_, Hundredths(setup_.leftPoints + x * pointsPerPixel));
    content_ += ' ';
    // PDF places text at its baseline and counts y up from the page's bottom, so the top margin
    // and the baseline are subtracted from the page height.
    AppendHundredths(content_, Hundredths(setup_.heightPoints - setup_.topPoints - baseline));
    content_ += " Tm ";
    AppendString(content_, text);
    content_ += " Tj\n";
}

void PdfPrinterPage::NewPage() {
    if (abandoned_) return;
    EndPage();
    content_ = "BT /F1 " + std::to_string(kFontPoints) + " Tf\n";
}

void PdfPrinterPage::Abandon() { abandoned_ = true; }

int PdfPrinterPage::NewObject() {
    // Object numbers are 1-based positions in offsets_; an offset stays 0 until BeginObject
    // records it.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size());
}

void PdfPrinterPage::BeginObject(int number) {
    // written_ counts every byte since the header, which is the offset the cross-reference table
    // needs.
    offsets_[static_cast<std::size_t>(number - 1)] = written_;
    Write(std::to_string(number) + " 0 obj\n");
}

void PdfPrinterPage::Write(std::string_view bytes) {
    out_.Write(bytes);
    written_ += bytes.size();
}

// The page's text deflated at zlib's fastest level: a listing's text is repetitive
// enough that more effort buys little. One compressor serves every page.
void PdfPrinterPage::EndPage() {
    content_ += "ET\n";
    // The stream is compressed before its object begins, because the object's dictionary states
    // the stream's length.
    std::string_view stream = Deflated(content_);
    int contents = NewObject();
    BeginObject(contents);
    Write("<< /Length " + std::to_string(stream.size()) + " /Filter /FlateDecode >>\nstream\n");
    Write(stream);
    Write("\nendstream\nendobj\n");
    int page = NewObject();
    BeginObject(page);
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendHundredths(dictionary, Hundredths(setup_.widthPoints));
    dictionary += ' ';
    AppendHundredths(dictionary, Hundredths(setup_.heightPoints));
    dictionary += "] /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(contents) +
                  " 0 R >>\nendobj\n";
    Write(dictionary);
    pages_.push_back(page);
}

std::string_view PdfPrinterPage::Deflated(const std::string& text) {
    if (!deflater_) {
        deflater_ = std::make_unique<z_stream>();
        if (deflateInit(deflater_.get(), 1) != Z_OK) deflater_.reset();
    } else {
        deflateReset(deflater_.get());
    }
    if (!deflater_) return {};
    // deflateBound leaves room for the worst case, so a single Z_FINISH call takes in the whole
    // page.
    packed_.resize(deflateBound(deflater_.get(), static_cast<uLong>(text.size())));
    deflater_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    deflater_->avail_in = static_cast<uInt>(text.size());
    deflater_->next_out = reinterpret_cast<Bytef*>(packed_.data());
    deflater_->avail_out = static_cast<uInt>(packed_.size());
    if (deflate(deflater_.get(), Z_FINISH) != Z_STREAM_END) return {};
    return std::string_view(packed_.data(), deflater_->total_out);
}

void PdfPrinterPage::Finish() {
    EndPage();
    // The page tree comes last, once every page's number is known, yet keeps its reserved number
    // 2.
    BeginObject(2);
    std::string tree = "<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [";
    for (std::size_t i = 0; i < pages_.size(); ++i)
        tree += (i % 10 == 0 ? "\n" : " ") + std::to_string(pages_[i]) + " 0 R";
    Write(tree + "] >>\nendobj\n");
    const std::uint64_t table = written_;
    // Entry 0 is the free head; offsets_ holds objects 1 onward, so the count is one more than its
    // size.
    std::string xref = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    char entry[21];
    for (std::uint64_t offset : offsets_) {
        // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation, "n" and a
        // two-byte line end. The 21st byte of entry holds snprintf's terminator.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        xref.append(entry, 20);
    }
    Write(xref);
    Write("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
          " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
}

}  // namespace vel
