/*
 * Checks how the editor reads and writes files. Bytes are decoded as Windows-1252, and CR LF, LF
 * or CR each become one line break. Text is encoded back with CR LF, and every byte except CR and
 * LF survives a round trip. Encoding reports the line and character that cannot be encoded, and a
 * failure to load comes back as a value holding the system's error text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ferrovo/editor/text/EditorFile.h"
#include "support/TestEnvironment.h"

namespace {

TEST(EditorFile, LoadsWindows1252WithAnyLineEnds) {
    TempDir dir;
    WriteFile(dir.File("a.txt"), "caf\xe9 \x80\r\nunix\nold mac\rend");
    vel::LoadedText loaded = vel::LoadEditorFile(dir.File("a.txt"));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.text, QString::fromUtf8("caf\u00e9 \u20ac\nunix\nold mac\nend"));
}

TEST(EditorFile, EveryByteComesBackAsItWas) {
    std::string all;
    // CR and LF are left out because they come back as CR LF, not as they were.
    for (int byte = 0; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n') all += static_cast<char>(byte);
    vel::EncodedText encoded = vel::EncodeEditorText(vel::DecodeEditorText(all));
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.bytes, all);
}

TEST(EditorFile, LineBreaksAreWrittenAsCrLf) {
    vel::EncodedText encoded = vel::EncodeEditorText("a\n\nb\n");
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.bytes, "a\r\n\r\nb\r\n");
}

TEST(EditorFile, ACharacterOutsideTheCodePageNamesItsLine) {
    // Lines count from 1: the first character outside the code page is on the third line, and the
    // fourth line's is never reported, so only the first failure is named.
    vel::EncodedText encoded = vel::EncodeEditorText(QString::fromUtf8("one?\ntwo\nthree \u2260 x\n\u4e00"));
    EXPECT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.badLine, 3);
    EXPECT_EQ(encoded.badCharacter, QString::fromUtf8("\u2260"));

    vel::EncodedText emoji = vel::EncodeEditorText(QString::fromUtf8("a\n\U0001F600"));
    EXPECT_EQ(emoji.badLine, 2);
    EXPECT_EQ(emoji.badCharacter.size(), 2);
}

TEST(EditorFile, AMissingFileOrAFolderIsNotLoaded) {
    TempDir dir;
    EXPECT_FALSE(vel::LoadEditorFile(dir.File("missing.txt")).ok());
    EXPECT_FALSE(vel::LoadEditorFile(dir.Path().string()).ok());
}

// Whatever stops the reading is a value with the system's reason, never an exception.
TEST(EditorFile, EveryFailureToReadNamesItsReason) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("folder.txt"));
    // A link to a folder fails with the same reason as the folder, so the link is followed.
    std::filesystem::create_symlink(dir.File("folder.txt"), dir.File("link.txt"));
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {dir.File("missing.txt"), "No such file or directory"},
        {dir.File("folder.txt"), "Is a directory"},
        {dir.File("link.txt"), "Is a directory"},
        {"/proc/self/mem", "Input/output error"},
    };
    // The error holds the system's message text and is compared word for word, including for
    // /proc/self/mem, which cannot be read from its start.
    for (const auto& c : cases) EXPECT_EQ(vel::LoadEditorFile(c.file).error, c.error) << c.file;
}

}  // namespace
