// jconv95 run as the front-end runs it: a child process with exactly the argument
// lists the front-end builds ("2" source target [info]; "1" source target title
// [info]), its exit status and the files it leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/TestEnvironment.h"
#include "tools/jconv/HandBuiltDatabases.h"
#include "tools/jconv/JFileReader.h"

using namespace jconv;
namespace fs = std::filesystem;

namespace {

// status is the child's exit status, or -1 when it did not exit normally; err is everything it
// wrote to standard error.
struct ChildRun {
    int status = -1;
    std::string err;
};

// Runs jconv95 from beside this test program, without a shell; with `memory`, its
// address space is limited to that many bytes.
ChildRun Jconv95(const std::vector<std::string>& args, rlim_t memory = 0) {
    // The capture directory is removed only after the return value, which reads the error file,
    // has been built.
    TempDir capture;
    // The program is found beside the test binary through /proc/self/exe, so runs do not depend on
    // the working directory, which one test changes.
    const std::string program = (fs::canonical("/proc/self/exe").parent_path() / "jconv95").string();
    const std::string errFile = capture.File("err");
    // execv takes a null-terminated array of char* with the program path first; the const_cast
    // only fits that signature, while the texts stay owned by program and args.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    // In the child, standard input and output go to /dev/null and standard error goes to the
    // capture file. Exit codes 127 and 126 are apart from the program's 0, 1 and 2, so a failed
    // setup shows as a wrong status. _exit leaves without running the copied process's exit
    // handlers.
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(in, 1);
        dup2(err, 2);
        // RLIMIT_AS caps the address space, with the soft and hard limit alike, so allocating past
        // memory bytes fails in the child; memory 0 sets no limit.
        rlimit limit{memory, memory};
        if (memory && setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    // Waits for this child only, so runs do not pick up each other's status.
    waitpid(pid, &wstatus, 0);
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, ReadFile(errFile)};
}

void WriteBytes(const std::string& path, const vel::Bytes& bytes) {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Reads a written database with the library's reader, requiring success and no warnings; the
// message with front() is built only on failure.
JFileDatabase ReadBack(const std::string& path) {
    std::string bytes = ReadFile(path);
    ReadResult read = ReadJFile(vel::ViewOf(bytes));
    EXPECT_TRUE(read.database) << path << ": " << read.error;
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    return read.database.value_or(JFileDatabase{});
}

// What the front-end does to a CSV file after jconv95: every line that is empty after
// trimming spaces and control characters goes, and each line ends with CR LF.
void DropBlankLines(const std::string& path) {
    // Lines end at CR LF, a lone CR or a lone LF. The set holds 33 bytes, 0 to 31 and space, and
    // is given with its length so that its leading NUL counts. A line is kept when it has any byte
    // outside the set; a line holding only two quote marks is kept, for example.
    std::string text = ReadFile(path), kept, line;
    auto keep = [&] {
        if (line.find_first_not_of(
                std::string("\0\x01\x02\x03\x04\x05\x06\x07\x08\t\n\v\f\r "
                            "\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f",
                            33)) != std::string::npos)
            kept += line + "\r\n";
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the CR of a CR LF pair lets the LF end the line once, so no empty line appears
        // between them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r')
            keep();
        else
            line += text[i];
    }
    // A last line with no line end is still judged.
    if (!line.empty()) keep();
    WriteFile(path, kept);
}

// The members that a CSV plus its information file must carry through; title, version and password
// are checked by each test.
void ExpectSameDatabase(const JFileDatabase& back, const JFileDatabase& original) {
    EXPECT_EQ(back.fields, original.fields);
    EXPECT_EQ(back.rows, original.rows);
    EXPECT_EQ(back.dataWidth, original.dataWidth);
    EXPECT_EQ(back.sortFields, original.sortFields);
    EXPECT_EQ(back.findString, original.findString);
    EXPECT_EQ(back.filterString, original.filterString);
    EXPECT_EQ(back.firstColumn, original.firstColumn);
}

class Jconv95Program : public testing::Test {
protected:
    // Each test gets its own directory, and the file names in it are fixed before any file exists.
    TempDir dir;
    std::string pdb = dir.File("fruit.pdb"), csv = dir.File("fruit.csv"), ifo = dir.File("fruit.ifo");
    std::string rebuilt = dir.File("rebuilt.pdb");
};

}  // namespace

// Direction 2 without an information file: the CSV must match exactly, standard error must stay
// empty, and no information file may appear.
TEST_F(Jconv95Program, MakesTheCsvOfEveryVersion) {
    struct Case {
        const char* what;
        vel::Bytes database;
        const std::string& csv;
    } cases[] = {
        {"2.x", HandBuilt2x(), kHandBuilt2xCsv},
        {"4.x", HandBuilt4x(), kHandBuilt4xCsv},
        {"5.x", HandBuilt4x("JfD5", "JFi5", 0x0801), kHandBuilt4xCsv},
    };
    for (const auto& c : cases) {
        WriteBytes(pdb, c.database);
        ChildRun run = Jconv95({"2", pdb, csv});
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_EQ(ReadFile(csv), c.csv) << c.what;
        EXPECT_FALSE(fs::exists(ifo));
    }
}

// The full round trip as the front-end runs it: database to CSV and information file, the
// blank-line clean-up, then the CSV back with a title and the information file. The 2.x database,
// its password and its lock come back.
TEST_F(Jconv95Program, DatabaseToCsvAndBackWithTheInformationFileGivesTheDatabaseBack) {
    WriteBytes(pdb, HandBuilt2x());
    const JFileDatabase original = ReadBack(pdb);
    ASSERT_EQ(Jconv95({"2", pdb, csv, ifo}).status, 0);
    DropBlankLines(csv);
    ChildRun run = Jconv95({"1", csv, rebuilt, "Fruit", ifo});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const JFileDatabase back = ReadBack(rebuilt);
    EXPECT_EQ(back.version, JFileVersion::V2);
    EXPECT_EQ(back.title, "Fruit");
    ExpectSameDatabase(back, original);
    EXPECT_EQ(back.password, "secret");
    EXPECT_EQ(back.lockPassword, 1);

    // Without the information file every field is a string of the usual width.
    ASSERT_EQ(Jconv95({"1", csv, rebuilt, "Fruit"}).status, 0);
    const JFileDatabase plain = ReadBack(rebuilt);
    EXPECT_EQ(plain.rows, original.rows);
    EXPECT_EQ(plain.fields[1].type, type::kString);
    EXPECT_TRUE(plain.fields[1].popup.empty());
    EXPECT_EQ(plain.password, "");
}

TEST_F(Jconv95Program, PopupListAndDateFieldSurviveAnEditedCsv) {
    WriteBytes(pdb, HandBuilt2x());
    ASSERT_EQ(Jconv95({"2", pdb, csv, ifo}).status, 0);
    // The information file still applies to a CSV with one more record: the new record comes back,
    // and the popup list, the date type and its width 60 stay.
    WriteFile(csv, ReadFile(csv) + "Added,Blue,2024-02-29\r\n");  // the user adds a record in the editor
    ASSERT_EQ(Jconv95({"1", csv, rebuilt, "Fruit", ifo}).status, 0);
    const JFileDatabase back = ReadBack(rebuilt);
    ASSERT_EQ(back.fields.size(), 3u);
    EXPECT_EQ(back.fields[1].type, type::kPopup);
    EXPECT_EQ(back.fields[1].popup, (std::vector<std::string>{"Red", "\x07", "Blue"}));
    EXPECT_EQ(back.fields[2].type, type::kDate);
    EXPECT_EQ(back.fields[2].width, 60);
    EXPECT_EQ(back.rows.back(), (Row{"Added", "Blue", "2024-02-29"}));
}

// Without --format, this run gives 4.x while a run with no information file refuses 21 fields as
// 2.x, so the version here comes from the information file; the flags come back too.
TEST_F(Jconv95Program, A4xDatabaseComesBackAs4xWithTheFrontEndsArguments) {
    WriteBytes(pdb, HandBuilt4x());
    const JFileDatabase original = ReadBack(pdb);
    ASSERT_EQ(Jconv95({"2", pdb, csv, ifo}).status, 0);
    ChildRun run = Jconv95({"1", csv, rebuilt, "Books", ifo});
    ASSERT_EQ(run.status, 0) << run.err;
    const JFileDatabase back = ReadBack(rebuilt);
    EXPECT_EQ(back.version, JFileVersion::V4);
    ExpectSameDatabase(back, original);
    EXPECT_EQ(back.flags, original.flags);

    // Asked for, a 2.x database is refused: it knows neither hidden nor auto-increment fields.
    run = Jconv95({"--format", "2", "1", csv, rebuilt, "Books", ifo});
    // Status 1, not 2: the arguments are valid, and the refusal comes from the database's fields.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("field 1 (\"Title\") is of type string+hidden, which JFile 2 and 3 do not know"),
              std::string::npos)
        << run.err;
}

// The text holds a quoted comma, a line break inside quotes, doubled quotes, empty values, a
// number written 1.50, and two bytes above 0x7F that are not UTF-8. Both formats must give it back
// byte for byte.
TEST_F(Jconv95Program, CsvToDatabaseAndBackGivesTheSameCsv) {
    const std::string text =
        "Name,Notes,Price\r\n"
        "\"Smith, Anna\",\"two\r\nlines\",1.50\r\n"
        "\"Say \"\"hi\"\"\",,\r\n"
        "Caf\xE9 \x80,,3\r\n";
    WriteFile(csv, text);
    for (const char* format : {"2", "4"}) {
        ChildRun run = Jconv95({"--format", format, "1", csv, rebuilt, "Prices"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string back = dir.File("back.csv");
        ASSERT_EQ(Jconv95({"2", rebuilt, back}).status, 0);
        EXPECT_EQ(ReadFile(back), text) << format;
    }
    // A one-field database keeps its empty records through the front-end's clean-up.
    WriteFile(csv, "Only\r\na\r\n\"\"\r\nb\r\n");
    // With one field an empty record would be a blank line, which the clean-up drops; written as
    // two quote marks, it survives.
    ASSERT_EQ(Jconv95({"1", csv, rebuilt, "Only"}).status, 0);
    ASSERT_EQ(Jconv95({"2", rebuilt, csv}).status, 0);
    DropBlankLines(csv);
    EXPECT_EQ(ReadFile(csv), "Only\r\na\r\n\"\"\r\nb\r\n");
}

TEST_F(Jconv95Program, TheTitleIsTheDatabasesText) {
    WriteFile(csv, "A\r\n1\r\n");
    // The title's two UTF-8 bytes C3 A9 are stored as the one byte 0xE9, and the title is cut to
    // 30 bytes: "Caf", that byte, then 26 more.
    ASSERT_EQ(Jconv95({"1", csv, rebuilt, "Caf\xC3\xA9 and a title longer than thirty"}).status, 0);
    EXPECT_EQ(ReadBack(rebuilt).title, "Caf\xE9 and a title longer than t");
    // After the direction nothing is an option.
    ASSERT_EQ(Jconv95({"1", csv, rebuilt, "--format"}).status, 0);
    EXPECT_EQ(ReadBack(rebuilt).title, "--format");
}

// The refusal has status 1, its message begins with the program name and the input's path, and
// neither output file is created.
TEST_F(Jconv95Program, AnEncrypted5xDatabaseIsRefused) {
    WriteBytes(pdb, HandBuilt4x("JfD5", "JFi5", 0x0803));
    ChildRun run = Jconv95({"2", pdb, csv, ifo});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("jconv95: " + pdb + ": the database is encrypted"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(csv));
    EXPECT_FALSE(fs::exists(ifo));
}

TEST_F(Jconv95Program, LimitsAreRefusedWithTheirMessageAndNothingIsReplaced) {
    // The old content shows whether a refused run replaced or emptied the output.
    WriteFile(rebuilt, "the old database");
    std::string names = "F1";
    // Builds "F1,F2,...,F21", one name more than 2.x holds.
    for (int i = 2; i <= 21; ++i) names += ",F" + std::to_string(i);
    struct Case {
        const char* what;
        std::string csv;
        const char* message;
    } cases[] = {
        {"21 fields", names + "\r\n", "line 1 names 21 fields; a JFile 2 database holds at most 20"},
        {"a value of 501 characters", "A,B\r\n1,2\r\n3," + std::string(501, 'x') + "\r\n",
         "line 3, column 2 (\"B\"): the value has 501 characters; a JFile 2 value holds at most 500"},
        {"no field names", "", "the CSV file holds no line of field names"},
    };
    for (const auto& c : cases) {
        WriteFile(csv, c.csv);
        ChildRun run = Jconv95({"1", csv, rebuilt, "Title"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find("jconv95: " + csv + ": " + c.message), std::string::npos)
            << c.what << ": " << run.err;
        EXPECT_EQ(ReadFile(rebuilt), "the old database") << c.what;
    }
    // 4.x takes the 21 fields.
    WriteFile(csv, names + "\r\n");
    // The same header is taken with --format 4, so the refusal above came from the 2.x limit
    // alone.
    EXPECT_EQ(Jconv95({"--format", "4", "1", csv, rebuilt, "Title"}).status, 0);
}

// Items the database's list area cannot keep apart from the next list are refused,
// not moved to another field.
TEST_F(Jconv95Program, PopupItemsThatWouldMoveToAnotherListAreRefused) {
    // The information file makes field 2 a popup list. The first case adds an item the writer
    // refuses, and its message names the database. The second puts a raw NUL on the seventh line
    // (the head has six), and the information file reader refuses it, naming the information file;
    // that string is built with its length, 45, to keep the NUL. Neither run leaves a database.
    WriteFile(csv, "Name,Colour\r\nAnna,Red\r\n");
    const std::string head =
        "version=4\r\nfields=2\r\nfield.1.name=Name\r\nfield.2.name=Colour\r\n"
        "field.2.type=popup\r\nfield.2.popup=Red\r\n";
    struct Case {
        const char* what;
        std::string ifo;
        std::string message;
    } cases[] = {
        {"an item like an opening", head + "field.2.popup=popupa\r\nfield.2.popup=Blue\r\n",
         rebuilt + ": field 2 (\"Colour\"), popup item \"popupa\" would read as the opening of another list"},
        {"a raw NUL", head + std::string("field.2.popup=Gr\0popupa\r\nfield.2.popup=Blue\r\n", 45),
         ifo + ": line 7: the line holds a NUL byte"},
    };
    for (const auto& c : cases) {
        WriteFile(ifo, c.ifo);
        ChildRun run = Jconv95({"1", csv, rebuilt, "Paint", ifo});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find("jconv95: " + c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_FALSE(fs::exists(rebuilt)) << c.what;
    }
}

// The front-end hands relative names that begin with a dash over as they are or after
// "--"; either way they are files, and a title stays a title.
TEST_F(Jconv95Program, NamesThatBeginWithADashAreFiles) {
    // Relative names need the test directory as the working directory, which is set back at the
    // end. The runs place "--" before the direction, after it, or both together with --utf8, and
    // the names must still count as files.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    WriteBytes("-d.pdb", HandBuilt2x());
    const std::vector<std::vector<std::string>> runs = {
        {"2", "-d.pdb", "-d.csv"},
        {"--", "2", "-d.pdb", "-d.csv"},
        {"2", "--", "-d.pdb", "-d.csv"},
        {"--utf8", "--", "2", "--", "-d.pdb", "-d.csv"},
    };
    for (const auto& args : runs) {
        fs::remove("-d.csv");
        ChildRun run = Jconv95(args);
        // args[1] tells the runs apart in a failure message.
        EXPECT_EQ(run.status, 0) << args[1] << ": " << run.err;
        EXPECT_EQ(ReadFile("-d.csv"), kHandBuilt2xCsv) << args[1];
    }
    // After "--" every argument is positional, so "-T" becomes the title.
    ChildRun run = Jconv95({"1", "--", "-d.csv", "-e.pdb", "-T"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBack("-e.pdb").title, "-T");
    fs::current_path(previous);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under the address sanitizer, and Clang reports it through
// __has_feature; the value decides whether the memory test runs.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// An input larger than any database is refused unread, and running out of memory
// ends the run with a message and status 1, not an abort. The child's memory is
// limited so that reading such an input whole fails at once.
TEST_F(Jconv95Program, EndlessOrHugeInputIsRefusedNotAborted) {
    if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
    // 256 << 20 is 256 MiB, well below the 700 MiB input.
    constexpr rlim_t kMemory = 256u << 20;
    const std::string huge = dir.File("huge.pdb");
    {
        // An empty file grown by resize_file, so its 700 MiB are zero bytes; the checks need only
        // its size.
        std::ofstream(huge).close();
        fs::resize_file(huge, 700u << 20);  // sparse: takes no room on the disk
    }
    // The input is refused by its size alone, under a limit that could not hold it, and no CSV is
    // created.
    ChildRun run = Jconv95({"2", huge, csv}, kMemory);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("jconv95: " + huge + ": larger than any JFile database can be"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(csv));

    // /dev/zero: its header is no JFile database's, and its CSV has no line end.
    run = Jconv95({"2", "/dev/zero", csv}, kMemory);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("jconv95: /dev/zero: not a JFile database"), std::string::npos) << run.err;
    run = Jconv95({"1", "/dev/zero", rebuilt, "T"}, kMemory);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(
                  "jconv95: /dev/zero: line 1 is longer than any line of a CSV file of a JFile database can "
                  "be (60062 bytes); not read"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(csv));
    EXPECT_FALSE(fs::exists(rebuilt));
}

// Writes `head`, then `filler` bytes (without end when `endless`), into a named pipe.
class PipeInput {
public:
    // SIGPIPE is ignored so that a write after jconv95 closes its end fails with an error the loop
    // sees, rather than a signal ending the test process. mkfifo needs the path to be free, which
    // is why the test removes the pipe between runs.
    PipeInput(const std::string& path, std::string head, bool endless) {
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        // Opening a pipe for writing blocks until a reader opens it, so the thread waits for
        // jconv95. O_CLOEXEC keeps the write end out of any program the test process executes. The
        // thread writes the head and, when endless, blocks of 0x01 until a write fails.
        writer_ = std::thread([path, head = std::move(head), endless] {
            int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return;
            bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
            std::string block(65536, '\x01');
            while (ok && endless) ok = ::write(fd, block.data(), block.size()) > 0;
            ::close(fd);
        });
    }
    // Joining waits for the writer, which ends only after a reader has opened the pipe and, for an
    // endless writer, after a write fails.
    ~PipeInput() { writer_.join(); }

private:
    std::thread writer_;
};

// Named pipes are read to their end (the front-end's process substitution), and one
// that never ends is refused once it passes what its header allows.
TEST_F(Jconv95Program, PipesAreReadOnceAndEndlessOnesRefused) {
    // Each block gets a fresh pipe: a whole database, then a CSV, then a whole database followed
    // by endless bytes, which must be refused by size with no CSV left.
    const vel::Bytes database = HandBuilt2x();
    const std::string fifo = dir.File("fifo");
    {
        PipeInput input(fifo, std::string(database.begin(), database.end()), false);
        ChildRun run = Jconv95({"2", fifo, csv});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(csv), kHandBuilt2xCsv);
    }
    fs::remove(fifo);
    {
        PipeInput input(fifo, kHandBuilt2xCsv, false);
        ChildRun run = Jconv95({"1", fifo, rebuilt, "T"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists(rebuilt));
    }
    fs::remove(fifo);
    fs::remove(csv);
    {
        PipeInput input(fifo, std::string(database.begin(), database.end()), true);
        ChildRun run = Jconv95({"2", fifo, csv});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("jconv95: " + fifo + ": larger than any JFile database can be"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(csv));
    }
}

// A file name's control bytes reach the terminal escaped.
TEST_F(Jconv95Program, ControlBytesInNamesAreEscaped) {
    // The name holds ESC and BEL bytes, and no such file exists, so the run fails. Its message
    // must show those bytes as \x1B and \x07, with no raw ESC reaching standard error.
    const std::string name = dir.File("evil\x1b]0;owned\x07\x1b[2J.pdb");
    ChildRun run = Jconv95({"2", name, csv});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("evil\\x1B]0;owned\\x07\\x1B[2J.pdb: No such file"), std::string::npos) << run.err;
}

// Usage errors give status 2, and failures on files give status 1. The CSV read as a database is
// refused by its header, the information file's fields=x is refused with its line, and an output
// that names the input is refused.
TEST_F(Jconv95Program, FailuresTellTheirCause) {
    WriteBytes(pdb, HandBuilt2x());
    std::string lines = "A\r\n";
    for (int i = 0; i < 30; ++i) lines += std::to_string(i) + "\r\n";
    WriteFile(csv, lines);
    WriteFile(ifo, "fields=x\r\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{}, 2, "no direction given"},
        {{"3", pdb, csv}, 2, "unknown direction 3"},
        {{"2", pdb}, 2, "direction 2 takes a database and a CSV file"},
        {{"1", csv, rebuilt}, 2, "direction 1 takes a CSV file, a database and a title"},
        {{"--format", "5", "1", csv, rebuilt, "T"}, 2, "--format takes 2 or 4"},
        {{"--format", "4", "2", pdb, csv}, 2, "--format applies to direction 1 only"},
        {{"--colour", "2", pdb, csv}, 2, "unknown option --colour"},
        {{"2", pdb, csv, ifo, "--utf8"}, 2, "direction 2 takes a database and a CSV file"},
        {{"2", dir.File("missing.pdb"), csv}, 1, "cannot read " + dir.File("missing.pdb") + ": No such file"},
        {{"2", csv, dir.File("out.csv")}, 1, csv + ": not a JFile database"},
        {{"2", pdb, pdb}, 1, pdb + " is also an input"},
        {{"1", csv, rebuilt, "T", ifo}, 1, ifo + ": line 1: \"x\" is not a valid value of fields"},
        {{"1", csv, rebuilt, "T", dir.File("none.ifo")}, 1, "cannot read " + dir.File("none.ifo")},
        {{"2", pdb, dir.File("no/such/folder/out.csv")},
         1,
         "cannot write " + dir.File("no/such/folder/out.csv")},
    };
    for (const auto& c : cases) {
        ChildRun run = Jconv95(c.args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << " not in: " << run.err;
    }
    EXPECT_EQ(ReadBack(pdb).rows.size(), 3u);  // the database refused as its own output is untouched
    // --help exits with status 0.
    EXPECT_EQ(Jconv95({"--help"}).status, 0);
}
