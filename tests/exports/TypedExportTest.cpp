// What every typed export shares with the CSV export: the outcome, the file it leaves
// when the export fails, and the messages.
#include <gtest/gtest.h>

#include "exports/TypedExport.h"
#include "tests/exports/ExportsSupport.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

class TypedExportTest : public testing::Test {
protected:
    TempDir dir;
    FakeEngineUi ui;
    Engine engine{ui, ui};
};

struct FormatCase {
    ExportFormat format;
    std::string name;
    std::string start;  // how a file of the format starts
};
const std::vector<FormatCase> kFormats = {{ExportFormat::Xlsx, "out.xlsx", "PK"},
                                          {ExportFormat::Sqlite, "out.sqlite", "SQLite format 3"},
                                          {ExportFormat::Json, "out.jsonl", "{\"Note\""}};

TEST_F(TypedExportTest, AFailedExportLeavesAnEarlierFileAsItWasAndWritesWhatItCanWhereThereWasNone) {
    Bytes db = ViewDatabase({DataRecord({{0, StoredText("Ann")}}), DataRecord({{0, StoredText("Bob")}})});
    BreakRecord(db, 31);
    WriteFile(dir.File("db.pdb"), AsString(db));
    for (const auto& [format, name, start] : kFormats) {
        SCOPED_TRACE(name);
        const std::string out = dir.File(name);
        WriteFile(out, "earlier");
        EXPECT_EQ(ExportTyped(engine, dir.File("db.pdb"), out, {format, false}), 0);
        EXPECT_EQ(ReadFile(out), "earlier");
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{"ERROR:Reading Record: 31\n"});
        EXPECT_EQ(MessageTexts(engine),
                  std::vector<std::string>{"Warning: " + out +
                                           " was left as it was: the export failed, and its partial file "
                                           "was not written."});
        engine.notices.Take();
        std::filesystem::remove(out);
        EXPECT_EQ(ExportTyped(engine, dir.File("db.pdb"), out, {format, false}), 0);
        EXPECT_EQ(ReadFile(out).substr(0, start.size()), start);
        engine.notices.Take();
    }
}

}  // namespace
