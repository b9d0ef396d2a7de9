#include "tools/jconv/Jconv95Program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "platform/ControlEscape.h"
#include "platform/ReplacingFile.h"
#include "platform/SameFile.h"
#include "tools/jconv/CsvConversion.h"
#include "tools/jconv/InformationFile.h"
#include "tools/jconv/JFileReader.h"
#include "tools/jconv/JFileWriter.h"
#include "tools/jconv/TextEncoding.h"

#ifndef JCONV_VERSION
#define JCONV_VERSION "1.0"
#endif

namespace jconv {
namespace {

struct Options {
    std::optional<JFileVersion> format;
    CsvDialect dialect;
    bool help = false;
    bool version = false;
    std::vector<std::string> operands;  // the direction, then its files (and title)
};

constexpr std::string_view kUsage =
    "usage: jconv95 [options] 2 DATABASE.pdb OUT.csv [INFO]\n"
    "       jconv95 [options] 1 IN.csv DATABASE.pdb TITLE [INFO]\n"
    "  2  writes the CSV file of a JFile database (2.x, 3.x, 4.x or 5.x), and with INFO\n"
    "     the information file of its field types, widths, popup lists and settings\n"
    "  1  builds a JFile database from a CSV file whose first line names the fields;\n"
    "     with INFO the fields take the settings the information file gives\n"
    "options:\n"
    "  --format 2|4     the database to build: JFile 2.x/3.x (20 fields) or 4.x (50)\n"
    "  --utf8           the CSV and information files are UTF-8, not Windows-1252\n"
    "  --separator C    the character between values (default ,)\n"
    "  --help, --version\n"
    "  --               ends the options (also taken right after the direction)\n";

// Messages on standard error, with the control bytes of names and values escaped so
// that a file name cannot drive the user's terminal.
class Console {
public:
    explicit Console(std::ostream& err) : err_(err) {}
    void Error(const std::string& text) { err_ << "jconv95: " << Shown(text) << '\n'; }
    void Warnings(const std::string& file, const std::vector<std::string>& warnings) {
        for (const auto& w : warnings)
            err_ << "jconv95: " << Shown(file) << ": warning: " << Shown(w) << '\n';
    }
    int Usage(const std::string& problem) {
        Error(problem);
        err_ << kUsage;
        return kUsageError;
    }

private:
    static std::string Shown(const std::string& text) {
        return vel::EscapeControls(text, vel::LineBreaks::Keep);
    }

    std::ostream& err_;
};

// Parses the options into a struct; an error text when they are malformed. Options
// come before the direction: after it every argument is a file or the title, so a
// title that starts with "-" is taken as it is.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
    bool operandsOnly = false;
    bool dashAfterDirection = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        operandsOnly = operandsOnly || !options.operands.empty();
        const std::string& a = args[i];
        auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=')
                return a.substr(name.size() + 1);
            if (a == name && i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (operandsOnly || a.size() < 2 || a[0] != '-') {
            if (a == "--" && options.operands.size() == 1 && !dashAfterDirection) {
                dashAfterDirection = true;
                continue;
            }
            options.operands.push_back(a);
        } else if (a == "--") {
            operandsOnly = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--utf8") {
            options.dialect.utf8 = true;
        } else if (a.rfind("--format", 0) == 0) {
            auto v = value("--format");
            if (v == "2" || v == "3")
                options.format = JFileVersion::V2;
            else if (v == "4")
                options.format = JFileVersion::V4;
            else
                return "--format takes 2 or 4";
        } else if (a.rfind("--separator", 0) == 0) {
            auto v = value("--separator");
            if (!v || v->size() != 1 || *v == "\"" || *v == "\r" || *v == "\n")
                return "--separator takes one character";
            options.dialect.separator = (*v)[0];
        } else {
            return "unknown option " + a;
        }
    }
    return std::nullopt;
}

// The most an input can hold before it is refused unread, so a device or an endless
// pipe (/dev/zero) is refused instead of filling the memory. A database holds at most
// 65535 records of at most 20 values of 500 characters and their NULs (the largest
// record any version makes), with the header, record list and a block of at most
// 64 KB; once its header is read, its own record count bounds it the same way, and a
// header that is no JFile database's ends the reading at once. Its CSV file at most
// doubles each character by quoting and triples it in UTF-8, with quotes, separators
// and line ends around; so does each of its lines, which bounds a line without end.
// An information file is far smaller than 16 MB.
constexpr std::uint64_t kLargestRecord = kMaxFieldsV2 * (kMaxValueV2 + 1);
constexpr std::uint64_t DatabaseLimit(std::uint64_t records) {
    return 78 + records * (8 + kLargestRecord) + 2 + 65536;
}
constexpr std::uint64_t kLargestDatabase = DatabaseLimit(kMaxRecords);
constexpr std::uint64_t kLongestCsvLine = kMaxFieldsV2 * (kMaxValueV2 * 6 + 3) + 2;
constexpr std::uint64_t kLargestCsv = (kMaxRecords + 1) * kLongestCsvLine;
constexpr std::uint64_t kLargestInformation = 16u << 20;
constexpr std::size_t kHeaderSize = 78;

struct InputLimits {
    std::uint64_t most;
    std::string_view what;          // "JFile database", in the refusal
    bool database = false;          // the header's kind and record count bound it further
    std::uint64_t longestLine = 0;  // a CSV file's: 0 for none
};

// Reads a whole input within its limits.
class InputReader {
public:
    InputReader(const std::string& path, std::string& bytes, const InputLimits& limits)
        : path_(path), bytes_(bytes), limits_(limits), most_(limits.most) {}

    std::optional<std::string> Read() {
        bytes_.clear();
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return "cannot read " + Shown() + ": " + std::strerror(errno);
        std::optional<std::string> problem = ReadFrom(fd);
        ::close(fd);
        if (problem) bytes_.clear();
        return problem;
    }

private:
    const std::string& Shown() const { return path_; }

    std::optional<std::string> TooLarge() const {
        return Shown() + ": larger than any " + std::string(limits_.what) + " can be (" +
               std::to_string(most_) + " bytes); not read";
    }

    std::optional<std::string> ReadFrom(int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return "cannot read " + Shown() + ": " + std::strerror(errno);
        if (S_ISDIR(st.st_mode)) return "cannot read " + Shown() + ": " + std::strerror(EISDIR);
        const bool regular = S_ISREG(st.st_mode);
        if (regular && static_cast<std::uint64_t>(st.st_size) > most_) return TooLarge();
        if (regular) bytes_.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return "cannot read " + Shown() + ": " + std::strerror(errno);
            if (n == 0) return std::nullopt;
            if (auto line = LongLine(std::string_view(buffer, static_cast<std::size_t>(n)))) return line;
            bytes_.append(buffer, static_cast<std::size_t>(n));
            if (limits_.database && !JudgeHeader()) return std::nullopt;
            if (bytes_.size() > most_) return TooLarge();
        }
    }

    // False when the header says the rest cannot matter: no JFile database's header
    // (the reader tells what it is from the header alone). A JFile header's record
    // count bounds the file.
    bool JudgeHeader() {
        if (judged_ || bytes_.size() < kHeaderSize) return true;
        judged_ = true;
        if (!JFileVersionOf(std::string_view(bytes_).substr(60, 8))) {
            bytes_.resize(kHeaderSize);
            return false;
        }
        const auto count = static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[76]) << 8 |
                                                      static_cast<std::uint8_t>(bytes_[77]));
        most_ = std::min(most_, DatabaseLimit(count));
        return true;
    }

    // The refusal of a line longer than any the format writes, counted across reads.
    std::optional<std::string> LongLine(std::string_view piece) {
        if (limits_.longestLine == 0) return std::nullopt;
        for (char c : piece) {
            if (c == '\r' || c == '\n') {
                lineLength_ = 0;
                ++line_;
                continue;
            }
            if (++lineLength_ > limits_.longestLine)
                return Shown() + ": line " + std::to_string(line_) + " is longer than any line of a " +
                       std::string(limits_.what) + " can be (" + std::to_string(limits_.longestLine) +
                       " bytes); not read";
        }
        return std::nullopt;
    }

    const std::string& path_;
    std::string& bytes_;
    InputLimits limits_;
    std::uint64_t most_;
    bool judged_ = false;
    std::uint64_t lineLength_ = 0;
    std::uint64_t line_ = 1;
};

std::optional<std::string> ReadInput(const std::string& path, std::string& bytes, const InputLimits& limits) {
    return InputReader(path, bytes, limits).Read();
}

bool WriteOutput(const std::string& path, std::string_view bytes, Console& console) {
    vel::ReplacingFile file;
    if (file.Open(path)) {
        file.Write(bytes);
        if (file.Commit()) return true;
    }
    console.Error("cannot write " + path + ": " + file.ErrorText());
    return false;
}

// Refuses to write an output onto one of the inputs.
bool OntoAnInput(const std::string& output, const std::vector<std::string>& inputs, Console& console) {
    for (const auto& input : inputs)
        if (vel::SameFile(output, input)) {
            console.Error(std::string(output)
                              .append(" is also an input (")
                              .append(input)
                              .append("); nothing is written"));
            return true;
        }
    return false;
}

int DatabaseToCsvCommand(const Options& options, Console& console) {
    const std::string& database = options.operands[1];
    const std::string& csv = options.operands[2];
    const std::string info = options.operands.size() > 3 ? options.operands[3] : "";
    if (options.format) return console.Usage("--format applies to direction 1 only");
    std::string bytes;
    if (auto problem = ReadInput(database, bytes, {kLargestDatabase, "JFile database", true})) {
        console.Error(*problem);
        return kFailed;
    }
    ReadResult read = ReadJFile(vel::ViewOf(bytes));
    if (!read.database) {
        console.Error(database + ": " + read.error);
        return kFailed;
    }
    console.Warnings(database, read.warnings);
    if (OntoAnInput(csv, {database}, console) ||
        (!info.empty() && OntoAnInput(info, {database, csv}, console)))
        return kFailed;
    if (!WriteOutput(csv, DatabaseToCsv(*read.database, options.dialect), console)) return kFailed;
    if (!info.empty() &&
        !WriteOutput(info, WriteInformationFile(*read.database, options.dialect.utf8), console))
        return kFailed;
    for (const auto& e : read.recordErrors) console.Error(std::string(database).append(": ").append(e));
    return read.recordErrors.empty() ? kConverted : kFailed;
}

// The layout an information file gives, or an error already reported.
std::optional<std::optional<JFileDatabase>> ReadLayout(const std::string& info, Console& console) {
    if (info.empty()) return std::optional<JFileDatabase>();
    std::string bytes;
    if (auto problem = ReadInput(info, bytes, {kLargestInformation, "information file"})) {
        console.Error(*problem);
        return std::nullopt;
    }
    InformationRead read = ReadInformationFile(bytes);
    console.Warnings(info, read.warnings);
    if (!read.layout) {
        console.Error(info + ": " + read.error);
        return std::nullopt;
    }
    return read.layout;
}

JFileVersion TargetVersion(const Options& options, const std::optional<JFileDatabase>& layout) {
    if (options.format) return *options.format;
    if (layout && layout->version != JFileVersion::V2) return JFileVersion::V4;
    return JFileVersion::V2;
}

std::string Title(const std::string& argument, const std::string& csv, Console& console) {
    std::string title = ArgumentText(argument);
    if (title.empty()) {
        title = ArgumentText(std::filesystem::path(csv).stem().string());
        console.Warnings(csv, {"the title is empty; the database is called \"" + Printable(title) + "\""});
    }
    if (title.size() > kMaxTitle) {
        title.resize(kMaxTitle);
        console.Warnings(csv, {"the title is cut to " + std::to_string(kMaxTitle) + " characters: \"" +
                               Printable(title) + "\""});
    }
    return title;
}

int CsvToDatabaseCommand(const Options& options, Console& console) {
    const std::string& csv = options.operands[1];
    const std::string& database = options.operands[2];
    const std::string info = options.operands.size() > 4 ? options.operands[4] : "";
    std::string bytes;
    if (auto problem =
            ReadInput(csv, bytes, {kLargestCsv, "CSV file of a JFile database", false, kLongestCsvLine})) {
        console.Error(*problem);
        return kFailed;
    }
    auto layout = ReadLayout(info, console);
    if (!layout) return kFailed;
    const JFileVersion target = TargetVersion(options, *layout);
    CsvBuild build = DatabaseFromCsv(vel::ViewOf(bytes), options.dialect,
                                     layout->has_value() ? &**layout : nullptr, target);
    console.Warnings(csv, build.warnings);
    if (!build.database) {
        console.Error(csv + ": " + build.error);
        return kFailed;
    }
    build.database->title = Title(options.operands[3], csv, console);
    WriteResult written = WriteJFile(*build.database, target, PalmTimeNow());
    console.Warnings(database, written.warnings);
    if (!written.error.empty()) {
        console.Error(database + ": " + written.error);
        return kFailed;
    }
    if (OntoAnInput(database, {csv, info}, console)) return kFailed;
    std::string_view file(reinterpret_cast<const char*>(written.bytes.data()), written.bytes.size());
    return WriteOutput(database, file, console) ? kConverted : kFailed;
}

struct Command {
    std::string_view name;
    std::size_t fewestOperands, mostOperands;  // the direction included
    std::string_view needs;
    std::function<int(const Options&, Console&)> run;
};

const std::array<Command, 2> kCommands{{
    {"1", 4, 5, "a CSV file, a database and a title, then optionally an information file",
     CsvToDatabaseCommand},
    {"2", 3, 4, "a database and a CSV file, then optionally an information file", DatabaseToCsvCommand},
}};

}  // namespace

int RunJconv95(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Console console(err);
    Options options;
    if (auto problem = ParseOptions(args, options)) return console.Usage(*problem);
    if (options.help) {
        out << kUsage;
        return kConverted;
    }
    if (options.version) {
        out << "jconv95 " << JCONV_VERSION << '\n';
        return kConverted;
    }
    if (options.operands.empty()) return console.Usage("no direction given");
    for (const auto& command : kCommands) {
        if (command.name != options.operands[0]) continue;
        const std::size_t n = options.operands.size();
        if (n < command.fewestOperands || n > command.mostOperands)
            return console.Usage("direction " + std::string(command.name) + " takes " +
                                 std::string(command.needs));
        return command.run(options, console);
    }
    return console.Usage("unknown direction " + options.operands[0] +
                         " (1: CSV to database, 2: database to CSV)");
}

}  // namespace jconv
