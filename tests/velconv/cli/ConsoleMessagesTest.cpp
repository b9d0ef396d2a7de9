// What velconv tells on the console when something is in the way: each command's own
// help, a password not given, a file that is no Velmora database or not there, a
// missing printer, and a display named but gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/CsvImport.h"
#include "engine/MasterRecord.h"
#include "support/FakeEngineUi.h"
#include "velconv/cli/NamedCommands.h"
#include "velconv/support/ChildProcess.h"

namespace {

// Gives a database a password by rewriting its definition record in place.
void Protect(const std::string& file, const std::string& password) {
    // Works on the whole file as bytes, so the record can be parsed and then put back at the same
    // place.
    std::string bytes = ReadFile(file);
    // The cast through unsigned char keeps bytes of 0x80 and above from sign-extending before they
    // are shifted.
    auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    // Bytes 78 to 81 are read as a big-endian 32-bit offset, and the definition record is parsed
    // from that point of the file.
    std::size_t offset = at(78) << 24 | at(79) << 16 | at(80) << 8 | at(81);
    vel::MasterRecord master = vel::ParseMasterRecord(vel::ViewOf(std::string_view(bytes).substr(offset)));
    vel::SetText(master.password, password);
    vel::Bytes record = vel::SerializeMasterRecord(master);
    // The serialized record overwrites exactly as many bytes as it holds at the offset, so
    // everything after it stays where it was.
    bytes.replace(offset, record.size(), std::string(record.begin(), record.end()));
    WriteFile(file, bytes);
}

class ConsoleMessages : public testing::Test {
protected:
    void SetUp() override {
        // Each test starts from a fresh two-record CSV file and the database built from it in the
        // temporary folder.
        WriteFile(File("people.csv"), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
        FakeEngineUi ui;
        vel::Engine engine(ui, ui);
        // The later tests need people.pdb, so the fixture stops here unless the import returns 1.
        ASSERT_EQ(vel::ImportFromCsv(engine, File("people.csv"), File("people.pdb"), ""), 1);
    }
    std::string File(const std::string& name) const { return work.File(name); }
    // Runs velconv with the temporary folder as its working directory, so relative names such as
    // "people.pdb" name files in it; the environment entries go only to that run.
    ProgramRun Run(const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {}) const {
        return RunVelconv(args, work.Path(), environment);
    }

    TempDir work;
};

TEST_F(ConsoleMessages, EachCommandHasItsOwnHelp) {
    for (const char* name : {"export", "import", "info", "print", "users"}) {
        SCOPED_TRACE(name);
        const vel::NamedCommand* command = vel::FindNamedCommand(name);
        ASSERT_NE(command, nullptr);
        // Comparing against the general help below shows that "--help" after a command name gives
        // that command's own text, with status 0 and nothing on stderr.
        ProgramRun run = Run({name, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // rfind with position 0 is a starts-with test: the help must open with "Usage: velconv
        // NAME".
        EXPECT_EQ(run.out.rfind(std::string("Usage: velconv ") + name, 0), 0u) << run.out;
        EXPECT_EQ(run.out.find("Commands:"), std::string::npos) << "not the general help";
        for (const char* option :
             {"--quotes", "--name", "--pdf", "--install", "--password-file", "--encoding"}) {
            // The option list is padded with spaces on both ends, so only a whole option is found.
            // For example, with " --quotes --name ", " --name " matches but " --pdf " does not,
            // and that help must then not show "  --pdf".
            const std::string taken = std::string(" ") + command->options + " ";
            const bool takes = taken.find(std::string(" ") + option + " ") != std::string::npos;
            EXPECT_EQ(run.out.find(std::string("  ") + option) != std::string::npos, takes) << option;
        }
    }
    ProgramRun general = Run({"--help"});
    EXPECT_EQ(general.status, 0);
    EXPECT_NE(general.out.find("Commands:"), std::string::npos);
}

TEST_F(ConsoleMessages, APasswordNotGivenIsToldOnceAsACancel) {
    // The database gets the password Secret7, and the file "wrong" holds secret7, which differs
    // from it only in case.
    Protect(File("people.pdb"), "Secret7");
    WriteFile(File("wrong"), "secret7\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"a wrong password file",
         {"export", "people.pdb", "out.csv", "--password-file", "wrong"},
         "Converting to .CSV...\nvelconv: the password in wrong is not the password of people.pdb\n"},
        {"no password and no terminal",
         {"export", "people.pdb", "out.csv"},
         "Converting to .CSV...\nvelconv: people.pdb has a password; give it with --password-file FILE\n"},
        {"many files at once",
         {"export", "--output-dir", "out", "people.pdb"},
         "velconv: people.pdb: people.pdb has a password; give it with --password-file FILE\n"},
        {"printing with a wrong password file",
         {"print", "people.pdb", "--pdf", "out.pdf", "--password-file", "wrong"},
         "velconv: the password in wrong is not the password of people.pdb\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Run(c.args);
        // Every way of not giving the right password ends with the usage status 2, whether it is a
        // bad file, no file without a terminal, a batch run or a printout.
        EXPECT_EQ(run.status, 2) << c.name;
        // Qt may say something of its own first when the printout starts it.
        EXPECT_TRUE(run.err.ends_with(c.err)) << c.name << ": " << run.err;
        // The refusal must be told once as what it is, with none of the generic failure or cancel
        // words beside it.
        for (const char* contradiction : {"Incorrect", "ERROR", "Cancelled"})
            EXPECT_EQ(run.err.find(contradiction), std::string::npos) << c.name << ": " << run.err;
        // No case may leave an output file behind.
        EXPECT_FALSE(std::filesystem::exists(File("out.csv"))) << c.name;
    }
}

TEST_F(ConsoleMessages, AFileThatCannotServeSaysWhy) {
    std::string doc = ReadFile(File("people.pdb"));
    // Overwriting eight bytes at offset 60 with this tag gives a copy that velconv takes for a doc
    // file, as the first case expects.
    doc.replace(60, 8, "TEXtREAd");
    WriteFile(File("memo.pdb"), doc);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        // notSaid is a string that must not appear; "never said" fills it where a case has nothing
        // to rule out.
        std::string said;  // a line of the error stream
        std::string notSaid;
    };
    const Case cases[] = {
        {"info on a doc file",
         {"info", "memo.pdb"},
         1,
         "velconv: ERROR!: memo.pdb is a doc file, not a Velmora database.\n",
         "Reading header"},
        {"a missing database to show",
         {"missing.pdb"},
         2,
         "velconv: missing.pdb: No such file or directory\n",
         "never said"},
        {"a missing password file",
         {"export", "people.pdb", "-", "--password-file", "absent"},
         2,
         "velconv: cannot read the password file absent: No such file or directory\n",
         "never said"},
        {"no printer",
         {"print", "people.pdb"},
         1,
         "velconv: ERROR: There is no printer to print on; use --pdf OUT.pdf to print into a PDF file.\n",
         "QPainter"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.err.find(c.notSaid), std::string::npos) << c.name << ": " << run.err;
    }
    // Run again and compared as a whole, the doc-file refusal must be the only line, with no
    // progress text before it.
    EXPECT_EQ(Run({"info", "memo.pdb"}).err,
              "velconv: ERROR!: memo.pdb is a doc file, not a Velmora database.\n")
        << "that line alone";
}

// An X display number that nothing listens on, as the socket folder and the abstract
// sockets show.
std::string UnusedDisplay() {
    // /proc/net/unix lists the paths of the Unix sockets, abstract ones included, one per line.
    std::ifstream sockets("/proc/net/unix");
    std::string listed((std::istreambuf_iterator<char>(sockets)), std::istreambuf_iterator<char>());
    // Counts up from 97 until a number has neither a socket file nor a listed socket. Matching
    // with the newline keeps "/tmp/.X11-unix/X97" from matching a listed "...X970".
    for (int n = 97;; ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!std::filesystem::exists(socket) && listed.find(socket + "\n") == std::string::npos)
            return ":" + std::to_string(n);
    }
}

TEST_F(ConsoleMessages, ADisplayThatIsGoneLeavesTheConsoleToWork) {
    // The platform the tests give Qt would need no display at all.
    const std::vector<std::string> gone = {"DISPLAY=" + UnusedDisplay(), "QT_QPA_PLATFORM="};
    ProgramRun info = Run({"info", "people.pdb"}, gone);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.rfind("Name: Default\n", 0), 0u);
    // users has no users to list here and says so on the console with status 1 rather than needing
    // a window.
    EXPECT_EQ(Run({"users"}, gone).status, 1) << "no users here, told on the console";
    EXPECT_EQ(Run({"export", "people.pdb", "-"}, gone).out, "Name,Age\r\nAnn,5\r\nBob,7\r\n");
    // A database named with no command is shown as tab-separated text on standard output.
    EXPECT_EQ(Run({"people.pdb"}, gone).out, "Name\tAge\nAnn\t5\nBob\t7\n");
    ProgramRun printed = Run({"print", "people.pdb", "--pdf", "people.pdf"}, gone);
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(ReadFile(File("people.pdf")).substr(0, 5), "%PDF-");

    // The companion program sits two folders above velconv's own folder, under lib/velmora.
    const std::string companion =
        (std::filesystem::path(VelconvPath()).parent_path().parent_path() / "lib/velmora/velconv-qt")
            .string();
    for (const std::string& program : {VelconvPath(), companion}) {
        // Run with no arguments, each program would open its windows, and instead it must fail
        // with the usage status and one explaining line.
        ProgramRun windows = RunProgramAt(program, {}, work.Path(), gone);
        EXPECT_EQ(windows.status, 2) << program;
        // substr(8) drops "DISPLAY=", leaving the display name, such as ":97", as it is quoted.
        EXPECT_EQ(windows.err,
                  "velconv: cannot open the display \"" + gone[0].substr(8) +
                      "\" to show the windows; give a command to run on the console (velconv --help)\n")
            << program;
    }
    // The companion program given a command also works on the console with no display.
    EXPECT_EQ(RunProgramAt(companion, {"info", "people.pdb"}, work.Path(), gone).status, 0);
}

// A display named in a form Qt cannot use gets past the check of whether it can be
// reached and fails only when the windows' program opens it: no abort there either,
// but the console's run, or one line and the usage status.
TEST_F(ConsoleMessages, ADisplayQtCannotUseLeavesTheConsoleToWork) {
    const std::string companion =
        (std::filesystem::path(VelconvPath()).parent_path().parent_path() / "lib/velmora/velconv-qt")
            .string();
    // Three display names that are malformed in different ways, each tried with the console export
    // and with both programs' window start.
    for (const std::string display : {":123456789", "a:b:c", ":0.0/x"}) {
        SCOPED_TRACE(display);
        // WAYLAND_DISPLAY is emptied too, so no Wayland connection can stand in for the broken X
        // display.
        const std::vector<std::string> unusable = {"DISPLAY=" + display,
                                                   "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
        ProgramRun exported = Run({"export", "people.pdb", "-"}, unusable);
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "Name,Age\r\nAnn,5\r\nBob,7\r\n");
        for (const std::string& program : {VelconvPath(), companion}) {
            ProgramRun windows = RunProgramAt(program, {}, work.Path(), unusable);
            EXPECT_EQ(windows.status, 2) << program;
            EXPECT_EQ(windows.err,
                      "velconv: cannot open the display \"" + display +
                          "\" to show the windows; give a command to run on the console (velconv "
                          "--help)\n")
                << program;
        }
    }
}

}  // namespace
