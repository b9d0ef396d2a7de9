/*
 * Checks that file names, UTF-8 text and database text are separate types that change into one
 * another only through named conversions. Converting to database text replaces each character the
 * code page lacks with '?' and records that character.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/TextKinds.h"

namespace vel {
namespace {

// These implicit conversions are rejected at compile time. Explicit construction such as
// FileName("...") stays allowed.
static_assert(!std::is_convertible_v<FileName, DatabaseText>, "a file name is no database text");
static_assert(!std::is_convertible_v<Utf8, DatabaseText>, "UTF-8 is no database text");
static_assert(!std::is_convertible_v<std::string, FileName>, "bytes become a name only on purpose");

TEST(TextKindsTest, DatabaseTextAndUtf8ConvertBothWays) {
    std::vector<char32_t> lacking;
    DatabaseText text = ToDatabaseText(Utf8("M\xC3\xBCller \xE2\x82\xAC"), lacking);
    EXPECT_EQ(text.bytes(), "M\xFCller \x80");
    EXPECT_TRUE(lacking.empty());
    EXPECT_EQ(ToUtf8(text).bytes(), "M\xC3\xBCller \xE2\x82\xAC");
}

TEST(TextKindsTest, CharactersTheCodePageLacksAreNamed) {
    std::vector<char32_t> lacking;
    DatabaseText text = ToDatabaseText(FileName("\xE6\x97\xA5x"), lacking);
    EXPECT_EQ(text.bytes(), "?x");
    ASSERT_EQ(lacking.size(), 1u);
    EXPECT_EQ(lacking[0], U'\u65E5');
}

TEST(TextKindsTest, NamesThatAreNoUtf8AreShownAsWindows1252) {
    EXPECT_EQ(ToUtf8(FileName("caf\xE9")).bytes(), "caf\xC3\xA9");
    // A name that is already valid UTF-8 passes through unchanged; only bytes that are not valid
    // UTF-8 are read as Windows-1252.
    EXPECT_EQ(ToUtf8(FileName("caf\xC3\xA9")).bytes(), "caf\xC3\xA9");
    std::vector<char32_t> lacking;
    EXPECT_EQ(ToDatabaseText(FileName("caf\xE9"), lacking).bytes(), "caf\xE9");
}

}  // namespace
}  // namespace vel
