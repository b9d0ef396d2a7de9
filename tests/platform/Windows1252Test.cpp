/*
 * Checks single code points mapped to Windows-1252 bytes, with '?' for any point outside the code
 * page. UTF-16LE bytes convert the same way; a surrogate pair, a lone low surrogate and an odd
 * trailing byte each give one '?'.
 */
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
    // The explicit length keeps the embedded zero bytes that a plain C string would cut off.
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
