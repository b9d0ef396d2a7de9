// What every typed export shares with the CSV export: the outcome, the file it leaves
// when the export fails, and the messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "exports/TypedExport.h"
#include "tests/exports/ExportsSupport.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

// Each test gets a fresh temporary folder and an engine reporting to a fake UI.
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
// Lists each typed export format with a file name and the bytes its output starts with: a zip's
// "PK" for XLSX, SQLite's header text, and a first record holding the Note field for both JSON
// forms.
const std::vector<FormatCase> kFormats = {{ExportFormat::Xlsx, "out.xlsx", "PK"},
                                          {ExportFormat::Sqlite, "out.sqlite", "SQLite format 3"},
                                          {ExportFormat::JsonLines, "out.jsonl", "{\"Note\""},
                                          {ExportFormat::Json, "out.json", "[\n{\"Note\""}};

TEST_F(TypedExportTest, AFailedExportLeavesAnEarlierFileAsItWasAndWritesWhatItCanWhereThereWasNone) {
    Bytes db = ViewDatabase({DataRecord({{0, StoredText("Ann")}}), DataRecord({{0, StoredText("Bob")}})});
    // Record 31 is made unreadable, so every export fails partway, after its output has been
    // started.
    BreakRecord(db, 31);
    WriteFile(dir.File("db.pdb"), AsString(db));
    for (const auto& [format, name, start] : kFormats) {
        SCOPED_TRACE(name);
        const std::string out = dir.File(name);
        // An existing file at the target must survive the failed export unchanged, with one
        // warning saying so.
        WriteFile(out, "earlier");
        EXPECT_EQ(ExportTyped(engine, dir.File("db.pdb"), out, {format, false}), 0);
        EXPECT_EQ(ReadFile(out), "earlier");
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{"ERROR:Reading Record: 31\n"});
        EXPECT_EQ(MessageTexts(engine),
                  std::vector<std::string>{"Warning: " + out +
                                           " was left as it was: the export failed, and its partial file "
                                           "was not written."});
        engine.notices.Take();
        // With no earlier file at the target, the failed export leaves its partial output, which
        // starts like a file of that format.
        std::filesystem::remove(out);
        EXPECT_EQ(ExportTyped(engine, dir.File("db.pdb"), out, {format, false}), 0);
        EXPECT_EQ(ReadFile(out).substr(0, start.size()), start);
        engine.notices.Take();
    }
}

// Progress that ends the process by a signal once the records are being written.
class SignalWhileWriting : public FakeEngineUi {
public:
    explicit SignalWhileWriting(int signal) : signal_(signal) {}
    void ShowProgress(const std::string& text) override {
        // rfind from position 0 matches only a text that starts with "Writing Record", so the
        // signal comes on the first record's progress.
        if (text.rfind("Writing Record", 0) == 0) raise(signal_);
    }

private:
    int signal_;
};

TEST_F(TypedExportTest, ASignalWhileTheWorkingFolderIsInUseLeavesNothingBehind) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    TempDir tmp;  // the run's TMPDIR, where the working folder goes
    for (const auto& [format, name, start] : kFormats) {
        // Only XLSX and SQLite are run here, as the formats this test expects to build in a
        // working folder under TMPDIR.
        if (format != ExportFormat::Xlsx && format != ExportFormat::Sqlite) continue;
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(name + " " + strsignal(signal));
            // The export runs in a child so that the signal ends the child, not the test. The
            // parent checks that the child died by that signal and left nothing in TMPDIR and no
            // output file.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                setenv("TMPDIR", tmp.Path().c_str(), 1);
                SignalWhileWriting ui(signal);
                Engine engine{ui, ui};
                ExportTyped(engine, dir.File("db.pdb"), dir.File(name), {format, false});
                // _exit skips the exit work of the child's copy of the test runner, and status 11
                // would fail the WIFSIGNALED check.
                _exit(11);  // not reached: the signal ends the process
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "ended as status " << status;
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
            EXPECT_FALSE(std::filesystem::exists(dir.File(name)));
        }
    }
}

}  // namespace
