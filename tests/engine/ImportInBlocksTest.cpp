// The builder reads a CSV file in blocks and encodes each line as it is read. Whatever
// the block size, the database is the one the whole file in memory gives; popup
// values find the indices of the finished lists; the file's checks see every byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/CsvImport.h"
#include "engine/DatabaseFile.h"
#include "engine/FieldType.h"
#include "engine/RecordCodec.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

const std::size_t kBlockSizes[] = {1, 2, 3, 5, 7, 64, 4096};

// Field 0 text, field 1 unique number, field 2 a popup whose list starts with `items`.
std::string ExistingDatabase(const TempDir& dir, const std::vector<std::string>& items) {
    MasterRecord m;
    SetDefaultMasterRecord(m);
    m.fields[0].type = kText;
    m.fields[1].type = kUniqueNumber;
    m.fields[2].type = kPopup;
    std::vector<Bytes> lists(30, Bytes{0, 0, 0});
    lists[2].clear();
    for (const auto& item : items) {
        lists[2].insert(lists[2].end(), item.begin(), item.end());
        lists[2].push_back(0);
    }
    lists[2].insert(lists[2].end(), 3, 0);
    std::string path = dir.File("existing.pdb");
    WriteFile(path, AsString(MakeDatabase(m, {}, lists, "Existing")));
    return path;
}

// Lines with what cuts badly: quoted line breaks, doubled quotes, CR LF pairs and lone
// ends, extra values, popup values old, new, empty and too long for an item, UTF-8.
std::string Workload(bool utf8) {
    std::mt19937 random(7);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const texts[] = {"plain",
                                 "\"a, \"\"quoted\"\" one\"",
                                 "\"two\r\nlines\"",
                                 "",
                                 "\"\"",
                                 utf8 ? "K\xC3\xB6ln \xE2\x82\xAC" : "K\xF6ln \x80"};
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\n"};
    std::string csv = utf8 ? "\xEF\xBB\xBFName,Id,Colour\r\n" : "Name,Id,Colour\r\n";
    for (int line = 0; line < 300; ++line) {
        csv += texts[pick(6)];
        csv += "," + std::to_string(pick(100000));
        int popup = pick(8);
        csv += popup == 0   ? ","
               : popup == 1 ? ",red"
               : popup == 2 ? "," + std::string(90, 'L')
                            : ",v" + std::to_string(pick(40));
        if (line % 17 == 3) csv += ",extra";
        if (line % 41 == 5) csv.resize(csv.rfind(','));  // a short line closes the list
        csv += ends[pick(4)];
    }
    return csv;
}

class ImportInBlocks : public ::testing::Test {
protected:
    ImportInBlocks() : engine(ui, ui) {}

    // The built database, or "" when the build failed.
    std::string Build(const std::string& csv, const std::string& existing, std::size_t block) {
        WriteFile(dir.File("in.csv"), csv);
        std::filesystem::remove(dir.File("out.pdb"));
        if (!ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), existing, block)) return "";
        return ReadFile(dir.File("out.pdb"));
    }
    std::string BuildWhole(const std::string& csv, const std::string& existing) {
        std::filesystem::remove(dir.File("out.pdb"));
        if (!ImportFromCsvText(engine, csv, dir.File("in.csv"), dir.File("out.pdb"), existing)) return "";
        return ReadFile(dir.File("out.pdb"));
    }

    // Field 2's popup byte of every data record, and its list.
    std::vector<int> PopupIndices(const std::string& built, std::string& list) {
        DatabaseFile file;
        WriteFile(dir.File("read.pdb"), built);
        EXPECT_TRUE(file.Load(dir.File("read.pdb")));
        int count = ParseHeader(file.Contents()).recordCount;
        auto listRecord = file.Record(3, count);
        list = listRecord ? AsString(Bytes(listRecord->begin(), listRecord->end())) : "";
        std::vector<int> indices;
        for (int i = kFirstDataRecord; i < count; ++i)
            indices.push_back(FieldData(*file.Record(i, count), 2)[0]);
        return indices;
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine;
};

std::string Items(const std::vector<std::string>& items) {
    std::string list;
    for (const auto& item : items) list += item + '\0';
    return list + std::string(3, '\0');
}

}  // namespace

TEST_F(ImportInBlocks, EveryBlockSizeBuildsTheDatabaseOfTheWholeFile) {
    const std::string existing = ExistingDatabase(dir, {"Red", "Green"});
    for (bool utf8 : {false, true}) {
        for (const std::string& definitions : {existing, std::string()}) {
            SCOPED_TRACE(std::string(utf8 ? "UTF-8" : "Windows-1252") +
                         (definitions.empty() ? ", all text" : ""));
            const std::string csv = Workload(utf8);
            ClearMessages(engine);
            const std::string whole = BuildWhole(csv, definitions);
            ASSERT_FALSE(whole.empty());
            ASSERT_EQ(MessageTexts(engine).size(), 1u) << "the extra values";
            const std::string warning = MessageTexts(engine)[0];
            for (std::size_t block : kBlockSizes) {
                SCOPED_TRACE(block);
                ClearMessages(engine);
                EXPECT_EQ(Build(csv, definitions, block), whole);
                EXPECT_EQ(MessageTexts(engine), std::vector<std::string>{warning});
            }
        }
    }
    EXPECT_TRUE(ErrorTexts(engine).empty());
}

// An empty value finds the empty item that ends the finished list, wherever the list
// ends: after values that follow it, at 29 items, at a line too short for the column,
// never within 30 existing items.
TEST_F(ImportInBlocks, EmptyPopupValuesFindTheEndOfTheFinishedList) {
    std::vector<std::string> many;
    std::string fill;
    for (int i = 0; i < 27; ++i) {
        many.push_back("n" + std::to_string(i));
        fill += ",,n" + std::to_string(i) + "\r\n";
    }
    std::vector<std::string> thirty;
    thirty.reserve(30);
    for (int i = 0; i < 30; ++i) thirty.push_back("t" + std::to_string(i));
    struct Case {
        const char* name;
        std::vector<std::string> existing;
        std::string data;
        std::vector<std::string> list;
        std::vector<int> first;  // the indices of the first records
    };
    std::vector<std::string> full{"Red", "Green"};
    full.insert(full.end(), many.begin(), many.end());
    const Case cases[] = {
        {"values after it",
         {"Red", "Green"},
         ",,\r\n,,blue\r\n,,\r\n,,Cyan\r\n,,GREEN\r\n",
         {"Red", "Green", "blue", "Cyan"},
         {4, 2, 4, 3, 1}},
        {"29 items", {"Red", "Green"}, ",,\r\n" + fill + ",,late\r\n,,\r\n", full, {29, 2}},
        {"a short line", {"Red", "Green"}, ",,\r\nx\r\n,,Blue\r\n", {"Red", "Green"}, {2, 2, 255}},
        {"30 existing items", thirty, ",,\r\n,,t29\r\n", thirty, {255, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string existing = ExistingDatabase(dir, c.existing);
        for (std::size_t block : {std::size_t{3}, kCsvBlockSize}) {
            std::string list;
            auto indices = PopupIndices(Build("Name,Id,Colour\r\n" + c.data, existing, block), list);
            EXPECT_EQ(list, Items(c.list));
            ASSERT_GE(indices.size(), c.first.size());
            EXPECT_EQ(std::vector<int>(indices.begin(), indices.begin() + static_cast<long>(c.first.size())),
                      c.first);
        }
    }
    // The 29 items case: "late" came after the list was full.
    std::string list;
    auto indices = PopupIndices(Build("Name,Id,Colour\r\n,,\r\n" + fill + ",,late\r\n,,\r\n",
                                      ExistingDatabase(dir, {"Red", "Green"}), 4),
                                list);
    EXPECT_EQ(indices.at(indices.size() - 2), 255);
    EXPECT_EQ(indices.back(), 29);
}

TEST_F(ImportInBlocks, ANulByteFarIntoTheFileRefusesItAndNothingIsWritten) {
    std::string csv = "Name,Town\r\n";
    while (csv.size() < 3 * kCsvBlockSize) csv += "Ann,Oslo\r\n";
    csv += std::string("Bob,R\0me\r\nEve,Bergen\r\n", 21);
    const std::string refused =
        "ERROR:" + dir.File("in.csv") + " holds NUL bytes, so it is no CSV text file!\n";
    for (std::size_t block : {std::size_t{5}, std::size_t{4096}, kCsvBlockSize}) {
        SCOPED_TRACE(block);
        WriteFile(dir.File("out.pdb"), "the user's database");
        WriteFile(dir.File("in.csv"), csv);
        engine.notices.Clear();
        EXPECT_EQ(ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), "", block), 0);
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{refused});
        EXPECT_EQ(ReadFile(dir.File("out.pdb")), "the user's database");
        // The file's own fault is told rather than a missing existing database.
        engine.notices.Clear();
        EXPECT_EQ(
            ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), dir.File("absent.pdb"), block), 0);
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{refused});
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2) << "no working file is left behind";
}

// A character the code page lacks, far into a UTF-8 file after characters that blocks
// cut, is told at its line and column in the file; a NUL byte after it is the reason.
TEST_F(ImportInBlocks, Utf8ProblemsAreToldWhereTheWholeFileHasThem) {
    std::string csv = "\xEF\xBB\xBFName\r\n";
    for (int i = 0; i < 2000; ++i) csv += "\"K\xC3\xB6ln\r\n\xE2\x82\xAC\"\r\n";
    const std::string bad = csv + "ab\xE4\xB8\xAD\r\n";
    const std::string at = "ERROR:" + dir.File("in.csv") +
                           " line 4002, column 3: the character U+4E2D has no "
                           "Windows-1252 form; nothing was built.\n";
    for (std::size_t block :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, kCsvBlockSize}) {
        SCOPED_TRACE(block);
        engine.notices.Clear();
        EXPECT_EQ(Build(bad, "", block), "");
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{at});
        engine.notices.Clear();
        EXPECT_EQ(Build(bad + std::string("x\0", 2), "", block), "");
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_NE(ErrorTexts(engine)[0].find("holds NUL bytes"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdb")));
    }
    engine.notices.Clear();
    EXPECT_EQ(BuildWhole(bad, ""), "");
    EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{at}) << "as the whole file tells it";
}
