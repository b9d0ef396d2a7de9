#include <gtest/gtest.h>

#include "platform/Windows1252.h"

using namespace vel;

TEST(Windows1252, CodePointsOfTheCodePage) {
    EXPECT_EQ(ToWindows1252(U'A'), 'A');
    EXPECT_EQ(ToWindows1252(U'\u00e9'), '\xE9');
    EXPECT_EQ(ToWindows1252(U'\u20ac'), '\x80');
    EXPECT_EQ(ToWindows1252(U'\u0178'), '\x9F');
    EXPECT_EQ(ToWindows1252(U'\u4e2d'), '?');
}

TEST(Windows1252, Utf16LeOddShapes) {
    EXPECT_EQ(Utf16LeToWindows1252(std::string("A\0\x3D\xD8\x00\xDE"
                                               "B\0",
                                               8)),
              "A?B")
        << "a surrogate pair is one '?'";
    EXPECT_EQ(Utf16LeToWindows1252(std::string("\x00\xDC"
                                               "C\0",
                                               4)),
              "?C")
        << "a lone low surrogate";
    EXPECT_EQ(Utf16LeToWindows1252(std::string("D\0E", 3)), "D?") << "an odd last byte";
}

TEST(Windows1252, CaseFoldingCoversAccentedLetters) {
    EXPECT_TRUE(EqualNoCase("Pilot Desktop", "PILOT DESKTOP"));
    EXPECT_TRUE(EqualNoCase("\xC9t\xC9", "\xE9T\xE9"));  // ÉTÉ
    EXPECT_TRUE(EqualNoCase("\x8A", "\x9A"));            // Š š
    EXPECT_FALSE(EqualNoCase("\xD7", "\xF7"));           // × and ÷ are not letters
    EXPECT_FALSE(EqualNoCase("Core", "Core2"));
}
