// "velconv print DB.pdb --pdf OUT.pdf": the listing through the Qt printer into a PDF
// file, read back as text.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinterInfo>
#include <QProcess>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>

#include "engine/Engine.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/print/Printout.h"
#include "velconv/printer/PrintCommand.h"
#include "velconv/printer/PrintoutPaper.h"
#include "velconv/printer/PrintoutPrinter.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

// Reads a PDF back through pdftotext with -layout, writing to standard output; a run that does not
// end within 30 seconds gives an empty string, so the caller's checks fail instead of waiting.
std::string PdfText(const std::string& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!pdftotext.waitForFinished(30000)) return "";
    return pdftotext.readAllStandardOutput().toStdString();
}

// The files are named relative to the test's own folder, so the printed header (and
// where its line breaks) does not depend on where the machine keeps temporary files.
class InFolder {
public:
    // Changes the working folder for the object's lifetime and remembers the earlier one to go
    // back to.
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Restores the earlier folder; copying is deleted so only one object ever restores it.
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// Members build in order: dir exists before inFolder enters it, and at teardown inFolder leaves
// before dir is destroyed. database and pdf are bare names that resolve inside dir.
class PrintCommand : public testing::Test {
protected:
    TempDir dir;
    InFolder inFolder{dir.Path()};
    std::string database = "db.pdb";
    std::string pdf = "out.pdf";
    FakeEngineUi ui;
    Engine engine{ui, ui};
};

TEST_F(PrintCommand, WritesTheListingToAPdfFile) {
    // Colour value 1 should read back as Green and 0 as Red, and the note's line feed splits it
    // into two lines.
    WriteFile(database,
              AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}, {2, StoredText("a\nb")}}),
                                     DataRecord({{0, StoredText("Bob")}, {1, {0}}})})));
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Succeeded);
    std::string text = PdfText(pdf);

    // The date and time come from the clock, so only their shape is checked.
    EXPECT_TRUE(std::regex_search(text, std::regex("Velmora Database: " + database +
                                                   " +Printed: [01]\\d/[0-3]\\d/\\d\\d [0-2]\\d:[0-5]\\d")))
        << text;
    // Each expected line is searched from where the previous one was found, so they must appear in
    // this order; thirty dashes match the start of each separator.
    std::size_t at = 0;
    for (const char* line : {"Note: a", "b", "Name: Ann", "Colour: Green", "------------------------------",
                             "Note:", "Name: Bob", "Colour: Red", "------------------------------"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << text;
    }
    EXPECT_TRUE(MessageTexts(engine).empty());
    std::vector<std::string> left;
    // Only the database and the PDF may be left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"db.pdb", "out.pdf"})) << "no working file stays behind";
}

TEST_F(PrintCommand, ReportsWhatKeptItFromPrinting) {
    // A missing file and a file that is not a database both fail, each with its own message, and
    // neither creates the PDF.
    EXPECT_EQ(PrintDatabaseCommand(engine, "none.pdb", pdf), Outcome::Failed);
    WriteFile(database, "not a database");
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Failed);
    EXPECT_EQ(
        MessageTexts(engine),
        (std::vector<std::string>{
            "ERROR: You need to specify a valid Velmora Database (.PDB) file to Print!\nnone.pdb: No such "
            "file or "
            "directory",
            "ERROR: Error reading Header information of Database(.PDB) file.\nMake sure you are reading a "
            "Velmora database file!\n" +
                database + " is no handheld database at all."}));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCommand, AnUnreadableRecordIsToldAndFailsTheRunAfterTheRestIsPrinted) {
    Bytes db = ViewDatabase({DataRecord({{0, StoredText("Ann")}}), DataRecord({{0, StoredText("Bob")}})});
    BreakRecord(db, 31);
    WriteFile(database, AsString(db));
    // The command reports Failed for the broken record yet still writes the PDF with the readable
    // record in it.
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Failed);
    EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{"ERROR:Reading Record: 31\n"});
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Name: Bob"), std::string::npos) << text;
    EXPECT_EQ(text.find("Name: Ann"), std::string::npos) << text;
}

TEST_F(PrintCommand, CancelledPasswordLeavesNoFile) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    WriteFile(database, AsString(ViewDatabase({}, master)));
    WriteFile(pdf, "earlier printout");
    // Without a scripted password answer the run is Cancelled and the PDF written earlier keeps
    // its bytes.
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Cancelled);
    EXPECT_EQ(ui.status, "Print Cancelled: Password not Enterred");
    EXPECT_EQ(ReadFile(pdf), "earlier printout");
}

std::string Printed(const std::string& file) { return ReadFile(file); }

// Sorted, so comparisons do not depend on the order in which the directory is listed.
std::vector<std::string> FolderContents(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Page count from pdfinfo's Pages line; -1 when pdfinfo does not finish within 30 seconds or
// prints no such line.
int PdfPages(const std::string& pdf) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {QString::fromStdString(pdf)});
    if (!pdfinfo.waitForFinished(30000)) return -1;
    std::smatch pages;
    std::string info = pdfinfo.readAllStandardOutput().toStdString();
    return std::regex_search(info, pages, std::regex("Pages: +(\\d+)")) ? std::stoi(pages[1]) : -1;
}

// count records, each with field 0 set to n followed by its index.
std::vector<Bytes> Names(int count) {
    std::vector<Bytes> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) records.push_back(DataRecord({{0, StoredText("n" + std::to_string(i))}}));
    return records;
}

TEST_F(PrintCommand, TextThatPdfStringsQuoteIsPrintedAsItIs) {
    // Parentheses and backslashes are the characters PDF strings escape; the second record holds
    // Windows-1252 bytes for é, € and the curly quotes, expected back as their Unicode characters.
    WriteFile(database, AsString(ViewDatabase({DataRecord({{0, StoredText("(a) \\b) x(")}}),
                                               DataRecord({{0, StoredText("Caf\xE9 \x80 \x93quoted\x94")}}),
                                               DataRecord({{0, StoredText("tab\there")}})})));
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Succeeded);
    std::string text = PdfText(pdf);
    // The tab is expected back as a single space.
    for (const char* line :
         {"Name: (a) \\b) x(", "Name: Caf\u00e9 \u20ac \u201cquoted\u201d", "Name: tab here"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// Every word of a value wider than the page's 7 inches is printed, in order, over
// several lines.
TEST_F(PrintCommand, AValueWiderThanTheLineIsWrapped) {
    std::string value;
    // 60 words with a space after each, too wide for one line.
    for (int i = 0; i < 60; ++i) value += "word" + std::to_string(i) + " ";
    WriteFile(database, AsString(ViewDatabase({DataRecord({{0, StoredText(value)}})})));
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Succeeded);
    std::string text = PdfText(pdf);
    std::size_t at = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string word = "word" + std::to_string(i);
        // Searching on from the end of the previous word keeps the order; the check that no digit
        // follows rules out finding word1 inside word10, or a cut word inside a longer one.
        at = text.find(word, at);
        ASSERT_NE(at, std::string::npos) << i << " in\n" << text;
        at += word.size();
        EXPECT_TRUE(at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])))
            << word << " is cut";
    }
    std::size_t first = text.find("word0"), last = text.find("word59");
    // At least two line feeds between the first and last word means the value took three lines or
    // more.
    EXPECT_GE(std::count(text.begin() + first, text.begin() + last, '\n'), 2) << text;
}

TEST_F(PrintCommand, ATerminalIsShownTheProgressAndWhatWasPrinted) {
    WriteFile(database, AsString(ViewDatabase(Names(300))));
    std::ostringstream terminal, log;
    // The last argument tells the command whether the stream is a terminal; the same database is
    // printed twice, once for each.
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf, terminal, true), Outcome::Succeeded);
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf, log, false), Outcome::Succeeded);

    const std::string shown = terminal.str();
    // The first progress line starts with a carriage return and ends with ESC [K, which clears the
    // rest of the terminal line before it is written over.
    EXPECT_EQ(shown.rfind("\rPrinting record 1 of 300\x1b[K", 0), 0u) << shown;
    std::smatch done;
    ASSERT_TRUE(std::regex_search(
        shown, done, std::regex("\rPrinted 300 records on (\\d+) pages into out\\.pdf\x1b\\[K\n$")))
        << shown;
    // The page count reported must equal what pdfinfo finds in the file, and 300 records must need
    // more than one page.
    EXPECT_EQ(std::stoi(done[1]), PdfPages(pdf));
    EXPECT_GT(PdfPages(pdf), 1);
    EXPECT_EQ(log.str(), "") << "a log or a pipe gets no progress";
}

TEST_F(PrintCommand, ThePdfIsWrittenBesideItsTargetAndRenamedWhenComplete) {
    WriteFile(database, AsString(ViewDatabase(Names(5))));
    WriteFile(pdf, "earlier printout");
    std::vector<std::vector<std::string>> seen;
    {
        // PrintToPdf chooses the target; the progress hook snapshots the folder at each record,
        // five times for five records.
        PrintoutPrinter printer;
        ASSERT_TRUE(printer.PrintToPdf(pdf));
        printer.progress = [&](int, int) { seen.push_back(FolderContents(dir.Path())); };
        ASSERT_EQ(PrintDatabaseFile(engine, database, printer, LocalTimeNow()), PrintOutcome::Printed);
        ASSERT_EQ(seen.size(), 5u);
        // Before Finish the earlier file is unchanged and a third file, the working one, sits
        // beside it.
        EXPECT_EQ(Printed(pdf), "earlier printout") << "the target stays as it was until the job is complete";
        EXPECT_EQ(seen[0].size(), 3u) << "a working file beside it";
        // Finish completes the job, after which the target holds a PDF and the working file is
        // gone.
        ASSERT_TRUE(printer.Finish());
    }
    EXPECT_EQ(Printed(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"db.pdb", "out.pdf"}));
}

// The page size pdfinfo reads from the first page: "595 x 842 pts (A4)".
std::string PdfPageSize(const std::string& pdf) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {QString::fromStdString(pdf)});
    if (!pdfinfo.waitForFinished(30000)) return {};
    std::smatch size;
    std::string info = pdfinfo.readAllStandardOutput().toStdString();
    return std::regex_search(info, size, std::regex("Page size: +([^\n]*)")) ? size[1].str() : std::string();
}

// `print --pdf` and the print dialog lay the printout out alike: on the default
// printer's paper, else the locale's (the tests run in the C locale, whose paper is
// A4), never closer to the edge than half an inch.
TEST_F(PrintCommand, APdfIsOnThePaperOfTheLocaleWithMarginsEveryPrinterPrints) {
    // A default printer's paper would take precedence over the locale's, so the A4 check only
    // holds without one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer decides the paper";
    EXPECT_EQ(LocalePaper().id(), QPageSize::A4);
    WriteFile(database, AsString(ViewDatabase(Names(3))));
    {
        PrintoutPrinter printer;
        ASSERT_TRUE(printer.PrintToPdf(pdf));
        ASSERT_EQ(PrintDatabaseFile(engine, database, printer, LocalTimeNow()), PrintOutcome::Printed);
        ASSERT_TRUE(printer.Finish());
    }
    // 595 by 842 points is A4 at 72 points per inch.
    EXPECT_EQ(PdfPageSize(pdf), "595 x 842 pts (A4)");

    // A PDF printer of the dialog offers about a sixth of an inch.
    QPageLayout narrow(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10.8, 10.8, 10.8, 10.8),
                       QPageLayout::Point);
    // 10.8-point margins are 0.15 inch; PdfSetupOf widens left, top and bottom to 36 points, half
    // an inch, and keeps Letter's 612 by 792 points.
    PdfPageSetup setup = PdfSetupOf(narrow, 1200);
    EXPECT_EQ(setup.widthPoints, 612);
    EXPECT_EQ(setup.heightPoints, 792);
    EXPECT_EQ(setup.leftPoints, 36);
    EXPECT_EQ(setup.topPoints, 36);
    EXPECT_EQ(setup.bottomPoints, 36);
}

TEST_F(PrintCommand, AnAbandonedPdfLeavesNothingBehind) {
    WriteFile(database, AsString(ViewDatabase(Names(5))));
    WriteFile(pdf, "earlier printout");
    {
        PrintoutPrinter printer;
        ASSERT_TRUE(printer.PrintToPdf(pdf));
        // A job started by hand draws part of a page and is abandoned instead of finished.
        auto page = printer.StartJob("job");
        ASSERT_TRUE(page);
        page->DrawText(0, 0, "half a listing");
        page->Abandon();
    }
    // After the printer is destroyed the earlier file is unchanged and no working file remains.
    EXPECT_EQ(Printed(pdf), "earlier printout");
    EXPECT_EQ(FolderContents(dir.Path()), (std::vector<std::string>{"db.pdb", "out.pdf"}));
}

}  // namespace
