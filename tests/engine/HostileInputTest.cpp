// Inputs without end or beyond anything the formats make: pipes, /dev/zero, huge
// files and values longer than a field holds. Each is refused (or cut, and told)
// after reading no more than the format allows, and a failed export leaves the file
// it would have replaced as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/CsvReader.h"
#include "engine/CsvSeparatorGuess.h"
#include "engine/DatabaseFile.h"
#include "engine/DatabaseInfo.h"
#include "engine/FieldType.h"
#include "engine/RecordEncoder.h"
#include "platform/WriteFault.h"
#include "support/DatabaseImage.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, and an engine that reports to a fake UI whose notices the tests
// read back.
class HostileInput : public ::testing::Test {
protected:
    // `ui` is declared before `engine`, so it is already built when the engine takes it, in both
    // roles.
    HostileInput() : engine(ui, ui) {}

    // A database of one text field holding `values`, one record each.
    std::string Database(const std::vector<std::string>& values, const std::string& name = "db.pdb") {
        // A header line "Name", then one CRLF line for each value.
        std::string csv = "Name\r\n";
        for (const auto& v : values) csv += v + "\r\n";
        WriteFile(dir.File("db.csv"), csv);
        EXPECT_EQ(ImportFromCsv(engine, dir.File("db.csv"), dir.File(name), ""), 1);
        // Clears the import's notices and messages so that each test counts only its own.
        engine.notices.Clear();
        ClearMessages(engine);
        return dir.File(name);
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine;
};

// Writes `head` and then endless bytes into a named pipe until the reader goes away.
class EndlessPipe {
public:
    // mkfifo makes the named pipe. The thread's open blocks until a reader opens the pipe, so some
    // reader must open it, or the destructor's join never returns.
    EndlessPipe(const std::string& path, std::string head, char filler) : path_(path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        writer_ = std::thread([this, head = std::move(head), filler] {
            int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return;
            std::string block(65536, filler);
            // A short write of the head ends the thread without sending any filler.
            bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
            while (ok) ok = ::write(fd, block.data(), block.size()) > 0;
            ::close(fd);
        });
    }
    // The writer ends only once a write fails, after the reader closes, or when open fails.
    ~EndlessPipe() { writer_.join(); }

private:
    std::string path_;
    std::thread writer_;
};

// While it lives, writing to a pipe with no reader returns an error instead of ending the process
// with SIGPIPE. The previous handler is put back afterwards.
class IgnoreBrokenPipe {
public:
    IgnoreBrokenPipe() { previous_ = std::signal(SIGPIPE, SIG_IGN); }
    ~IgnoreBrokenPipe() { std::signal(SIGPIPE, previous_); }

private:
    void (*previous_)(int);
};

TEST_F(HostileInput, EndlessOrHugeInputIsNoDatabaseAfterItsHeader) {
    // Sparse: 1.5 GB that take no room on the disk, and a header of zeros.
    const std::string huge = dir.File("huge.pdb");
    std::ofstream(huge).close();
    // Sparse, so the 1.5 GB file costs no disk space. Its header is all zeros.
    fs::resize_file(huge, 1536ull << 20);
    for (const std::string& input : {std::string("/dev/zero"), huge}) {
        SCOPED_TRACE(input);
        DatabaseFile file;
        ASSERT_TRUE(file.Load(input));
        // Load stops after a header that cannot be a database, even on the endless /dev/zero.
        EXPECT_EQ(file.Contents().size(), kHeaderSize) << "only the header was read";
        engine.notices.Clear();
        EXPECT_EQ(ExportToCsv(engine, input, dir.File("out.csv")), 0);
        ASSERT_EQ(ErrorTexts(engine).size(), 1u);
        EXPECT_NE(ErrorTexts(engine)[0].find("Make sure you are converting a Velmora data file!"),
                  std::string::npos);
        EXPECT_EQ(DescribeDatabase(engine, input), "");
        EXPECT_NE(ErrorTexts(engine).back().find("is no handheld database at all"), std::string::npos)
            << ErrorTexts(engine).back();
    }
    // Neither failed export left an output file.
    EXPECT_FALSE(fs::exists(dir.File("out.csv")));
}

TEST_F(HostileInput, ADatabaseThatGoesOnWithoutEndIsRefused) {
    IgnoreBrokenPipe quiet;
    const std::string database = ReadFile(Database({"Ann", "Bob"}));
    // From a pipe: the whole database, then bytes without end.
    {
        // The pipe delivers the whole database and then filler without end. Load must give up with
        // EFBIG rather than read forever.
        EndlessPipe pipe(dir.File("fifo"), database, 'x');
        DatabaseFile file;
        EXPECT_FALSE(file.Load(dir.File("fifo")));
        EXPECT_EQ(file.Error(), EFBIG);
        EXPECT_EQ(file.ErrorText(), "larger than any database can be");
    }
    // As a file: its last record followed by more than any record can be.
    const std::string padded = dir.File("padded.pdb");
    // The last record runs to the end of the file, so the padding counts as its bytes and makes it
    // longer than kLargestRecord.
    WriteFile(padded, database + std::string(kLargestRecord, 'x'));
    EXPECT_EQ(ExportToCsv(engine, padded, dir.File("out.csv")), 0);
    ASSERT_EQ(ErrorTexts(engine).size(), 1u);
    EXPECT_EQ(ErrorTexts(engine)[0],
              "ERROR: Cannot Open File: " + padded + " for reading: larger than any database can be\n");
    // Whatever a record can hold is still read.
    WriteFile(padded, database + std::string(kLargestRecord - 100, 'x'));
    DatabaseFile file;
    EXPECT_TRUE(file.Load(padded));
}

TEST_F(HostileInput, ALineLongerThanAnyExportedLineIsRefused) {
    // A block source of one letter without end: no line end ever comes.
    struct Endless : CsvBlockSource {
        std::size_t Fill(std::uint8_t* to, std::size_t room) override {
            std::fill(to, to + room, 'a');
            given += room;
            return room;
        }
        bool Failed() const override { return false; }
        std::size_t given = 0;
    } endless;
    // The reader pulls 4096-byte blocks from the endless source.
    CsvReader reader(endless, ',', 4096);
    CsvLine line;
    EXPECT_FALSE(reader.ReadCsvLine(line));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.TooLongLine(), 1u);
    // Bounds how far the reader reads past the longest allowed line before it gives up.
    EXPECT_LT(endless.given, 2 * kLongestCsvLine + 4096);

    // Through the builder: the line is named and nothing is built.
    WriteFile(dir.File("long.csv"), "Name\r\nshort\r\n\"" + std::string(kLongestCsvLine, 'b') + "\"\r\n");
    EXPECT_EQ(ImportFromCsv(engine, dir.File("long.csv"), dir.File("out.pdb"), ""), 0);
    ASSERT_EQ(ErrorTexts(engine).size(), 1u);
    EXPECT_EQ(ErrorTexts(engine)[0],
              "ERROR:" + dir.File("long.csv") +
                  ": line 3 is longer than any line of a database's CSV file can be (5898241 bytes); "
                  "nothing was built!\n");
    EXPECT_FALSE(fs::exists(dir.File("out.pdb")));
}

TEST_F(HostileInput, AValueLongerThanAFieldHoldsIsCutAndTold) {
    const std::string longest(kMaxStoredText, 'k');
    WriteFile(dir.File("in.csv"),
              "Name,Note\r\na," + longest + "\r\nb," + longest + "x\r\nc,yy" + longest + "\r\n");
    ASSERT_EQ(ImportFromCsv(engine, dir.File("in.csv"), dir.File("out.pdb"), ""), 1);
    EXPECT_TRUE(ErrorTexts(engine).empty());
    ASSERT_EQ(MessageTexts(engine).size(), 1u);
    EXPECT_EQ(MessageTexts(engine)[0],
              "Warning: " + dir.File("in.csv") +
                  ": line 3 holds a value of field \"Note\" longer than a field can hold (65534 "
                  "characters); it was cut to its first 65534 characters (2 values of the file were "
                  "cut).");
    ASSERT_EQ(ExportToCsv(engine, dir.File("out.pdb"), dir.File("back.csv")), 1);
    EXPECT_EQ(ReadFile(dir.File("back.csv")),
              "Name,Note\r\na," + longest + "\r\nb," + longest + "\r\nc,yy" + longest.substr(2) + "\r\n");
}

TEST_F(HostileInput, TheSeparatorGuessStopsAtANulAndAtTheLongestLine) {
    // Guessing stops at a NUL byte, even inside quotes, and uses only the text before it, so ';'
    // wins over the ',' after it.
    EXPECT_FALSE(GuessNeedsMore(std::string_view("a;b\0c,d", 7)));
    EXPECT_EQ(GuessSeparator(std::string_view("a;b\0c,d", 7)), ';');
    EXPECT_FALSE(GuessNeedsMore(std::string_view("\"a\0", 3))) << "inside quotes too";
    EXPECT_TRUE(GuessNeedsMore(std::string(1000, 'a')));
    // More text is wanted only while no line has ended and the text is not yet longer than the
    // longest allowed line.
    EXPECT_FALSE(GuessNeedsMore(std::string(kLongestCsvLine + 1, 'a')));
    EXPECT_FALSE(GuessNeedsMore("a;b\r\n"));
}

TEST_F(HostileInput, AFailedExportLeavesAnEarlierFileAsItWas) {
    const std::string database = Database({"A", "B", "C"});
    std::string bytes = ReadFile(database);
    // The first byte of record 32's big-endian offset, in the second of the three data records'
    // entries, makes that offset far past the end.
    bytes[78 + 8 * 32] = 0x7F;  // record 32's entry points past the end of the file
    WriteFile(database, bytes);
    WriteFile(dir.File("out.csv"), "the earlier export\r\n");
    EXPECT_EQ(ExportToCsv(engine, database, dir.File("out.csv")), 0);
    EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{"ERROR:Reading Record: 32\n"});
    EXPECT_EQ(MessageTexts(engine),
              std::vector<std::string>{"Warning: " + dir.File("out.csv") +
                                       " was left as it was: the export failed, and its partial text "
                                       "was not written."});
    EXPECT_EQ(ReadFile(dir.File("out.csv")), "the earlier export\r\n");
    // Only db.csv, db.pdb and out.csv remain in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3)
        << "no working file left beside it";
}

TEST_F(HostileInput, AWriteThatFailsSaysWhyAndNotThatTheFileCouldNotBeOpened) {
    const std::string database = Database({"A", "B"});
    struct Case {
        int error;
        std::string reason;
    } cases[] = {{ENOSPC, "No space left on device"}, {EFBIG, "file size limit reached"}};
    for (const Case& c : cases) {
        engine.notices.Clear();
        // The fault makes writes fail with the case's errno after 4 bytes. The reason text in the
        // message comes from that errno.
        ScopedWriteFault fault({WriteFaultPoint::AfterBytes, 4, c.error});
        EXPECT_EQ(ExportToCsv(engine, database, dir.File("out.csv")), 0);
        EXPECT_EQ(ErrorTexts(engine), std::vector<std::string>{"ERROR: Writing " + dir.File("out.csv") +
                                                               "!: " + c.reason + "\n\n"});
        // The same fault breaks writing a database from the db.csv left by the Database helper.
        EXPECT_EQ(ImportFromCsv(engine, dir.File("db.csv"), dir.File("new.pdb"), ""), 0);
        EXPECT_EQ(ErrorTexts(engine).back(),
                  "ERROR:Couldn't write " + dir.File("new.pdb") + " file: " + c.reason + "\n");
    }
}

}  // namespace
