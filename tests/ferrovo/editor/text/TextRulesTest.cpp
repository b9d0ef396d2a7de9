/*
 * Checks the editor's plain text helpers: word case, whole-text case changes, trimming every line,
 * sorting lines, splitting and joining a block, and expanding escapes in replacement text. Each
 * test compares literal output with literal input, so no editor state is involved. Only the locale
 * test changes process-wide state, and it puts the default locale back before it compares.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "ferrovo/editor/text/CaseChange.h"
#include "ferrovo/editor/text/LineRules.h"
#include "ferrovo/editor/text/ReplacementText.h"

namespace {

TEST(WordCase, CapitalAfterEachDelimiterOtherLettersUnchanged) {
    // Letters already in capitals keep their case ("wORLD" becomes "WORLD"). A letter after "(" is
    // raised, but not one after an apostrophe or a comma, so "it's" keeps its small s and "a,b"
    // becomes "A,b".
    EXPECT_EQ(vel::ToWordCase("hello wORLD(x)y it's a,b"), "Hello WORLD(X)y It's A,b");
}

TEST(WordCase, TheSixteenDelimitersAndNoOthers) {
    // The size check and the sixteen-delimiter string below must change together. The string
    // covers newline, space, quote, dollar, parentheses, star, plus, minus, dot, slash, colon,
    // less-than, equals, at, bracket and backslash.
    EXPECT_EQ(vel::WordStartDelimiters.size(), 16);
    // Each delimiter is followed by a letter that must become a capital.
    EXPECT_EQ(vel::ToWordCase("a\na a\"a$a(a*a+a-a.a/a:a<a=a@a[a\\a"),
              "A\nA A\"A$A(A*A+A-A.A/A:A<A=A@A[A\\A");
    // None of these starts a word.
    EXPECT_EQ(vel::ToWordCase("a\ta\ra'a)a,a;a!a?a]a>a_a"), "A\ta\ra'a)a,a;a!a?a]a>a_a");
}

TEST(WordCase, UpperAndLowerOfTheWholeText) {
    // The accented letter shows that Upper reaches beyond ASCII: the small e with acute becomes
    // its capital.
    EXPECT_EQ(vel::ChangeCase("Mixed Case\n\u00e9t\u00e9", vel::CaseKind::Upper),
              "MIXED CASE\n\u00c9T\u00c9");
    EXPECT_EQ(vel::ChangeCase("Mixed CASE", vel::CaseKind::Lower), "mixed case");
    // Empty text gives empty text.
    EXPECT_EQ(vel::ChangeCase("", vel::CaseKind::Word), "");
}

TEST(TrimLines, RemovesControlsAndSpacesAtBothEndsOfEveryLine) {
    // Traced line by line: "  a b \t" gives "a b", "\tc\x01" gives "c" because \x01 is a control
    // below 32, and "   " gives an empty line. Five lines go in and five come out.
    EXPECT_EQ(vel::TrimLines("  a b \t\n\tc\x01\n\n   \nd"), "a b\nc\n\n\nd");
    // A final line break stays; trimming never removes lines.
    EXPECT_EQ(vel::TrimLines("x  \n"), "x\n");
    // A no-break space is above code 32 and stays.
    EXPECT_EQ(vel::TrimLines("\u00a0x\u00a0 "), "\u00a0x\u00a0");
}

// "A" and "a" compare equal without case, so they come out in the reverse of their input order:
// {"b","A","a"} gives {"a","A","b"}.
TEST(SortLines, CaseInsensitiveWithEqualLinesReversed) {
    struct Case {
        QStringList in;
        QStringList out;
    } cases[] = {
        {{"b", "A", "a"}, {"a", "A", "b"}},
        {{"abc", "x", "ABC", "Abc"}, {"Abc", "ABC", "abc", "x"}},
        {{"pear", "Apple", "banana"}, {"Apple", "banana", "pear"}},
        {{}, {}},
    };
    // The joined input names the failing case.
    for (const Case& c : cases) EXPECT_EQ(vel::SortLines(c.in), c.out) << c.in.join(',').toStdString();
}

TEST(SortLines, FollowsTheUsersLocale) {
    // The default locale is saved so that later tests run with it again.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Under US English, "Ete" sorts before the accented word, and both sort between "b" and "f".
    QStringList sorted = vel::SortLines({"f", QString::fromUtf8("\u00e9t\u00e9"), "Ete", "b", "A", "a"});
    QLocale::setDefault(before);
    // The compare comes after the default is restored, so a failure cannot leave the locale
    // changed.
    EXPECT_EQ(sorted, QStringList({"a", "A", "b", "Ete", QString::fromUtf8("\u00e9t\u00e9"), "f"}));
}

TEST(SortLines, BlocksSplitWithoutALineAfterTheFinalBreak) {
    // A trailing break adds no empty last element, so both texts split alike. The flag passed to
    // JoinBlock is what puts the final break back.
    EXPECT_EQ(vel::SplitBlock("b\nA\n"), QStringList({"b", "A"}));
    EXPECT_EQ(vel::SplitBlock("b\nA"), QStringList({"b", "A"}));
    EXPECT_EQ(vel::JoinBlock({"a", "b"}, true), "a\nb\n");
    EXPECT_EQ(vel::JoinBlock({"a", "b"}, false), "a\nb");
}

// The doubled backslash is consumed first: typed \\n gives a backslash followed by n, not a line
// break. An unknown escape such as \x and a lone final backslash stay as typed.
TEST(ReplacementText, TabLineBreakAndBackslashEscapes) {
    struct Case {
        const char* typed;
        const char* expanded;
    } cases[] = {
        {"a\\tb", "a\tb"},          {"a\\nb", "a\nb"},
        {"c:\\\\temp", "c:\\temp"}, {"\\\\n", "\\n"},  // an escaped backslash before an n
        {"\\x\\", "\\x\\"},                            // other backslashes stay
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(vel::ExpandReplacement(c.typed), c.expanded) << c.typed;
}

}  // namespace
