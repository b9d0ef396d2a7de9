// The database listing: what is printed for a database.
#include <gtest/gtest.h>

#include <regex>

#include "engine/Engine.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/print/Printout.h"
#include "velconv/support/PrintoutFakePage.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

using Texts = std::vector<std::string>;

// A fixed moment makes the header exact: tm_mon counts from 0, so 2 is March, and the header reads
// 03/07/24 09:05.
std::tm Moment() {
    std::tm t{};
    t.tm_year = 124;  // 2024
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    return t;
}

class Printout : public testing::Test {
protected:
    // Lines of up to 700 characters fit.
    Printout() { target.job.pixelsPerInch = 1000; }

    // Writes the bytes to the same file on each call and prints it into the fake target at the
    // fixed moment, returning the engine's outcome.
    PrintOutcome Print(const Bytes& database) {
        WriteFile(file, AsString(database));
        return PrintDatabaseFile(engine, file, target, Moment());
    }

    TempDir dir;
    std::string file = dir.File("db.pdb");
    // The line expected first on every listing; it names the file by the path the fixture gave it.
    std::string header = "Velmora Database: " + file + "   Printed: 03/07/24 09:05";
    FakeEngineUi ui;
    Engine engine{ui, ui};
    FakePrintTarget target;
};

// Field 2 is listed before fields 0 and 1, colour value 1 prints as Green, the note's return is
// dropped and its line feed starts a new line at the left edge, slot 5 is not printed, and Bob's
// unset fields still print their labels with nothing after them.
TEST_F(Printout, PrintsEveryFieldInUseInDisplayOrderThenTheSeparator) {
    EXPECT_EQ(
        Print(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}, {2, StoredText("hidden\r\nnote")}}),
                            DataRecord({{0, StoredText("Bob")}, {5, StoredText("unused slot")}})})),
        PrintOutcome::Printed);
    const std::string separator(62, '-');
    EXPECT_EQ(target.job.Texts(), (Texts{header, "Note: hidden", "note", "Name: Ann", "Colour: Green",
                                         separator, "Note: ", "Name: Bob", "Colour: ", separator}));
    EXPECT_EQ(target.job.title, "Printout of All Velmora Records");
    EXPECT_TRUE(target.job.ended);
    EXPECT_EQ(target.dialogs, 0) << "the dialog is the button's business";
}

TEST_F(Printout, DatabaseWithoutRecordsPrintsOnePageWithTheHeaderLine) {
    // An empty database still starts a job and prints only the header, on one page.
    EXPECT_EQ(Print(ViewDatabase({})), PrintOutcome::Printed);
    EXPECT_EQ(target.job.Texts(), (Texts{header}));
    EXPECT_EQ(target.job.pages, 1);
}

TEST_F(Printout, UnreadableRecordIsLeftOutAndToldAsTheExportsTellIt) {
    Bytes db = ViewDatabase({DataRecord({{0, StoredText("A")}}), DataRecord({{0, StoredText("B")}})});
    BreakRecord(db, 31);
    // Only B's lines come out, so the broken record is A's; printing still ends as Printed.
    EXPECT_EQ(Print(db), PrintOutcome::Printed);
    EXPECT_EQ(target.job.Texts(), (Texts{header, "Note: ", "Name: B", "Colour: ", std::string(62, '-')}));
    // The failure goes to the error list in the form the exports use, and nothing goes to the
    // message list.
    EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{"ERROR:Reading Record: 31\n"});
    EXPECT_TRUE(MessageTexts(engine).empty());
}

TEST_F(Printout, UsesTheDateFormatTheEngineHolds) {
    MasterRecord master = ViewMaster();
    master.fields[0].type = kDate;
    engine.options.dateFormat = 6;
    // With format 6 the date's line must hold 12-25.
    Print(ViewDatabase({DataRecord({{0, {0x17, 0x86, 0, 0}}})}, master));
    // lines[2] is field 0's line, since the header and the Note line for field 2 come first.
    ASSERT_GE(target.job.lines.size(), 3u);
    EXPECT_NE(target.job.lines[2].text.find("12-25"), std::string::npos) << target.job.lines[2].text;
}

TEST_F(Printout, NothingStartsForAFileThatIsNotAVelmoraDatabase) {
    Bytes db = ViewDatabase({});
    // Overwriting one header byte is enough for the file to be rejected before any job starts, and
    // this case adds nothing to the error list.
    db[64] = 'X';
    EXPECT_EQ(Print(db), PrintOutcome::HeaderUnreadable);
    EXPECT_EQ(target.jobs, 0);
    EXPECT_TRUE(ErrorTexts(engine).empty());
}

TEST_F(Printout, PasswordIsAskedBeforeTheJobStarts) {
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    // No answers are scripted, so the password prompt yields none and no job is started.
    EXPECT_EQ(Print(ViewDatabase({}, master)), PrintOutcome::PasswordNotEntered);
    EXPECT_EQ(target.jobs, 0);
    // The first answer differs only by case and is refused with one message; the second is
    // accepted and the listing prints.
    ui.passwordAnswers = {"PW", "pw"};
    EXPECT_EQ(Print(ViewDatabase({}, master)), PrintOutcome::Printed);
    EXPECT_EQ(MessageTexts(engine), (Texts{"ACCESS DENIED: Password Incorrect!"}));
}

TEST_F(Printout, AValueOfAnyLengthIsPrintedWhole) {
    std::string value;
    // 1000 words, word0 to word999, joined by single spaces: 7889 characters.
    for (int i = 0; i < 1000; ++i) value += (i ? " word" : "word") + std::to_string(i);
    Print(ViewDatabase({DataRecord({{0, StoredText(value)}})}));
    std::string printed;
    // Starts after the header and Note lines and joins each line with one space until Colour,
    // which rebuilds the value only if every break fell on a single space.
    for (std::size_t i = 2; i < target.job.lines.size(); ++i) {
        const std::string& text = target.job.lines[i].text;
        if (text.rfind("Colour:", 0) == 0) break;
        printed += (printed.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(printed, "Name: " + value);
    // Name: and the value need at least 12 lines of at most 700 characters, and header, Note,
    // Colour and separator bring the total above 15.
    EXPECT_GT(target.job.lines.size(), 15u);
}

TEST(PrintoutHeader, NamesTheFileInTheListingsCharacters) {
    // The UTF-8 name is printed in Windows-1252: é becomes byte E9 and € byte 80.
    EXPECT_EQ(PrintoutHeaderLine("/d/caf\xC3\xA9 \xE2\x82\xAC.pdb", Moment()),
              "Velmora Database: /d/caf\xE9 \x80.pdb   Printed: 03/07/24 09:05");
}

}  // namespace
