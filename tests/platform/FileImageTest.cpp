// A whole file read into memory in large pages: every byte of files of every size, of
// pipes (which have no size to go by) and the refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/FileImage.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// Bytes that differ from their neighbours, so that a misplaced piece shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) % 251);
    return bytes;
}

std::string Text(const FileImage& image) {
    auto bytes = image.Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(FileImage, EveryByteOfFilesSmallAndLarge) {
    TempDir dir;
    constexpr std::size_t kLargePage = 2 << 20;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{65537},
                             kLargePage - 1, kLargePage, kLargePage + 1, 5 * kLargePage + 3}) {
        SCOPED_TRACE(size);
        std::string bytes = Pattern(size);
        WriteFile(dir.File("f"), bytes);
        FileImage image;
        ASSERT_EQ(image.Read(dir.File("f")), 0);
        EXPECT_TRUE(Text(image) == bytes);
    }
}

TEST(FileImage, APipeIsReadToItsEnd) {
    // More than the first guess of a size without one, and past a large page, so the
    // memory grows twice on the way.
    for (std::size_t size : {std::size_t{100}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string bytes = Pattern(size);
        std::thread writer([&] {
            for (std::size_t at = 0; at < bytes.size();) {
                ssize_t n = ::write(ends[1], bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        FileImage image;
        EXPECT_EQ(image.Read("/dev/fd/" + std::to_string(ends[0])), 0);
        writer.join();
        ::close(ends[0]);
        EXPECT_TRUE(Text(image) == bytes);
    }
}

TEST(FileImage, FoldersAndMissingFilesAreRefused) {
    TempDir dir;
    FileImage image;
    EXPECT_EQ(image.Read(dir.Path().string()), EISDIR);
    EXPECT_EQ(image.Bytes().size(), 0u);
    EXPECT_EQ(image.Read(dir.File("absent")), ENOENT);
    EXPECT_EQ(image.Bytes().size(), 0u);
}

TEST(FileImage, AMovedImageKeepsItsBytesAndAReadReplacesThem) {
    TempDir dir;
    const std::string first = Pattern(3 << 20);
    WriteFile(dir.File("a"), first);
    WriteFile(dir.File("b"), "second");
    FileImage image;
    ASSERT_EQ(image.Read(dir.File("a")), 0);
    // The moved-from image is looked at on purpose: it must have handed its pages over,
    // not kept a second hold on them that would be given back twice.
    FileImage moved(static_cast<FileImage&&>(image));
    EXPECT_TRUE(Text(moved) == first);
    EXPECT_EQ(image.Bytes().size(), 0u);
    ASSERT_EQ(moved.Read(dir.File("b")), 0);
    EXPECT_EQ(Text(moved), "second");
}

}  // namespace
