// The front-end's file copy: the bytes and the date of the source, a folder as the
// target, and the boxes it shows when it fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ferrovo/logic/main/CopyFileTo.h"
#include "platform/WriteFault.h"
#include "support/RecordingDialogs.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

constexpr time_t kSourceTime = 946684800;  // 2000-01-01 00:00:00 UTC

// Reads the modification time in whole seconds. A failed stat marks the test failed but still
// returns 0 from the zeroed struct, so the caller's comparison fails as well.
time_t Modified(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mtim.tv_sec;
}

// Sets both the access and the modification time. An ASSERT inside a void helper returns only from
// the helper, not from the calling test.
void SetModified(const std::string& file, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// 20000 bytes: two whole blocks of 8192 and 3616 more, none of them alike.
std::string SourceBytes() {
    std::string bytes(20000, '\0');
    // i * 31 alone would repeat every 256 bytes, so the i / 256 term shifts each run by one. For
    // example, byte 0 is 0, byte 1 is 31 and byte 256 is 1, so a block written at the wrong offset
    // changes the result.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 31 + i / 256) & 0xFF);
    return bytes;
}

class CopyFileToTest : public ::testing::Test {
protected:
    // Messages is built from dialogs, which is declared before it and so is initialized first. The
    // time is set after the write, because writing the file updates its modification time.
    CopyFileToTest() : messages(dialogs) {
        WriteFile(dir.File("memo.pdb"), SourceBytes());
        SetModified(dir.File("memo.pdb"), kSourceTime);
        fs::create_directories(dir.Path() / "Install");
    }

    TempDir dir;
    RecordingDialogs dialogs;
    Messages messages;
};

TEST_F(CopyFileToTest, CopiesTheBytesAndTheDate) {
    // ASSERT stops the test here, so the reads below never run against a missing copy.
    ASSERT_TRUE(CopyFileTo(messages, dir.File("memo.pdb"), dir.File("copy.pdb")));
    EXPECT_EQ(ReadFile(dir.File("copy.pdb")), SourceBytes());
    EXPECT_EQ(Modified(dir.File("copy.pdb")), kSourceTime);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CopyFileToTest, AFolderAsTargetReceivesTheFileUnderItsOwnName) {
    // The folder is tried with and without a trailing slash. The copy is removed after each pass
    // so that the second pass cannot succeed on the first pass's file.
    for (const std::string& folder : {dir.File("Install"), dir.File("Install") + "/"}) {
        ASSERT_TRUE(CopyFileTo(messages, dir.File("memo.pdb"), folder)) << folder;
        EXPECT_EQ(ReadFile(dir.File("Install/memo.pdb")), SourceBytes()) << folder;
        EXPECT_EQ(Modified(dir.File("Install/memo.pdb")), kSourceTime) << folder;
        fs::remove(dir.File("Install/memo.pdb"));
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CopyFileToTest, AFailedCopyTellsWhyAndLeavesTheTargetAsItWas) {
    // The existing target gets contents and a time that differ from the source's, so any overwrite
    // or touch during a failed copy shows up.
    WriteFile(dir.File("Install/memo.pdb"), "previous");
    SetModified(dir.File("Install/memo.pdb"), 1000000000);
    struct Case {
        const char* name;
        std::string source;
        std::string target;
        std::string message;
    };
    const Case cases[] = {
        {"source missing", dir.File("gone.pdb"), dir.File("Install"),
         "Unable to copy \"" + dir.File("gone.pdb") + "\"."},
        {"target folder missing", dir.File("memo.pdb"), dir.File("none/memo.pdb"),
         "Unable to copy \"" + dir.File("none/memo.pdb") + "\"."},
        // Reading fails at the first byte: the process has nothing mapped at 0.
        {"read error", "/proc/self/mem", dir.File("Install/memo.pdb"), "Unable to copy /proc/self/mem."},
    };
    for (const Case& c : cases) {
        // Clearing the dialogs makes the size check count only this case's dialogs.
        dialogs.shown.clear();
        EXPECT_FALSE(CopyFileTo(messages, c.source, c.target)) << c.name;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.shown[0].text, c.message) << c.name;
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error) << c.name;
        EXPECT_TRUE(dialogs.shown[0].beep) << c.name << ": errors beep unless switched off";
        EXPECT_EQ(ReadFile(dir.File("Install/memo.pdb")), "previous") << c.name;
        EXPECT_EQ(Modified(dir.File("Install/memo.pdb")), 1000000000) << c.name;
        // A count of one means only memo.pdb is left: no partial copy and no temporary file beside
        // it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "Install"), fs::directory_iterator()), 1)
            << c.name << ": no temporary left";
    }
}

TEST_F(CopyFileToTest, ADiskThatFillsHalfWayLeavesTheTargetAsItWas) {
    WriteFile(dir.File("Install/memo.pdb"), "previous");
    // The three faults strike in turn after the first 8192-byte block, at the flush and at the
    // rename, each with its own errno.
    for (WriteFault fault :
         {WriteFault{WriteFaultPoint::AfterBytes, 8192, ENOSPC}, WriteFault{WriteFaultPoint::Flush, 0, EIO},
          WriteFault{WriteFaultPoint::Rename, 0, EIO}}) {
        dialogs.shown.clear();
        ScopedWriteFault failing(fault);
        EXPECT_FALSE(CopyFileTo(messages, dir.File("memo.pdb"), dir.File("Install")));
        // Comparing the whole list also checks that exactly one dialog was shown. Because the
        // target is the folder, the copy aims at Install/memo.pdb, which must keep "previous".
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Unable to copy " + dir.File("memo.pdb") + "."});
        EXPECT_EQ(ReadFile(dir.File("Install/memo.pdb")), "previous");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "Install"), fs::directory_iterator()), 1)
            << "no temporary left";
    }
}

}  // namespace
