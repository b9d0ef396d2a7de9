// "velconv print DB.pdb --pdf OUT.pdf": the listing through the Qt printer into a PDF
// file, read back as text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "engine/Engine.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/PrintoutCommand.h"
#include "velconv/ViewTestDatabase.h"

using namespace vel;

namespace {

// Runs pdftotext with -layout, writing to standard output, and reads the pipe in 4096-byte chunks
// until it is empty. If the command cannot start, the text is empty and the searches that follow
// fail.
std::string PdfText(const std::string& pdf) {
    std::string text;
    if (FILE* pipe = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Each test gets its own temporary folder for the database and the PDF, and an engine whose
// messages and status go to the fake UI.
class PrintCommand : public testing::Test {
protected:
    TempDir dir;
    std::string database = dir.File("db.pdb");
    std::string pdf = dir.File("out.pdf");
    FakeEngineUi ui;
    Engine engine{ui};
};

TEST_F(PrintCommand, WritesTheListingToAPdfFile) {
    // Ann has a name, a value of 1 in field 1 (printed as Green) and a two-line note. Bob has 0
    // (printed as Red) and no note.
    WriteFile(database, AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}, {2, StoredText("a\nb")}}),
                                               DataRecord({{0, StoredText("Bob")}, {1, {0}}})})));
    // 0 means the PDF was written.
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf), 0);
    std::string text = PdfText(pdf);

    // The header line holds the database path, then the date as two-digit month/day/year and the
    // time in 24-hour hours and minutes.
    EXPECT_TRUE(std::regex_search(text, std::regex("Velmora Database: " + database +
                                                   " +Printed: [01]\\d/[0-3]\\d/\\d\\d [0-2]\\d:[0-5]\\d")))
        << text;
    std::size_t at = 0;
    for (const char* line : {"Note: a", "b", "Name: Ann", "Colour: Green", "------------------------------", "Note:",
                             "Name: Bob", "Colour: Red", "------------------------------"}) {
        // Each line is searched for from where the one before was found, so the order is checked
        // too. The note's second line "b" follows "Note: a", and a dashed rule ends each record.
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << text;
    }
    EXPECT_TRUE(ui.messages.empty());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename());
    // The folder listing is sorted so that it can be compared with exactly the two expected names.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"db.pdb", "out.pdf"})) << "no working file stays behind";
}

TEST_F(PrintCommand, ReportsWhatKeptItFromPrinting) {
    // A missing file and an unreadable header both give 1, each leaves one message in order, and
    // no PDF is made.
    EXPECT_EQ(PrintDatabaseCommand(engine, dir.File("none.pdb"), pdf), 1);
    WriteFile(database, "not a database");
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), 1);
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{
                  "ERROR: You need to specify a valid Velmora Database (.PDB) file to Print!",
                  "ERROR: Error reading Header information of Database(.PDB) file.\nMake sure you are reading a "
                  "Velmora database file!"}));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCommand, CancelledPasswordLeavesNoFile) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    WriteFile(database, AsString(ViewDatabase({}, master)));
    WriteFile(pdf, "earlier printout");
    // The fake UI supplies no password, so printing stops with 2 and the earlier PDF is left as it
    // was.
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), 2);
    EXPECT_EQ(ui.status, "Print Cancelled: Password not Enterred");
    EXPECT_EQ(ReadFile(pdf), "earlier printout");
}

}  // namespace
