// velconv export and info on inputs that are no regular file: a named pipe that
// carries a database is read once to its end; /dev/zero and a pipe that never ends
// are refused once they pass what a database can be, instead of filling the memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/CsvImport.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/support/ChildProcess.h"

namespace {

// Writes `bytes`, then (when `endless`) bytes without end, into a named pipe.
class PipeInput {
public:
    PipeInput(const std::string& path, std::string bytes, bool endless,
              std::string block = std::string(65536, 'x')) {
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        writer_ = std::thread([path, bytes = std::move(bytes), endless, block = std::move(block)] {
            int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return;
            bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            while (ok && endless) ok = ::write(fd, block.data(), block.size()) > 0;
            ::close(fd);
        });
    }
    ~PipeInput() { writer_.join(); }

private:
    std::thread writer_;
};

class EndlessInput : public ::testing::Test {
protected:
    EndlessInput() {
        WriteFile(dir.File("people.csv"), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
        FakeEngineUi ui;
        vel::Engine engine(ui, ui);
        EXPECT_EQ(vel::ImportFromCsv(engine, dir.File("people.csv"), dir.File("people.pdb"), ""), 1);
        database = ReadFile(dir.File("people.pdb"));
    }
    TempDir dir;
    std::string database;
};

TEST_F(EndlessInput, ADatabaseThroughANamedPipeIsExportedAndDescribed) {
    for (const char* command : {"export", "info"}) {
        SCOPED_TRACE(command);
        const std::string fifo = dir.File(std::string(command) + ".fifo");
        PipeInput input(fifo, database, false);
        std::vector<std::string> args{command, fifo};
        if (std::string(command) == "export") args.push_back(dir.File("out.csv"));
        ProgramRun run = RunVelconv(args, dir.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        if (std::string(command) == "export") {
            EXPECT_EQ(ReadFile(dir.File("out.csv")), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
        }
        if (std::string(command) == "info") {
            EXPECT_NE(run.out.find("Records: 33 (2 data records)"), std::string::npos) << run.out;
        }
    }
}

TEST_F(EndlessInput, DevZeroAndEndlessPipesAreRefused) {
    struct Case {
        std::string command;
        bool pipe;
        std::string message;
    } cases[] = {
        {"export", false, "Make sure you are converting a Velmora data file!"},
        {"info", false, "/dev/zero is no handheld database at all."},
        {"export", true, "for reading: larger than any database can be"},
        {"info", true, "for reading: larger than any database can be"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + (c.pipe ? " of an endless pipe" : " of /dev/zero"));
        const std::string input = c.pipe ? dir.File("endless" + std::to_string(n++)) : "/dev/zero";
        std::optional<PipeInput> pipe;
        if (c.pipe) pipe.emplace(input, database, true);
        std::vector<std::string> args{c.command, input};
        if (c.command == "export") args.push_back(dir.File("out.csv"));
        ProgramRun run = RunVelconv(args, dir.Path());
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv")));
    }
}

// The import's first look (the separator) stops at the first NUL byte, and the reader
// refuses the NUL bytes: /dev/zero is refused at once.
TEST_F(EndlessInput, ImportOfDevZeroIsRefused) {
    ProgramRun run = RunVelconv({"import", "/dev/zero", dir.File("zero.pdb")}, dir.Path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("/dev/zero holds NUL bytes, so it is no CSV text file!"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("zero.pdb")));
}

// Short lines without end (`yes a,b`) through a pipe, through standard input, and the
// endless devices where a password file or the registry file is named: each read only
// as far as its format can go, and told.
TEST_F(EndlessInput, EndlessLinesAPasswordFileAndARegistryFileAreBounded) {
    std::string lines;
    for (int i = 0; i < 16384; ++i) lines += "a,b\n";
    const std::string told =
        "it holds more lines than the CSV file of any database (65505: the field names "
        "and 65504 records, and a few empty lines); it was read no further, and nothing "
        "was built\n";
    {
        PipeInput pipe(dir.File("lines.fifo"), "Name,Age\n", true, lines);
        ProgramRun run = RunVelconv({"import", dir.File("lines.fifo"), dir.File("lines.pdb")}, dir.Path());
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "velconv: cannot read " + dir.File("lines.fifo") + ": " + told);
    }
    {
        PipeInput pipe(dir.File("stdin.fifo"), "Name,Age\n", true, lines);
        ProgramRun run =
            RunVelconv({"import", "-", dir.File("lines.pdb")}, dir.Path(), {}, dir.File("stdin.fifo"));
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "velconv: cannot read standard input: " + told);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("lines.pdb")));
    ProgramRun zero = RunVelconv({"import", "-", dir.File("zero.pdb")}, dir.Path(), {}, "/dev/zero");
    EXPECT_EQ(zero.status, 1);
    EXPECT_NE(zero.err.find("standard input holds NUL bytes, so it is no CSV text file!"), std::string::npos)
        << zero.err;

    ProgramRun password =
        RunVelconv({"export", "people.pdb", "-", "--password-file", "/dev/zero"}, dir.Path());
    EXPECT_EQ(password.status, 2);
    EXPECT_EQ(
        password.err,
        "velconv: cannot read the password file /dev/zero: its first line is longer than any password can "
        "be (19 characters)\n");
    ProgramRun users = RunVelconv({"users"}, dir.Path(), {"VELMORA_REGISTRY=/dev/zero"});
    EXPECT_NE(
        users.err.find("velmora: cannot read the registry file /dev/zero: larger than any file of its kind "
                       "can be; it counts as empty\n"),
        std::string::npos)
        << users.err;
}

}  // namespace
