// velconv's manual page and bash completion: the page renders with man, names every
// command and option the program's help names, and both are installed by
// `cmake --install`.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "hotsync/HotSyncDataHint.h"
#include "support/TestEnvironment.h"
#include "velconv/cli/NamedCommands.h"

namespace {

const std::filesystem::path kSource = VELMORA_SOURCE_DIR;

struct Output {
    int status = -1;
    std::string text;
};

// Runs a command line of our own making (fixed paths, no outside input) and takes
// its standard output.
Output Capture(const std::string& command) {
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, n);
    int status = pclose(pipe);
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// The options and commands the help text names.
std::set<std::string> HelpWords() {
    std::set<std::string> words;
    const std::string help = vel::UsageText();
    const std::regex word(R"((--?[a-z][a-z-]*)|velconv ([a-z]+))");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), word); it != std::sregex_iterator(); ++it) {
        words.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
    return words;
}

TEST(ManPage, RendersWithManAndNamesEveryCommandAndOption) {
    const std::string page = (kSource / "docs" / "velconv.1").string();
    Output rendered = Capture("MANWIDTH=100 man -l '" + page + "' 2>/dev/null");
    ASSERT_EQ(rendered.status, 0) << rendered.text;
    Output warnings = Capture("MANWIDTH=100 man --warnings -l '" + page + "' 2>&1 >/dev/null");
    EXPECT_EQ(warnings.text, "") << "groff finds nothing to complain of";
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "EXIT STATUS"}) {
        EXPECT_NE(rendered.text.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
    }
    // man hyphenates at line ends and marks them with U+2010; a word is looked for in
    // the text without them.
    std::string text = std::regex_replace(rendered.text, std::regex("\xE2\x80\x90\n *"), "");
    for (const std::string& word : HelpWords()) {
        if (word == "COMMAND") continue;
        EXPECT_NE(text.find(word), std::string::npos) << word << " is in the help but not in the manual page";
    }
}

// The message of missing HotSync data tells what both manual pages give.
TEST(ManPage, BothPagesGiveTheStepsTheMissingHotSyncDataMessageGives) {
    for (const char* name : {"velconv.1", "ferrovo.1"}) {
        const std::string page = (kSource / "docs" / name).string();
        Output rendered = Capture("MANWIDTH=1000 man -l '" + page + "' 2>/dev/null");
        std::string text = std::regex_replace(rendered.text, std::regex("\xE2\x80\x90\n *"), "");
        text = std::regex_replace(text, std::regex("\\s+"), " ");
        EXPECT_NE(text.find(vel::kHotSyncDataSteps), std::string::npos) << name;
        EXPECT_NE(text.find("HOTSYNC DATA"), std::string::npos) << name;
    }
}

TEST(BashCompletion, OffersEveryCommandAndEachCommandsOptions) {
    const std::string script = ReadFile((kSource / "completion" / "velconv").string());
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(Capture("bash -n '" + (kSource / "completion" / "velconv").string() + "' 2>&1").status, 0);
    for (const char* command : {"export", "import", "info", "print", "open", "users"}) {
        const vel::NamedCommand* named = vel::FindNamedCommand(command);
        ASSERT_NE(named, nullptr) << command;
        EXPECT_NE(script.find(command), std::string::npos) << command;
        // The options of the command's own line of the completion.
        std::size_t at = script.find(std::string("        ") + command + ") options=\"");
        if (*named->options == '\0') continue;
        ASSERT_NE(at, std::string::npos) << command;
        std::string offered = script.substr(at, script.find("\" ;;", at) - at);
        std::istringstream options(named->options);
        for (std::string option; options >> option;) {
            EXPECT_NE(offered.find(option), std::string::npos) << command << " " << option;
        }
    }
}

TEST(Install, PutsTheProgramTheManualPageAndTheCompletionInPlace) {
    TempDir prefix;
    Output run = Capture("cmake --install '" + std::string(VELMORA_BINARY_DIR) + "' --prefix '" +
                         prefix.Path().string() + "' --component velconv 2>&1");
    ASSERT_EQ(run.status, 0) << run.text;
    for (const char* file :
         {"bin/velconv", "share/man/man1/velconv.1", "share/bash-completion/completions/velconv"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix.Path() / file)) << file;
    }
}

}  // namespace
