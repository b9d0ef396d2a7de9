// Texts compared without letter case: ASCII letters for keywords and file texts,
// Windows-1252 letters for names.
#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>

#include "platform/TextCase.h"

using namespace vel;

// Folds only ASCII letters. An empty pattern matches even in empty text, and a pattern longer than
// the text never matches. Bytes above 0x7F must match exactly.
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
        // Attaches the case name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContainsNoCase(c.text, c.pattern), c.expected);
    }
}

TEST(TextCase, EqualsNoCase) {
    EXPECT_TRUE(EqualsNoCase("Green", "gREEN"));
    EXPECT_TRUE(EqualsNoCase("", ""));
    EXPECT_FALSE(EqualsNoCase("Green", "Gree"));
    // '[' and '{' differ by 0x20, just as 'A' and 'a' do. Folding by that bit alone would wrongly
    // match them, so only letters may fold.
    EXPECT_FALSE(EqualsNoCase("a[", "A{"));  // only letters fold
}

TEST(TextCase, StartsWithNoCase) {
    EXPECT_TRUE(StartsWithNoCase("csv:InFile:{a}", "CSV:INFILE:"));
    EXPECT_TRUE(StartsWithNoCase("abc", ""));
    // A prefix longer than the text fails; an empty prefix always matches.
    EXPECT_FALSE(StartsWithNoCase("csv", "csv:"));
    EXPECT_FALSE(StartsWithNoCase("\xC4x", "\xE4"));  // bytes above ASCII keep their case
}

TEST(TextCase, NamesFoldAccentedLettersToo) {
    EXPECT_TRUE(NamesEqualNoCase("Pilot Desktop", "PILOT DESKTOP"));
    EXPECT_TRUE(NamesEqualNoCase("\xC9t\xC9", "\xE9T\xE9"));  // ÉTÉ
    EXPECT_TRUE(NamesEqualNoCase("\x8A", "\x9A"));            // Š š
    // 0xD7 and 0xF7 sit 0x20 apart like the accented letter pairs around them, yet they must not
    // fold.
    EXPECT_FALSE(NamesEqualNoCase("\xD7", "\xF7"));           // × and ÷ are not letters
    EXPECT_FALSE(NamesEqualNoCase("Core", "Core2"));
}

TEST(TextCase, ProperCaseCapitalisesAfterExactlyItsSeparators) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Capitalises the first character and each character after a listed separator, and lowers
    // nothing. A digit at the start takes the capital, so "st" stays small. In a run of
    // separators, only the character after the last one changes.
    const Case cases[] = {
        {"words", "my list", "My List"},
        {"apostrophe is no separator", "o'neil", "O'neil"},
        {"capitals unchanged", "MY LIST", "MY LIST"},
        {"other letters keep their case", "mcDonald iPhone", "McDonald IPhone"},
        {"empty", "", ""},
        {"every separator", "a\nb c\"d$e(f*g+h-i.j/k:l<m=n@o[p\\q", "A\nB C\"D$E(F*G+H-I.J/K:L<M=N@O[P\\Q"},
        {"no others", "a,b;c_d)e]f>g#h'i\tj!k", "A,b;c_d)e]f>g#h'i\tj!k"},
        {"a digit takes the capital", "1st place", "1st Place"},
        {"separators in a row", "a  -(b", "A  -(B"},
        {"accented letters of the code page", "\xE9lan \x9A\xE0", "\xC9lan \x8A\xE0"},  // élan šà
    };
    for (const Case& c : cases) EXPECT_EQ(ProperCase(c.text), c.expected) << c.name;
}

TEST(TextCase, TextEqualsIgnoresCaseAsTheLanguageDoes) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        bool expected;
    };
    const Case cases[] = {
        {"ascii", "Make CSV File...", "make csv FILE...", true},
        {"accented", "\xC9t\xC9", "\xE9t\xE9", true},                              // ÉtÉ été
        {"high controls of the code page", "\x8A\x8C\x9F", "\x9A\x9C\xFF", true},  // ŠŒŸ šœÿ
        {"different letters", "abc", "abd", false},
        {"different lengths", "abc", "abcd", false},
        {"not letters", "\xD7", "\xF7", false},  // × ÷
        {"empty", "", "", true},
    };
    // A default-constructed locale copies the global one. It is replaced by C.UTF-8 when that
    // exists; the std::locale constructor throws runtime_error for an unknown name, and the test
    // is then skipped.
    std::locale utf8;
    try {
        utf8 = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    // The same expectation holds under all three locales, so the result must not depend on which
    // locale is passed.
    for (const Case& c : cases) {
        EXPECT_EQ(TextEquals(c.a, c.b, utf8), c.expected) << c.name << " in C.UTF-8";
        EXPECT_EQ(TextEquals(c.a, c.b, std::locale::classic()), c.expected) << c.name << " in C";
        EXPECT_EQ(TextEquals(c.a, c.b), c.expected) << c.name << " in the user's locale";
    }
}
