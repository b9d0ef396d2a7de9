// Inputs that can be read only once: named pipes, /dev/stdin on a pipe, several pipes
// into an output folder. Each is read once, and the separator guess looks at the
// bytes the build reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "velconv/support/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

// Writes `text` into the named pipe once a reader has opened it, then closes it. Gives
// up after a while when nobody opens it, so that a failing run cannot hang the test.
std::jthread Feed(const std::string& fifo, std::string text) {
    return std::jthread([fifo, text = std::move(text)] {
        int fd = -1;
        for (auto end = std::chrono::steady_clock::now() + 20s;
             fd < 0 && std::chrono::steady_clock::now() < end;) {
            fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(10ms);
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    });
}

constexpr const char* kPeople = "Name,Age\r\nAnn,5\r\nBob,7\r\n";

class ReadOnceTest : public testing::Test {
protected:
    std::string File(const std::string& name) const { return work.File(name); }
    std::string Fifo(const std::string& name) const {
        EXPECT_EQ(::mkfifo(File(name).c_str(), 0600), 0);
        return File(name);
    }
    ProgramRun Run(const std::vector<std::string>& args, const std::string& input = "") const {
        return RunVelconv(args, work.Path(), {}, input);
    }
    std::string Exported(const std::string& database) const { return Run({"export", database, "-"}).out; }

    TempDir work;
};

TEST_F(ReadOnceTest, ANamedPipeIsBuiltWithAllItsRecords) {
    auto feeder = Feed(Fifo("people.csv"), kPeople);
    ProgramRun run = Run({"import", "people.csv", "people.pdb"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Exported("people.pdb"), kPeople);
}

TEST_F(ReadOnceTest, StandardInputNamedAsAFileOnAPipe) {
    const std::string fifo = Fifo("pipe");
    auto feeder = Feed(fifo, kPeople);
    ProgramRun run = Run({"import", "/dev/stdin", "people.pdb"}, fifo);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Exported("people.pdb"), kPeople);
}

TEST_F(ReadOnceTest, TheSeparatorIsGuessedFromTheBytesTheBuildReads) {
    auto feeder = Feed(Fifo("semi.csv"), "Name;Age\r\nAnn;5\r\n");
    ProgramRun run = Run({"import", "semi.csv", "semi.pdb"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("so they separate the values"), std::string::npos) << run.err;
    EXPECT_EQ(Exported("semi.pdb"), "Name,Age\r\nAnn,5\r\n");
}

TEST_F(ReadOnceTest, AGivenSeparatorIsNotGuessed) {
    auto feeder = Feed(Fifo("semi.csv"), "Name;Age\r\nAnn;5\r\n");
    ProgramRun run = Run({"import", "semi.csv", "semi.pdb", "--separator", ","});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("separate"), std::string::npos) << run.err;
    EXPECT_EQ(Exported("semi.pdb"), "Name;Age\r\nAnn;5\r\n");
}

TEST_F(ReadOnceTest, AnOutputFolderOverPipes) {
    auto first = Feed(Fifo("a.csv"), "Name\r\nAnn\r\n");
    auto second = Feed(Fifo("b.csv"), "Name\r\nBob\r\n");
    ProgramRun run = Run({"import", "a.csv", "b.csv", "--output-dir", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Exported("out/a.pdb"), "Name\r\nAnn\r\n");
    EXPECT_EQ(Exported("out/b.pdb"), "Name\r\nBob\r\n");
}

}  // namespace
