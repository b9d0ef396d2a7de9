// The export and the build over bytes in memory (the web page's way) give what the
// file forms give: the same output bytes and the same messages.
#include <gtest/gtest.h>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// Runs each conversion twice and compares the runs: once through the form that takes paths, and
// once through the form that takes a DatabaseFile made from bytes or the CSV text, with an output
// callback. The two runs must agree on result code, output bytes, error texts and message texts.
// Take gives every run its own FakeEngineUi and Engine with the chosen options, so texts from one
// run never reach the other. The example files are read from the examples directory under the
// source tree.
const std::string kExamples = std::string(VELMORA_SOURCE_DIR) + "/examples/";

// The whole file is read into bytes first, so the in-memory forms never open the database path
// themselves.
DatabaseFile InMemory(const std::string& path) {
    const std::string bytes = ReadFile(path);
    return DatabaseFile::FromBytes(Bytes(bytes.begin(), bytes.end()));
}

struct Converted {
    int result;
    std::string output;
    std::vector<std::string> errors, messages;
};

class InMemoryConversion : public ::testing::Test {
protected:
    // The example CSV is copied into the temporary directory so builds read it there, next to the
    // outputs they write.
    void SetUp() override { WriteFile(dir.File("contacts.csv"), ReadFile(kExamples + "contacts.csv")); }

    template <typename Convert>
    Converted Take(const EngineOptions& options, Convert convert) {
        FakeEngineUi ui;
        Engine engine(ui, ui);
        engine.options = options;
        // run is value-initialised so output starts empty; convert fills output and returns the
        // result code, and the engine's texts are gathered only after it returns.
        Converted run{};
        run.result = convert(engine, run.output);
        run.errors = ErrorTexts(engine);
        run.messages = MessageTexts(engine);
        return run;
    }

    TempDir dir;
};

void ExpectSame(const Converted& memory, const Converted& file) {
    // Each check is non-fatal, so differences in several of the four parts are all reported in one
    // run.
    EXPECT_EQ(memory.result, file.result);
    EXPECT_EQ(memory.output, file.output);
    EXPECT_EQ(memory.errors, file.errors);
    EXPECT_EQ(memory.messages, file.messages);
}

TEST_F(InMemoryConversion, ExportGivesTheFilesBytesAndMessages) {
    EngineOptions semicolons;
    semicolons.separator = ';';
    semicolons.quoteFields = true;
    semicolons.dateFormat = 6;
    semicolons.csvEncoding = CsvEncoding::Utf8;
    const std::string notVelmora = dir.File("contacts.csv");  // no database at all
    // Each database is tried with default options and with semicolons, quoted fields, date format
    // 6 and UTF-8 output; contacts.csv, passed as a database, must make both forms return 0.
    for (const std::string& database : {kExamples + "contacts.pdb", notVelmora}) {
        for (const EngineOptions& options : {EngineOptions{}, semicolons}) {
            SCOPED_TRACE(database);
            Converted file = Take(options, [&](Engine& e, std::string& out) {
                int result = ExportToCsv(e, database, dir.File("out.csv"));
                // The output file is read only on success, so on failure the memory form must also
                // leave its output empty for ExpectSame to pass.
                if (result) out = ReadFile(dir.File("out.csv"));
                return result;
            });
            Converted memory = Take(options, [&](Engine& e, std::string& out) {
                // The callback appends each piece of text the export emits, so output ends up as
                // the whole text the file form writes.
                return ExportToCsv(e, InMemory(database), database, [&out](std::string_view t) { out += t; });
            });
            ExpectSame(memory, file);
            EXPECT_EQ(file.result, database == notVelmora ? 0 : 1);
        }
    }
}

TEST_F(InMemoryConversion, BuildGivesTheFilesBytesAndMessages) {
    EngineOptions named;
    named.databaseName = "Contacts";
    EngineOptions noNames = named;
    noNames.fieldNames = false;
    const std::string csv = dir.File("contacts.csv");
    for (const std::string& existing : {std::string(), kExamples + "contacts.pdb"}) {
        for (const EngineOptions& options : {named, noNames}) {
            SCOPED_TRACE(existing);
            Converted file = Take(options, [&](Engine& e, std::string& out) {
                int result = ImportFromCsv(e, csv, dir.File("out.pdb"), existing);
                if (result) out = ReadFile(dir.File("out.pdb"));
                return result;
            });
            Converted memory = Take(options, [&](Engine& e, std::string& out) {
                std::optional<DatabaseFile> source;
                // An empty existing path means a build with no definition database; on the memory
                // side that becomes a null source pointer.
                if (!existing.empty()) source = InMemory(existing);
                return ImportFromCsvText(
                    e, ReadFile(csv), csv, dir.File("out.pdb"), source ? &*source : nullptr,
                    [&out](ByteView b) { out.append(reinterpret_cast<const char*>(b.data()), b.size()); });
            });
            ExpectSame(memory, file);
            EXPECT_EQ(file.result, 1);
            // The size bound keeps the comparison from passing on two empty outputs.
            EXPECT_GT(file.output.size(), 2000u);
        }
    }
}

TEST_F(InMemoryConversion, BuildOnBytesThatAreNoDatabaseFailsAsOnAFile) {
    WriteFile(dir.File("not.pdb"), "not a database at all");
    Converted file = Take(EngineOptions{}, [&](Engine& e, std::string&) {
        return ImportFromCsv(e, dir.File("contacts.csv"), dir.File("out.pdb"), dir.File("not.pdb"));
    });
    Converted memory = Take(EngineOptions{}, [&](Engine& e, std::string& out) {
        DatabaseFile source = InMemory(dir.File("not.pdb"));
        return ImportFromCsvText(
            e, ReadFile(dir.File("contacts.csv")), dir.File("contacts.csv"), dir.File("out.pdb"), &source,
            [&out](ByteView b) { out.append(reinterpret_cast<const char*>(b.data()), b.size()); });
    });
    ExpectSame(memory, file);
    EXPECT_EQ(file.result, 0);
    // Both forms must fail with this single error when the existing database's bytes cannot be
    // parsed.
    EXPECT_EQ(memory.errors, std::vector<std::string>{"ERROR:Setting up MasterRecord!\n"});
}

}  // namespace
