// The one writer of files that replace a user's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>

#include "platform/ReplacingFile.h"
#include "platform/WriteFault.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

// Uses lstat, so a symbolic link reports its own bits rather than its target's. Masking with 07777
// drops the file-type bits and keeps the permission, setuid, setgid and sticky bits, so a result
// compares directly with values like 0644. If lstat fails, st stays zeroed and the result is 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Counts only the folder's direct entries, without descending into subfolders. A working file left
// beside the target raises the count by one, which is how the tests show that none remains.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Sets the umask for as long as it lives.
class Umask {
public:
    // umask returns the mask it replaces, and the destructor puts that mask back. The mask is
    // process-wide, so two instances alive at once affect each other.
    explicit Umask(mode_t mask) : previous_(umask(mask)) {}
    ~Umask() { umask(previous_); }

private:
    mode_t previous_;
};

// Files may grow to `limit` bytes while it lives; a longer write fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ disposition before changing either. Ignoring SIGXFSZ
    // is what makes an over-limit write fail with EFBIG instead of ending the process. Only the
    // soft limit rlim_cur is lowered, so the destructor can raise it back to the saved value.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = previous_;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // The limit is restored before the handler, so no write between the two calls can exceed the
    // lowered limit under the old handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

// Members are built in declaration order, so dir exists before target takes a path inside it. Each
// test gets a fresh folder.
class ReplacingFileTest : public testing::Test {
protected:
    TempDir dir;
    std::string target = dir.File("out.csv");
};

TEST_F(ReplacingFileTest, ReplacesTheTargetOnlyOnCommit) {
    WriteFile(target, "old");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(target));
        file.Write("new");
        EXPECT_EQ(ReadFile(target), "old") << "nothing shows before the commit";
        // Two entries, the target and the pending file, show that the new content is written in
        // the target's own folder.
        EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "the new file waits beside the target";
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Leaving the scope without Commit must remove the pending file and leave the old content.
TEST_F(ReplacingFileTest, GoingWithoutCommitLeavesTheTargetAndNoWorkingFile) {
    WriteFile(target, "old");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(target));
        file.Write("half");
    }
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST_F(ReplacingFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    WriteFile(target, "old");
    // Starts true, so the later EXPECT_FALSE passes only if Commit actually ran and returned
    // false.
    bool committed = true;
    {
        // The 1000-byte limit is below the 5000 bytes written, so the write fails. The failure
        // only shows at Commit and through Error().
        FileSizeLimit limit(1000);
        ReplacingFile file;
        ASSERT_TRUE(file.Open(target));
        file.Write(std::string(5000, 'x'));
        committed = file.Commit();
        EXPECT_EQ(file.Error(), EFBIG);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no working file left";
}

TEST_F(ReplacingFileTest, AFolderThatTakesNoFileFailsAtOpen) {
    ReplacingFile file;
    EXPECT_FALSE(file.Open(dir.File("no/such/folder/out.csv")));
    EXPECT_EQ(file.Error(), ENOENT);
    // A trailing slash names no file, and writing to the folder itself must fail without
    // disturbing it.
    EXPECT_FALSE(file.Open(dir.Path().string() + "/")) << "a folder is no file name";
    EXPECT_FALSE(ReplaceFileContents(dir.Path().string(), "x")) << "a folder is not written into";
    EXPECT_TRUE(fs::is_directory(dir.Path()));
}

TEST_F(ReplacingFileTest, NewFilesGetTheUsualPermissionsLessTheUmask) {
    struct Case {
        mode_t umask;
        FileAccess access;
        mode_t expected;
    };
    // Usual access gives 0666 less the umask: 0666 & ~027 is 0640 and 0666 & ~002 is 0664. Private
    // gives 0600 under umask 022.
    const Case cases[] = {
        {022, FileAccess::Usual, 0644},
        {027, FileAccess::Usual, 0640},
        {002, FileAccess::Usual, 0664},
        {022, FileAccess::Private, 0600},
    };
    for (const Case& c : cases) {
        // The umask and the access value are formatted in decimal, so 022 becomes "18" and 027
        // becomes "23". Each case therefore creates a distinct new file.
        std::string name = dir.File("new-" + std::to_string(c.umask) + "-" + std::to_string(int(c.access)));
        // Scoped to the loop body, so each case's mask is undone before the next case sets its
        // own.
        Umask mask(c.umask);
        ASSERT_TRUE(ReplaceFileContents(name, "x", c.access));
        EXPECT_EQ(ModeOf(name), c.expected) << std::oct << c.umask;
    }
}

// An existing file's mode survives replacement, including 0444, which must be replaced even though
// it has no write bit. Private access then forces 0600 over an existing 0644.
TEST_F(ReplacingFileTest, AReplacedFileKeepsItsPermissionsUnlessItIsPrivate) {
    for (mode_t mode : {0640, 0755, 0600, 0444}) {
        WriteFile(target, "old");
        chmod(target.c_str(), mode);
        ASSERT_TRUE(ReplaceFileContents(target, "new"));
        EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
    }
    chmod(target.c_str(), 0644);
    ASSERT_TRUE(ReplaceFileContents(target, "secret", FileAccess::Private));
    EXPECT_EQ(ModeOf(target), 0600u);
}

TEST_F(ReplacingFileTest, ALinkStaysALinkAndItsTargetIsReplaced) {
    fs::create_directories(dir.Path() / "data");
    WriteFile(dir.File("data/real.csv"), "old");
    chmod(dir.File("data/real.csv").c_str(), 0640);
    // A relative link target is resolved against the link's folder, so it names dir/data/real.csv.
    // chain.csv points through link.csv, which gives two levels to follow.
    fs::create_symlink("data/real.csv", dir.Path() / "link.csv");           // relative
    fs::create_symlink(dir.Path() / "link.csv", dir.Path() / "chain.csv");  // a link to a link

    ASSERT_TRUE(ReplaceFileContents(dir.File("chain.csv"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "chain.csv"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.csv"));
    EXPECT_EQ(ReadFile(dir.File("data/real.csv")), "new");
    EXPECT_EQ(ModeOf(dir.File("data/real.csv")), 0640u);
    // data holding only real.csv shows that the replacement left no working file beside the real
    // target.
    EXPECT_EQ(EntriesIn(dir.Path() / "data"), 1u);
}

TEST_F(ReplacingFileTest, ALinkToAFileNotYetThereCreatesThatFile) {
    // The link dangles, so the replacement must create made.csv in the link's folder and keep the
    // link as it is.
    fs::create_symlink("made.csv", dir.Path() / "dangling.csv");
    ASSERT_TRUE(ReplaceFileContents(dir.File("dangling.csv"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.csv"));
    EXPECT_EQ(ReadFile(dir.File("made.csv")), "new");
}

TEST_F(ReplacingFileTest, APipeIsWrittenStraightInto) {
    std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO blocks until the other end opens too, so the reader runs on its own thread.
    // Without it, the write below would wait forever.
    auto read = std::async(std::launch::async, [&] { return ReadFile(fifo); });
    ASSERT_TRUE(ReplaceFileContents(fifo, "through the pipe"));
    EXPECT_EQ(read.get(), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    // One entry shows the FIFO was written in place and not swapped for a regular file.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST_F(ReplacingFileTest, ANameForAnOpenDescriptorWritesThroughIt) {
    std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return ReadFile(fifo); });
    // Blocks until the asynchronous reader opens the FIFO.
    int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(ReplaceFileContents("/dev/fd/" + std::to_string(fd), "via the descriptor"));
    // The reader sees end of file only once every writer has closed, so this close must come
    // before read.get().
    close(fd);
    EXPECT_EQ(read.get(), "via the descriptor");
}

TEST_F(ReplacingFileTest, AFailureAtAnyPointLeavesTheOldFileAndNoWorkingFile) {
    struct Case {
        const char* name;
        WriteFault fault;
        int error;
    };
    // Each case fails at a different step: at the first byte, after 3000 of the 5000 bytes, at
    // flush, or at rename. Each case expects the errno it injects.
    const Case cases[] = {
        {"disk full at once", {WriteFaultPoint::AfterBytes, 0, ENOSPC}, ENOSPC},
        {"disk full half way", {WriteFaultPoint::AfterBytes, 3000, ENOSPC}, ENOSPC},
        {"flush", {WriteFaultPoint::Flush, 0, EIO}, EIO},
        {"rename", {WriteFaultPoint::Rename, 0, EXDEV}, EXDEV},
    };
    for (const Case& c : cases) {
        WriteFile(target, "old");
        ReplacingFile file;
        ASSERT_TRUE(file.Open(target)) << c.name;
        {
            ScopedWriteFault fault(c.fault);
            file.Write(std::string(5000, 'x'));
            EXPECT_FALSE(file.Commit()) << c.name;
        }
        // Checked after the fault's scope ends, so the error stays recorded on the object after
        // the fault is removed.
        EXPECT_EQ(file.Error(), c.error) << c.name;
        EXPECT_EQ(file.ErrorText(), std::strerror(c.error)) << c.name;
        EXPECT_EQ(ReadFile(target), "old") << c.name;
        // file is still alive here, so a failed Commit must remove its working file itself rather
        // than leave that to the destructor.
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << c.name;
    }
    ASSERT_TRUE(ReplaceFileContents(target, "new")) << "the fault is gone with its scope";
    EXPECT_EQ(ReadFile(target), "new");
}

TEST_F(ReplacingFileTest, ARunEndedByASignalLeavesNoWorkingFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
        WriteFile(target, "old");
        // Each signal is raised in a forked child, so its death cannot end the test process.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplacingFile file;
            // Exit codes 10 and 11 are normal exits. If Open fails or the signal does not kill the
            // child, WIFSIGNALED fails in the parent.
            if (!file.Open(target)) _exit(10);
            file.Write("half");
            raise(signal);
            _exit(11);  // not reached: the signal ends the process
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The parent expects both death by this exact signal and no working file. raise unwinds
        // nothing, so no destructor can be what removes the file.
        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << " ended it as status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << strsignal(signal);
    }
}

TEST_F(ReplacingFileTest, ASignalTheMomentTheWorkingFileExistsLeavesNothingBehind) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
        WriteFile(target, "old");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The fault raises the signal as soon as the working file exists, before Open returns.
            // That is why Open's result is never checked.
            ScopedWriteFault fault({WriteFaultPoint::Created, 0, 0, signal});
            ReplacingFile file;
            file.Open(target);
            _exit(11);  // not reached: the signal ends the process
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << " ended it as status " << status;
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << strsignal(signal);
    }
}

TEST_F(ReplacingFileTest, TheLongestNameTheFolderTakesIsWritten) {
    long longest = pathconf(dir.Path().c_str(), _PC_NAME_MAX);
    // Guards the length - 4 below, which would wrap around for a name limit of 4 or less.
    ASSERT_GT(longest, 4);
    for (std::size_t length : {std::size_t(239), std::size_t(250), static_cast<std::size_t>(longest)}) {
        // Subtracting 4 leaves room for ".csv", so the whole name is exactly length characters
        // long. The last case uses the folder's own maximum.
        std::string name = dir.File(std::string(length - 4, 'n') + ".csv");
        ASSERT_TRUE(ReplaceFileContents(name, "first")) << length << ": " << std::strerror(errno);
        // The second call replaces an existing file of the longest name, not just creates one.
        ASSERT_TRUE(ReplaceFileContents(name, "second")) << length << ": " << std::strerror(errno);
        EXPECT_EQ(ReadFile(name), "second");
        fs::remove(name);
    }
    // Zero entries after each file is removed shows that no working file with an over-long name
    // was left behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 0u) << "no working file is left";
}

}  // namespace
