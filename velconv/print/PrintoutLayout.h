#pragma once
// Places the listing's texts on pages: a text is split at its line feeds, each line
// wrapped at 7 inches, and each resulting line drawn below the previous one, with a
// new page as soon as another line would not fit.
#include <string>
#include <string_view>

#include "velconv/print/PrinterPage.h"

namespace vel {

class PrintoutLayout {
public:
    static constexpr int kLeftEdge = 20;
    static constexpr int kTopEdge = 10;
    static constexpr int kLineGap = 5;
    static constexpr int kWidestLineInches = 7;
    static constexpr std::size_t kCutLength = 10;

    explicit PrintoutLayout(PrinterPage& page);

    // Line feeds end lines; carriage returns are dropped.
    void PrintText(std::string_view text);
    // Wraps a line wider than 7 inches; an empty line takes no space.
    void PrintLine(std::string_view line);
    // Draws one line and starts a new page when the next would not fit.
    void PrintPhysicalLine(std::string_view line);

    int LinesOnPage() const { return lines_; }
    // Pages begun so far, the one being filled included.
    int Pages() const { return pages_; }
    int LineTop(int n) const { return n * (lineHeight_ + kLineGap) + kTopEdge; }

private:
    static constexpr std::size_t kFirstMeasure = 64;

    std::string_view FittingPiece(std::string_view text) const;
    std::size_t PrefixAsWideAsLine(std::string_view text) const;
    bool WiderThanLine(std::string_view text) const;
    int Width(std::string_view text) const;

    PrinterPage& page_;
    int lineHeight_;
    int widest_;
    int lines_ = 0;
    int pages_ = 1;
};

}  // namespace vel
