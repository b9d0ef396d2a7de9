#include "velconv/PrintoutLayout.h"

#include <optional>

namespace vel {

namespace {

std::string_view WithoutLeadingSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Where the last run of spaces that follows a non-space character begins.
std::optional<std::size_t> LastBreakPoint(std::string_view piece) {
    std::size_t first = piece.find_first_not_of(' ');
    std::size_t last = piece.find_last_of(' ');
    if (first == std::string_view::npos || last == std::string_view::npos || last < first) return std::nullopt;
    while (piece[last - 1] == ' ') --last;
    return last;
}

}  // namespace

PrintoutLayout::PrintoutLayout(PrinterPage& page)
    : page_(page), lineHeight_(page.TextHeight("Hi there!")), widest_(kWidestLineInches * page.PixelsPerInch()) {}

int PrintoutLayout::Width(std::string_view text) const { return page_.TextWidth(std::string(text)); }

void PrintoutLayout::PrintText(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            PrintLine(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) PrintLine(line);
}

void PrintoutLayout::PrintLine(std::string_view line) {
    while (Width(line) > widest_) {
        std::string_view piece = FittingPiece(line);
        PrintPhysicalLine(WithoutLeadingSpaces(piece));
        line.remove_prefix(piece.size());
    }
    if (!line.empty()) PrintPhysicalLine(WithoutLeadingSpaces(line));
}

// Shortens the text until it is narrower than the widest line: at the last run of
// spaces when there is one, else 10 characters at a time. One character is always
// kept, even when it alone is too wide, so that every pass makes progress.
std::string_view PrintoutLayout::FittingPiece(std::string_view text) const {
    std::string_view piece = text;
    while (piece.size() > 1 && Width(piece) >= widest_) {
        if (auto cut = LastBreakPoint(piece))
            piece = piece.substr(0, *cut);
        else
            piece = piece.substr(0, piece.size() > kCutLength ? piece.size() - kCutLength : 1);
    }
    return piece;
}

void PrintoutLayout::PrintPhysicalLine(std::string_view line) {
    page_.DrawText(kLeftEdge, LineTop(lines_), std::string(line));
    ++lines_;
    if (LineTop(lines_) > page_.PageHeight() - lineHeight_) {
        page_.NewPage();
        lines_ = 0;
    }
}

}  // namespace vel
