// A copy that keeps the source's modification time and says where it stopped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/FileCopy.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

// Reads a file's modification time with its nanoseconds; a failed stat becomes a test failure and
// the zeroed time is returned.
struct timespec Modified(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mtim;
}

void SetModified(const std::string& file, time_t seconds, long nanoseconds) {
    // utimensat takes the access time first and the modification time second, so only the second
    // entry carries the nanoseconds the copy must keep.
    const struct timespec times[2] = {{seconds, 0}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Counts the folder's entries; the tests expect exactly source and target, so any temporary file
// left behind raises the count.
std::size_t Entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(CopyFileKeepingDate, TheCopyHasTheSourcesBytesAndModificationTime) {
    TempDir dir;
    std::string bytes(20000, '\0');
    // Multiplying the index by 7 makes neighbouring bytes differ and puts zero bytes in the data,
    // so a shifted or cut-short copy cannot match.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(dir.File("source"), bytes);
    SetModified(dir.File("source"), 946684800, 123456789);  // 2000-01-01
    // The target already exists with shorter content, so the copy must replace it wholly rather
    // than overwrite its start.
    WriteFile(dir.File("target"), "older and shorter");

    ASSERT_EQ(CopyFileKeepingDate(dir.File("source"), dir.File("target")), CopyFailure::None);
    EXPECT_EQ(ReadFile(dir.File("target")), bytes);
    EXPECT_EQ(Modified(dir.File("target")).tv_sec, 946684800);
    EXPECT_EQ(Modified(dir.File("target")).tv_nsec, 123456789);
    EXPECT_EQ(Entries(dir.Path()), 2u) << "no temporary left";
}

TEST(CopyFileKeepingDate, AFailureSaysWhereAndLeavesTheTargetAsItWas) {
    TempDir dir;
    WriteFile(dir.File("source"), "new");
    WriteFile(dir.File("target"), "old");
    SetModified(dir.File("target"), 1000000000, 0);
    struct Case {
        const char* name;
        std::string source;
        std::string target;
        CopyFailure expected;
    };
    const Case cases[] = {
        {"missing source", dir.File("missing"), dir.File("target"), CopyFailure::Source},
        {"a folder is no file", dir.Path().string(), dir.File("target"), CopyFailure::Source},
        {"no such target folder", dir.File("source"), dir.File("none/target"), CopyFailure::Target},
        // Reading this file fails at once: nothing of the process's memory is mapped at 0.
        {"read error part of the way", "/proc/self/mem", dir.File("target"), CopyFailure::Transfer},
    };
    // Content and date are checked after every case, so each kind of failure must leave the
    // original target untouched with no temporary beside it.
    for (const Case& c : cases) {
        EXPECT_EQ(CopyFileKeepingDate(c.source, c.target), c.expected) << c.name;
        EXPECT_EQ(ReadFile(dir.File("target")), "old") << c.name;
        EXPECT_EQ(Modified(dir.File("target")).tv_sec, 1000000000) << c.name;
        EXPECT_EQ(Entries(dir.Path()), 2u) << c.name << ": no temporary left";
    }
}

}  // namespace
