/*
 * Table-driven checks of two text helpers, each case named by SCOPED_TRACE so a failure shows
 * which one broke. TokenOf returns the k-th token of a text split on runs of a separator, or no
 * value when there is no such token. LeadingNumber reads optional white space, a sign and digits,
 * and clamps the result to the 32-bit range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/TextRules.h"

using namespace vel;

TEST(TextRules, TokenOfSplitsOnRunsOfTheSeparator) {
    struct Case {
        const char* name;
        std::string text;
        char separator;
        int k;
        std::optional<std::string> expected;
    };
    // Runs of separators count as one split, so in "12//25///1997" index 2 is still "1997".
    // Separators at either end add no empty token, which is why "12/25//" has only two tokens and
    // index 2 finds nothing.
    const Case cases[] = {
        {"first", "12/25/1997", '/', 0, "12"},
        {"last", "12/25/1997", '/', 2, "1997"},
        {"past the last", "12/25/1997", '/', 3, std::nullopt},
        {"runs count once", "12//25///1997", '/', 2, "1997"},
        {"leading separators skipped", "//12/25", '/', 0, "12"},
        {"trailing separators make no token", "12/25//", '/', 2, std::nullopt},
        {"other characters stay in the token", " 2:51 PM", ':', 1, "51 PM"},
        {"no separator at all", "abc", '/', 0, "abc"},
        {"empty text", "", '/', 0, std::nullopt},
        {"only separators", "///", '/', 0, std::nullopt},
        {"negative index", "a/b", '/', -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments go text, index, separator, which is not the order of the fields in Case.
        auto token = TokenOf(c.text, c.k, c.separator);
        // Presence is asserted before the value, so a missing token never reaches the dereference
        // of an empty optional below.
        ASSERT_EQ(token.has_value(), c.expected.has_value());
        if (token) {
            EXPECT_EQ(std::string(*token), *c.expected);
        }
    }
}

TEST(TextRules, LeadingNumberReadsSignAndDigitsAndClampsToInt32) {
    struct Case {
        const char* name;
        std::string text;
        std::int32_t expected;
    };
    // -2147483647 - 1 spells the smallest int32, because the literal 2147483648 does not fit an
    // int. Numbers of any length past either end clamp to that end rather than wrap.
    const Case cases[] = {
        {"plain", "42", 42},
        {"white space and tail", " \t-17abc", -17},
        {"plus sign", "+8", 8},
        {"leading zeros", "007", 7},
        {"stops at a point", "12.5", 12},
        {"no digits", "abc", 0},
        {"empty", "", 0},
        {"sign alone", "-", 0},
        {"space after sign", "- 5", 0},
        {"largest", "2147483647", 2147483647},
        {"one past largest", "2147483648", 2147483647},
        {"smallest", "-2147483648", -2147483647 - 1},
        {"one below smallest", "-2147483649", -2147483647 - 1},
        {"far too many digits", "99999999999999999999999", 2147483647},
        {"far too many negative digits", "-99999999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeadingNumber(c.text), c.expected);
    }
}
