// UTF-8 beside the programs' Windows-1252 text.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Utf8Text.h"

namespace {

TEST(Utf8Text, EveryWindows1252ByteRoundTrips) {
    std::string all;
    // Covers bytes 1 through 255, including 0x80 to 0x9F. Every one must survive the trip to UTF-8
    // and back unchanged.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = vel::Windows1252ToUtf8(all);
    EXPECT_NE(utf8.find("\xE2\x82\xAC"), std::string::npos) << "0x80 is the euro sign";
    std::string back;
    vel::Utf8Problem problem;
    ASSERT_TRUE(vel::Utf8ToWindows1252(utf8, back, problem));
    EXPECT_EQ(back, all);
}

TEST(Utf8Text, TellsWhereTheFirstProblemLies) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line, column;
        char32_t character;
        bool malformed;
    };
    const Case cases[] = {
        {"outside the code page", "ab\ncd\xE4\xB8\xAD", 2, 3, 0x4E2D, false},
        {"after CR LF and a lone CR", "a\r\nb\rc\xC5\x81", 3, 2, 0x141, false},
        {"a stray continuation byte", "ab\x80", 1, 3, 0, true},
        {"a cut sequence at the end", "\xC3", 1, 1, 0, true},
        {"an overlong form", "\xC0\xAF", 1, 1, 0, true},
        {"an encoded surrogate", "x\xED\xA0\x80", 1, 2, 0, true},
    };
    for (const Case& c : cases) {
        std::string out;
        vel::Utf8Problem problem;
        EXPECT_FALSE(vel::Utf8ToWindows1252(c.text, out, problem)) << c.name;
        EXPECT_EQ(problem.line, c.line) << c.name;
        EXPECT_EQ(problem.column, c.column) << c.name;
        EXPECT_EQ(problem.character, c.character) << c.name;
        EXPECT_EQ(problem.malformed, c.malformed) << c.name;
    }
    EXPECT_EQ(vel::CodePointName(0x4E2D), "U+4E2D");
    EXPECT_EQ(vel::CodePointName(0x1F600), "U+1F600");
}

}  // namespace

namespace {

TEST(Utf8Text, NamesBecomeWindows1252WithWhatTheCodePageLacksMarked) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string windows1252;
        std::vector<char32_t> lacking;
    };
    // Each character the code page lacks becomes one '?' and is recorded in order; a character
    // beyond the basic plane also gives a single '?'. Input that is not valid UTF-8 is kept as
    // Windows-1252 bytes.
    const Case cases[] = {
        {"ASCII stays", "my list", "my list", {}},
        {"u umlaut", "m\xC3\xBCller liste", "m\xFCller liste", {}},
        {"the euro sign is 0x80", "\xE2\x82\xACuro", "\x80uro", {}},
        {"characters of another script", "\xE6\x97\xA5\xE6\x9C\xAC list", "?? list", {0x65E5, 0x672C}},
        {"beyond the basic plane", "a\xF0\x9F\x98\x80", "a?", {0x1F600}},
        {"a name that is no UTF-8 is Windows-1252 already", "m\xFCller", "m\xFCller", {}},
        {"empty", "", "", {}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> lacking;
        EXPECT_EQ(vel::NameToWindows1252(c.utf8, lacking), c.windows1252) << c.name;
        EXPECT_EQ(lacking, c.lacking) << c.name;
    }
}

}  // namespace
