// The named trimming rules: each drops its own characters at the ends, nothing inside.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextTrim.h"

using namespace vel;

namespace {

TEST(TextTrim, EachRuleDropsItsOwnCharactersAtTheEnds) {
    const std::string text = std::string("\t\r \x01 a b\t\r \x1f");
    EXPECT_EQ(Trim(text, kSpaces), std::string("\t\r \x01 a b\t\r \x1f"));
    EXPECT_EQ(Trim(" a b  ", kSpaces), "a b");
    EXPECT_EQ(Trim("\t a\tb \t", kSpacesAndTabs), "a\tb");
    EXPECT_EQ(Trim(" \ta b\t\r", kLineSpace), "a b");
    EXPECT_EQ(Trim(text, kBlanksAndControls), "a b");
    EXPECT_EQ(Trim(std::string("\0x\0", 3), kBlanksAndControls), "x");
    EXPECT_EQ(TrimStart(" \ta\t ", kLineSpace), "a\t ");
    EXPECT_EQ(TrimEnd(" \ta\t\r", kLineSpace), " \ta");
    for (std::string_view rule : {kSpaces, kSpacesAndTabs, kLineSpace, kBlanksAndControls}) {
        EXPECT_EQ(Trim("", rule), "");
        EXPECT_EQ(Trim("   ", rule), "");
    }
    EXPECT_EQ(Trim("\x80\xe9", kBlanksAndControls), "\x80\xe9") << "bytes beyond ASCII are text";
}

// The editor trims its UTF-16 lines by the same rules: a unit beyond ASCII is text even
// when its low byte is a blank or a control (U+0120, U+2009), and ends stay whole.
TEST(TextTrim, Utf16TextFollowsTheSameRules) {
    EXPECT_EQ(Trim(std::u16string_view(u"\t \x01\u00e9 a\u2009\x1f \r"), kBlanksAndControls),
              u"\u00e9 a\u2009");
    EXPECT_EQ(Trim(std::u16string_view(u"\u0120x\u0109"), kBlanksAndControls), u"\u0120x\u0109");
    EXPECT_EQ(TrimStart(std::u16string_view(u" \tx "), kSpaces), u"\tx ");
    EXPECT_EQ(TrimEnd(std::u16string_view(u" x\t\r"), kLineSpace), u" x");
    EXPECT_EQ(Trim(std::u16string_view(u"\x01\x02"), kBlanksAndControls), u"");
}

}  // namespace
