// How the listing places its lines: line feeds, the 7-inch wrap and its break rules,
// the line positions and the page breaks.
#include <gtest/gtest.h>

#include <random>

#include "velconv/print/PrintoutLayout.h"
#include "velconv/support/PrintoutFakePage.h"

using namespace vel;

namespace {

using Texts = std::vector<std::string>;

// One row of the wrap table: name becomes the test's suffix, text is handed to PrintText, and
// lines are the texts the job must hold afterwards, in order.
struct WrapCase {
    const char* name;
    std::string text;
    Texts lines;
};

// Lets gtest print a failing parameter as its case name rather than as the raw bytes of the
// struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class PrintoutWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(PrintoutWrap, PrintsTheLines) {
    PrintJob job;
    {
        // Layout and page live in this inner scope so both are destroyed before the job's texts
        // are compared; the check sees the job as they leave it.
        FakePage page(job);
        PrintoutLayout layout(page);
        layout.PrintText(GetParam().text);
    }
    EXPECT_EQ(job.Texts(), GetParam().lines);
}

// Lines narrower than 140 pixels (14 characters) fit. The space left in front of a
// piece after a break counts while it is cut, and goes when it is printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintoutWrap,
    testing::Values(
        WrapCase{"FittingLine", "Name: Ann", {"Name: Ann"}},
        WrapCase{"ExactlyTheLimitIsNotWrapped", "abcdefghijklmn", {"abcdefghijklmn"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits", "aaaa bbbb cccc dddd", {"aaaa bbbb", "cccc dddd"}},
        WrapCase{
            "DropsTheRunOfSpacesAtABreak", "aaaa bbbb    cccc dddd eeee", {"aaaa bbbb", "cccc dddd", "eeee"}},
        WrapCase{"CutsALongWordTenCharactersAtATime",
                 "abcdefghijklmnopqrstuvwxyz0123",
                 {"abcdefghij", "klmnopqrst", "uvwxyz0123"}},
        WrapCase{"NameThenALongWord",
                 "Name: abcdefghijklmnopqrstuvwxyz",
                 {"Name:", "abcdef", "ghijklmnop", "qrstuvwxyz"}},
        WrapCase{"LeadingSpacesAreNoBreakPoint", "     abcdefghijklmnop", {"abcdef", "ghijklmnop"}},
        WrapCase{"ACharacterWiderThanTheLineIsPrintedAlone", "WWa", {"W", "W", "a"}},
        WrapCase{"LineFeedsEndLinesAndReturnsAreDropped", "one\r\ntwo\nthree", {"one", "two", "three"}},
        WrapCase{"EmptyLinesTakeNoSpace", "one\n\n\ntwo\n", {"one", "two"}},
        WrapCase{
            "LaterLinesOfAValueStartAtTheLeftEdge", "Note:   first\n   second", {"Note:   first", "second"}},
        WrapCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line sits at x 20 and its top steps by 15 pixels from 10, so lines a, b and c are expected
// at y 10, 25 and 40.
TEST(PrintoutLayout, PlacesLinesAtTheLeftEdgeOneLineHeightAndFivePixelsApart) {
    PrintJob job;
    FakePage page(job);
    PrintoutLayout layout(page);
    layout.PrintText("a\nb\nc");
    ASSERT_EQ(job.lines.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(job.lines[static_cast<std::size_t>(n)].x, 20);
        EXPECT_EQ(job.lines[static_cast<std::size_t>(n)].y, n * 15 + 10);
    }
}

// With a page 70 high, line tops 10, 25, 40 and 55 fit; after the fourth line the
// next top (70) lies below 70 - 10.
TEST(PrintoutLayout, BreaksThePageRightAfterItsLastLine) {
    PrintJob job;
    job.pageHeight = 70;
    FakePage page(job);
    PrintoutLayout layout(page);
    layout.PrintText("1\n2\n3");
    EXPECT_EQ(job.pages, 1);
    layout.PrintText("4");
    EXPECT_EQ(job.pages, 2) << "the break does not wait for another line";
    EXPECT_EQ(layout.LinesOnPage(), 0);
    layout.PrintText("5");
    EXPECT_EQ(job.lines.back().page, 2);
    EXPECT_EQ(job.lines.back().y, 10);
}

TEST(PrintoutLayout, WrappedPiecesAlsoBreakPages) {
    PrintJob job;
    job.pageHeight = 55;  // three lines a page
    FakePage page(job);
    PrintoutLayout layout(page);
    // 46 characters with no space are cut as ReferenceWrap cuts them: 46 shrinks by ten to 6
    // before it is narrower than 140, then 40, 30 and 20 each give 10, leaving 10; five lines,
    // three on page 1 and two on page 2.
    layout.PrintText("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ");
    std::vector<int> pages;
    for (const auto& line : job.lines) pages.push_back(line.page);
    EXPECT_EQ(pages, (std::vector<int>{1, 1, 1, 2, 2}));
}

// The wrap rules applied literally: every pass starts from the whole remaining text.
Texts ReferenceWrap(std::string rest, int widest) {
    // FakePage needs a job even though only its TextWidth is used here; nothing is printed into
    // it.
    PrintJob unused;
    FakePage measure(unused);
    auto width = [&](const std::string& t) { return measure.TextWidth(t); };
    auto unindented = [](const std::string& t) {
        std::size_t first = t.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : t.substr(first);
    };
    Texts lines;
    // A text exactly as wide as the limit stays whole, since only a wider one enters the loop; 14
    // characters at 140 pixels print on one line.
    while (width(rest) > widest) {
        std::string piece = rest;
        // A piece is kept only once it is narrower than the limit, or when a single character is
        // left, so a character wider than the line is printed alone, as with WWa.
        while (piece.size() > 1 && width(piece) >= widest) {
            std::size_t first = piece.find_first_not_of(' ');
            std::size_t last = piece.find_last_of(' ');
            // A space counts as a break only when some non-space comes before it, so leading
            // spaces never give an empty piece.
            if (first != std::string::npos && last != std::string::npos && last > first) {
                while (piece[last - 1] == ' ') --last;
                piece.resize(last);
            } else {
                // With no break point the piece loses ten characters per pass, never going below
                // one.
                piece.resize(piece.size() > 10 ? piece.size() - 10 : 1);
            }
        }
        lines.push_back(unindented(piece));
        // Only the piece is removed, so the spaces after the break stay at the front of rest and
        // are measured in the next pass: in aaaa bbbb    cccc dddd eeee the second pass measures
        // four leading spaces, cuts to "    cccc dddd" at 130 pixels, and prints cccc dddd.
        rest.erase(0, piece.size());
    }
    // An empty remainder adds no line, which is why empty text gives no lines.
    if (!rest.empty()) lines.push_back(unindented(rest));
    return lines;
}

TEST(PrintoutLayout, LongTextsWrapExactlyAsTheRulesSay) {
    // A fixed seed makes each of the 300 texts the same on every run.
    std::mt19937 random(7);
    // Four spaces in twelve characters give frequent breaks and runs of spaces, and W is the
    // character wider than the others.
    const std::string alphabet = "abcdefg    W";
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 2000, 'x');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        // Every third round has no W and every fifth no spaces, so pure ten-character cuts are
        // covered too.
        if (round % 3 == 0) std::erase(text, 'W');
        if (round % 5 == 0) std::erase(text, ' ');
        PrintJob job;
        // 20 to 59 pixels per inch put the seven-inch limit anywhere from 140 to 413 pixels.
        job.pixelsPerInch = 20 + static_cast<int>(random() % 40);
        {
            FakePage page(job);
            // The texts hold no line feeds, so PrintLine's output is compared with the wrap alone.
            PrintoutLayout(page).PrintLine(text);
        }
        ASSERT_EQ(job.Texts(), ReferenceWrap(text, 7 * job.pixelsPerInch)) << text;
    }
}

}  // namespace
