#include "velconv/print/PrintoutLayout.h"

#include <algorithm>
#include <optional>

#include "platform/TextTrim.h"

namespace vel {

namespace {

std::string_view WithoutLeadingSpaces(std::string_view text) { return TrimStart(text, kSpaces); }

// Where the last run of spaces that follows a non-space character begins.
std::optional<std::size_t> LastBreakPoint(std::string_view piece) {
    std::size_t first = piece.find_first_not_of(' ');
    std::size_t last = piece.find_last_of(' ');
    if (first == std::string_view::npos || last == std::string_view::npos || last < first)
        return std::nullopt;
    while (piece[last - 1] == ' ') --last;
    return last;
}

// One step of shortening a piece that is too wide: to its last break point, else by
// 10 characters, keeping at least one.
std::size_t ShortenedLength(std::string_view piece) {
    if (auto cut = LastBreakPoint(piece)) return *cut;
    return piece.size() > PrintoutLayout::kCutLength ? piece.size() - PrintoutLayout::kCutLength : 1;
}

// The longest piece that shortening the whole text step by step would reach without
// being longer than `limit`.
std::size_t FirstLengthWithin(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    if (auto cut = LastBreakPoint(text.substr(0, limit + 1))) return *cut;
    std::size_t first = text.find_first_not_of(' ');
    std::size_t length =
        first == std::string_view::npos ? text.size() : std::min(text.find(' ', first), text.size());
    while (length > limit)
        length = length > PrintoutLayout::kCutLength ? length - PrintoutLayout::kCutLength : 1;
    return length;
}

}  // namespace

PrintoutLayout::PrintoutLayout(PrinterPage& page)
    : page_(page),
      lineHeight_(page.TextHeight("Hi there!")),
      widest_(kWidestLineInches * page.PixelsPerInch()) {}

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
    while (WiderThanLine(line)) {
        std::string_view piece = FittingPiece(line);
        PrintPhysicalLine(WithoutLeadingSpaces(piece));
        line.remove_prefix(piece.size());
    }
    if (!line.empty()) PrintPhysicalLine(WithoutLeadingSpaces(line));
}

// A text's width grows with its length, so a long text is measured a few growing
// prefixes at a time rather than whole for every line it gives.
std::size_t PrintoutLayout::PrefixAsWideAsLine(std::string_view text) const {
    std::size_t length = kFirstMeasure;
    while (length < text.size() && Width(text.substr(0, length)) < widest_) length *= 2;
    return std::min(length, text.size());
}

bool PrintoutLayout::WiderThanLine(std::string_view text) const {
    std::size_t length = PrefixAsWideAsLine(text);
    return length < text.size() || Width(text) > widest_;
}

// Shortens the text until it is narrower than the widest line. Pieces longer than a
// prefix already as wide as the line cannot fit, so shortening starts below it.
// One character is always kept, even when it alone is too wide, so that every pass
// makes progress.
std::string_view PrintoutLayout::FittingPiece(std::string_view text) const {
    std::string_view piece = text.substr(0, FirstLengthWithin(text, PrefixAsWideAsLine(text)));
    while (piece.size() > 1 && Width(piece) >= widest_) piece = piece.substr(0, ShortenedLength(piece));
    return piece;
}

void PrintoutLayout::PrintPhysicalLine(std::string_view line) {
    page_.DrawText(kLeftEdge, LineTop(lines_), std::string(line));
    ++lines_;
    if (LineTop(lines_) > page_.PageHeight() - lineHeight_) {
        page_.NewPage();
        lines_ = 0;
        ++pages_;
    }
}

}  // namespace vel
