// A command text split into arguments: separators, quoted runs, and what a quote
// that never closes does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CommandLineArguments.h"

using namespace vel;

namespace {

// One row of the table: a label streamed out when the row fails, the command text, and the
// arguments SplitArguments must return, in order.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

TEST(CommandLineArguments, SplitsByTheArgumentRule) {
    const SplitCase cases[] = {
        {"empty", "", {}},
        {"only separators", " \t\r\n\x01", {}},
        {"single spaces", "-d a b", {"-d", "a", "b"}},
        {"runs of separators and control characters", "  a\t\x1f b \n", {"a", "b"}},
        {"quoted spaces belong to the argument", "\"/My Data/addr.pdb\" x", {"/My Data/addr.pdb", "x"}},
        {"quotes inside an argument", "csv:infile:{\"/My  Data/a.pdb\"}", {"csv:infile:{/My  Data/a.pdb}"}},
        {"unquoted value in braces is split",
         "csv:infile:{/My Data/a.pdb}",
         {"csv:infile:{/My", "Data/a.pdb}"}},
        {"empty quotes are an empty argument", "a \"\" b", {"a", "", "b"}},
        {"unclosed quote runs to the end", "a \"b c", {"a", "b c"}},
        {"quoted runs join", "\"a\"b\" c\"", {"ab c"}},
        {"8-bit characters are no separators", "caf\xe9 \xa0x", {"caf\xe9", "\xa0x"}},
    };
    // Each row is checked on its own, so a failing row names itself and the others still run; for
    // example the row "quoted runs join" expects the one argument ab c, because the two quoted
    // runs and the bare b between them form a single word.
    for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.text), c.expected) << c.name;
}

}  // namespace
