// Whole files read with errors as values: folders, endless devices and pipes, files
// larger than the reader's limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/FileImage.h"
#include "platform/WholeFile.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

TEST(WholeFile, AFileWithinItsLimitIsReadWhole) {
    TempDir dir;
    WriteFile(dir.File("f"), "0123456789");
    std::string bytes;
    // A limit equal to the file's size still reads it, so the limit is inclusive.
    EXPECT_EQ(ReadWholeFile(dir.File("f"), bytes, 10), 0);
    EXPECT_EQ(bytes, "0123456789");
    std::vector<std::uint8_t> raw;
    EXPECT_EQ(ReadWholeFile(dir.File("f"), raw), 0);
    EXPECT_EQ(raw.size(), 10u);
}

TEST(WholeFile, WhatCannotBeReadIsAnErrorNotAnException) {
    TempDir dir;
    WriteFile(dir.File("eleven"), "01234567890");
    const std::string sparse = dir.File("sparse");
    std::ofstream(sparse).close();
    // Resizing an empty file makes it sparse, so 2^40 bytes of size take almost no disk space.
    std::filesystem::resize_file(sparse, 1ull << 40);  // a terabyte of nothing
    struct Case {
        std::string path;
        std::uint64_t limit;
        int error;
    } cases[] = {
        {dir.Path().string(), kNoReadLimit, EISDIR},
        {dir.File("missing"), kNoReadLimit, ENOENT},
        {dir.File("eleven"), 10, EFBIG},
        {sparse, 1 << 20, EFBIG},
        {"/dev/zero", 1 << 20, EFBIG},
        {"/proc/self/mem", kNoReadLimit, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes;
        EXPECT_EQ(ReadWholeFile(c.path, bytes, c.limit), c.error);
        // A refused read leaves the output empty rather than holding the bytes read up to the
        // limit.
        if (c.error == EFBIG) {
            EXPECT_TRUE(bytes.empty());
        }
    }
    EXPECT_EQ(ReadErrorText(EISDIR), "Is a directory");
    // EISDIR gets the system's text, but EFBIG gets the reader's own wording.
    EXPECT_EQ(ReadErrorText(EFBIG), "larger than any file of its kind can be");
}

TEST(WholeFile, AnEndlessPipeStopsAtTheLimit) {
    // With SIGPIPE ignored, the writer's write fails once the read end is closed. Its loop then
    // ends, so join returns instead of the signal killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        std::string block(4096, 'x');
        while (::write(ends[1], block.data(), block.size()) > 0) {
        }
        ::close(ends[1]);
    });
    std::string bytes;
    EXPECT_EQ(ReadWholeDescriptor(ends[0], bytes, 100000), EFBIG);
    ::close(ends[0]);
    writer.join();
}

// The judge sees the first bytes: it can stop the reading where they say the rest
// cannot matter, or refuse what goes on beyond.
// Only the first line is read, and only so far: a file without a line end within the
// limit is refused rather than read to its end.
TEST(WholeFile, FirstLineReadNoFurther) {
    TempDir dir;
    WriteFile(dir.File("two"), "secret\r\nnext line\n");
    WriteFile(dir.File("one"), "no line end");
    WriteFile(dir.File("long"), std::string(20, 'x') + "\n");
    struct Case {
        std::string path;
        int error;
        std::string line;
    };
    // Only '\n' ends the line, so "secret\r" keeps its CR. A file with no line end within the
    // limit is one whole line, while 20 characters before the '\n' exceed the limit of 16 and give
    // EFBIG.
    const Case cases[] = {
        {dir.File("two"), 0, "secret\r"}, {dir.File("one"), 0, "no line end"},
        {dir.File("long"), EFBIG, ""},    {"/dev/zero", EFBIG, ""},
        {dir.Path(), EISDIR, ""},         {dir.File("absent"), ENOENT, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts as "old" to prove that every outcome, failures included, overwrites the output.
        std::string line = "old";
        EXPECT_EQ(ReadFirstLine(c.path, line, 16), c.error);
        EXPECT_EQ(line, c.line);
    }
    std::string line;
    // At a limit of 20, the same 20 characters fit exactly.
    EXPECT_EQ(ReadFirstLine(dir.File("long"), line, 20), 0) << "a line of exactly the limit";
    EXPECT_EQ(line, std::string(20, 'x'));
}

TEST(FileImageExtent, TheFirstBytesDecideHowMuchIsRead) {
    TempDir dir;
    WriteFile(dir.File("f"), "5abcdefghijklmnop");
    // The judge reads the first byte as a digit: '5' - '0' gives an extent of 5. With refuse set,
    // bytes beyond the extent give EFBIG; without it, reading stops at 5. An empty head returns
    // nullopt, which asks for more bytes.
    auto judge = [](bool refuse) {
        return [refuse](std::span<const std::uint8_t> head) -> std::optional<ReadExtent> {
            if (head.empty()) return std::nullopt;
            return ReadExtent{static_cast<std::uint64_t>(head[0] - '0'), refuse};
        };
    };
    FileImage image;
    EXPECT_EQ(image.Read(dir.File("f"), judge(false)), 0);
    EXPECT_EQ(image.Bytes().size(), 5u);
    EXPECT_EQ(image.Read(dir.File("f"), judge(true)), EFBIG);
    WriteFile(dir.File("f"), "5abc");
    // "5abc" has only 4 bytes, nothing lies beyond the extent of 5, so even the refusing judge
    // accepts it and all 4 bytes are read.
    EXPECT_EQ(image.Read(dir.File("f"), judge(true)), 0);
    EXPECT_EQ(image.Bytes().size(), 4u);
    EXPECT_EQ(image.Read("/dev/zero",
                         [](std::span<const std::uint8_t> head) -> std::optional<ReadExtent> {
                             // Asks for more bytes until 100 have arrived. /dev/zero always goes
                             // beyond 100, so the refusing extent gives EFBIG.
                             if (head.size() < 100) return std::nullopt;
                             return ReadExtent{100, true};
                         }),
              EFBIG);
}

}  // namespace
