// Texts compared without letter case: ASCII letters for keywords and file texts,
// Windows-1252 letters for names.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextCase.h"

using namespace vel;

TEST(TextCase, ContainsNoCaseComparesAsciiLettersOnlyWithoutCase) {
    struct Case {
        const char* name;
        std::string text;
        std::string pattern;
        bool expected;
    };
    const Case cases[] = {
        {"same case", "12/25 NO DATE", "NO DATE", true},
        {"small letters", "no date", "NO DATE", true},
        {"mixed and surrounded", "  xNo DaTey ", "NO DATE", true},
        {"pattern longer than text", "no dat", "NO DATE", false},
        {"space matters", "nodate", "NO DATE", false},
        {"empty pattern occurs everywhere", "", "", true},
        {"empty text", "", "a", false},
        {"digits and marks exact", "command:tocsv", "COMMAND:TOCSV", true},
        {"bytes above ASCII keep their case", "\xC4", "\xE4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContainsNoCase(c.text, c.pattern), c.expected);
    }
}

TEST(TextCase, EqualsNoCase) {
    EXPECT_TRUE(EqualsNoCase("Green", "gREEN"));
    EXPECT_TRUE(EqualsNoCase("", ""));
    EXPECT_FALSE(EqualsNoCase("Green", "Gree"));
    EXPECT_FALSE(EqualsNoCase("a[", "A{"));  // only letters fold
}

TEST(TextCase, StartsWithNoCase) {
    EXPECT_TRUE(StartsWithNoCase("csv:InFile:{a}", "CSV:INFILE:"));
    EXPECT_TRUE(StartsWithNoCase("abc", ""));
    EXPECT_FALSE(StartsWithNoCase("csv", "csv:"));
    EXPECT_FALSE(StartsWithNoCase("\xC4x", "\xE4"));  // bytes above ASCII keep their case
}

TEST(TextCase, NamesFoldAccentedLettersToo) {
    EXPECT_TRUE(NamesEqualNoCase("Pilot Desktop", "PILOT DESKTOP"));
    EXPECT_TRUE(NamesEqualNoCase("\xC9t\xC9", "\xE9T\xE9"));  // ÉTÉ
    EXPECT_TRUE(NamesEqualNoCase("\x8A", "\x9A"));            // Š š
    EXPECT_FALSE(NamesEqualNoCase("\xD7", "\xF7"));           // × and ÷ are not letters
    EXPECT_FALSE(NamesEqualNoCase("Core", "Core2"));
}
