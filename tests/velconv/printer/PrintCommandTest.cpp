// "velconv print DB.pdb --pdf OUT.pdf": the listing through the Qt printer into a PDF
// file, read back as text.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <regex>

#include "engine/Engine.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/printer/PrintCommand.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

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
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class PrintCommand : public testing::Test {
protected:
    TempDir dir;
    InFolder inFolder{dir.Path()};
    std::string database = "db.pdb";
    std::string pdf = "out.pdf";
    FakeEngineUi ui;
    Engine engine{ui};
};

TEST_F(PrintCommand, WritesTheListingToAPdfFile) {
    WriteFile(database, AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}, {2, StoredText("a\nb")}}),
                                               DataRecord({{0, StoredText("Bob")}, {1, {0}}})})));
    ASSERT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Succeeded);
    std::string text = PdfText(pdf);

    EXPECT_TRUE(std::regex_search(text, std::regex("Velmora Database: " + database +
                                                   " +Printed: [01]\\d/[0-3]\\d/\\d\\d [0-2]\\d:[0-5]\\d")))
        << text;
    std::size_t at = 0;
    for (const char* line : {"Note: a", "b", "Name: Ann", "Colour: Green", "------------------------------", "Note:",
                             "Name: Bob", "Colour: Red", "------------------------------"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << text;
    }
    EXPECT_TRUE(ui.messages.empty());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"db.pdb", "out.pdf"})) << "no working file stays behind";
}

TEST_F(PrintCommand, ReportsWhatKeptItFromPrinting) {
    EXPECT_EQ(PrintDatabaseCommand(engine, "none.pdb", pdf), Outcome::Failed);
    WriteFile(database, "not a database");
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Failed);
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{
                  "ERROR: You need to specify a valid Velmora Database (.PDB) file to Print!\nnone.pdb: No such file or "
                  "directory",
                  "ERROR: Error reading Header information of Database(.PDB) file.\nMake sure you are reading a "
                  "Velmora database file!\n" + database + " is no handheld database at all."}));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCommand, CancelledPasswordLeavesNoFile) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    WriteFile(database, AsString(ViewDatabase({}, master)));
    WriteFile(pdf, "earlier printout");
    EXPECT_EQ(PrintDatabaseCommand(engine, database, pdf), Outcome::Cancelled);
    EXPECT_EQ(ui.status, "Print Cancelled: Password not Enterred");
    EXPECT_EQ(ReadFile(pdf), "earlier printout");
}

}  // namespace
