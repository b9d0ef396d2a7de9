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

}  // namespace
