// makedoc over the real txt2pdbdoc: both directions with their line ends, names with
// spaces, and honest exit statuses.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestEnvironment.h"
#include "tools/makedoc/MakedocProgram.h"

using namespace makedoc;

namespace {

TEST(MakedocLineEnds, EveryLineEndBecomesOneKind) {
    struct Case {
        const char* name;
        std::string text;
        std::string crlf;
        std::string lf;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", "a\r\nb\r\n", "a\nb\n"},
        {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
        {"mixed, last line open", "a\r\nb\nc", "a\r\nb\r\nc", "a\nb\nc"},
        {"a lone CR is no line end", "a\rb", "a\rb", "a\rb"},
        {"empty lines kept", "\n\r\n", "\r\n\r\n", "\n\n"},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithCrLf(c.text), c.crlf) << c.name;
        EXPECT_EQ(WithLf(c.text), c.lf) << c.name;
    }
}

TEST(MakedocProgram, TextToDocAndBack) {
    TempDir dir;
    const std::string text = dir.File("my notes.txt"), doc = dir.File("my notes.pdb"), back = dir.File("back.txt");
    WriteFile(text, "caf\xe9 au lait\r\nsecond line\r\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunMakedoc({text, doc, "A title of more than thirty-one characters"}, out, err), kConverted) << err.str();
    std::string made = ReadFile(doc);
    ASSERT_GE(made.size(), 78u);
    EXPECT_EQ(made.substr(0, 32), std::string("A title of more than thirty-one") + '\0') << "31 characters kept";
    EXPECT_EQ(made.substr(60, 8), "TEXtREAd");
    ASSERT_EQ(RunMakedoc({"-d", doc, back}, out, err), kConverted) << err.str();
    EXPECT_EQ(ReadFile(back), "caf\xe9 au lait\r\nsecond line\r\n");
    EXPECT_TRUE(err.str().empty());
}

TEST(MakedocProgram, FailuresAreToldByTheExitStatus) {
    TempDir dir;
    WriteFile(dir.File("old.txt"), "keep me");
    WriteFile(dir.File("memo.txt"), "x\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunMakedoc({"-d", dir.File("missing.pdb"), dir.File("old.txt")}, out, err), kFailed);
    EXPECT_EQ(ReadFile(dir.File("old.txt")), "keep me") << "a failed conversion leaves the target as it was";
    EXPECT_EQ(RunMakedoc({"-d", dir.File("memo.txt"), dir.File("old.txt")}, out, err), kFailed) << "no doc file";
    EXPECT_EQ(RunMakedoc({dir.File("missing.txt"), dir.File("x.pdb"), "T"}, out, err), kFailed);
    EXPECT_EQ(RunMakedoc({dir.File("memo.txt"), dir.File("x.pdb"), "T"}, out, err, dir.File("no-txt2pdbdoc")), kFailed);
    EXPECT_NE(err.str().find("makedoc: "), std::string::npos);
    EXPECT_EQ(RunMakedoc({"-d", dir.File("a.pdb")}, out, err), kUsageError);
    EXPECT_EQ(RunMakedoc({}, out, err), kUsageError);
    EXPECT_EQ(out.str(), "") << "only help and version go to standard output";
}

// Asked for, help and version are the result: standard output and success; any other
// use of them is wrong usage, told on standard error.
TEST(MakedocProgram, HelpAndVersionGoToStandardOutputAndSucceed) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // what standard output starts with
        bool errEmpty;
    };
    const Case cases[] = {
        {{"--help"}, kConverted, "usage: makedoc -d DOC.pdb OUT.txt\n", true},
        {{"-h"}, kConverted, "usage: makedoc -d DOC.pdb OUT.txt\n", true},
        {{"--version"}, kConverted, "makedoc 1.", true},
        {{"--help", "x"}, kUsageError, "", false},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunMakedoc(c.args, out, err), c.status) << c.args[0];
        EXPECT_EQ(out.str().rfind(c.out, 0), 0u) << out.str();
        EXPECT_EQ(err.str().empty(), c.errEmpty) << err.str();
    }
}

}  // namespace
