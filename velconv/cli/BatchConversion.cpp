/*
 * Converts many files on worker threads, up to one per hardware thread. Each worker takes the next
 * file index from a shared atomic counter. It converts that file with its own string streams and
 * BatchDialogs, and folds what the conversion told into one summary line. Only questions reach the
 * starting thread, which serves them until the last worker calls Finish. The exit status is
 * combined only after every worker is joined.
 */
#include "velconv/cli/BatchConversion.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/ControlEscape.h"
#include "velconv/cli/BatchDialogs.h"
#include "velconv/cli/CommandConversion.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/ProposedNames.h"

namespace vel {

namespace {

namespace fs = std::filesystem;

struct BatchFile {
    ConversionRequest request;
    std::string input;
    std::string output;
    std::string refusal;  // why it is not converted, if it is not
    int status = kExitSuccess;
    std::string report;  // what the conversion told, on one line
};

// An output named twice is written for the first input only.
std::vector<BatchFile> PlanFiles(std::vector<BatchItem> items) {
    std::vector<BatchFile> files;
    std::map<std::string, std::string> firstInputOf;  // output -> input
    for (auto& item : items) {
        BatchFile file;
        file.input = item.request.source.bytes();
        file.output = item.request.target.bytes();
        file.refusal = std::move(item.refusal);
        // emplace keeps the first input for an output, so each later input with the same output
        // text gets a refusal while the first is converted.
        auto [at, fresh] = firstInputOf.emplace(file.output, file.input);
        if (!fresh)
            file.refusal = file.output + " is already the output of " + at->second + "; not converted";
        file.request = std::move(item.request);
        files.push_back(std::move(file));
    }
    return files;
}

// The texts as one line: each line break becomes a space.
std::string OneLine(const std::vector<std::string>& texts) {
    std::string line;
    for (const auto& text : texts) {
        if (text.empty()) continue;
        if (!line.empty()) line += ' ';
        line += text;
    }
    // Example: {"a\r\n", "", "b"} joins to "a\r\n b", becomes "a   b" after the replace, and
    // unique collapses the spaces to "a b".
    std::replace_if(
        line.begin(), line.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
    line.erase(std::unique(line.begin(), line.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               line.end());
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The lines a conversion wrote to its error stream, without their "velconv: " start.
std::vector<std::string> ErrorLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Only a line that begins with the prefix loses it; 9 is the length of "velconv: ". Empty
        // lines are kept here and dropped by OneLine.
        if (line.rfind("velconv: ", 0) == 0) line.erase(0, 9);
        lines.push_back(line);
    }
    return lines;
}

class Batch {
public:
    Batch(ProgramContext& c, BatchQuestions& questions) : context_(c), questions_(questions) {}

    void Convert(BatchFile& file) {
        // A refused file counts as a failure and runs no conversion.
        if (!file.refusal.empty()) {
            file.status = kExitFailure;
            file.report = file.refusal;
        } else {
            ConvertOne(file);
        }
        Summarize(file);
    }

private:
    void ConvertOne(BatchFile& file) {
        BatchDialogs dialogs(context_.dialogs, questions_);
        std::ostringstream out, err;
        // Output and error go to streams of this file alone, so conversions running side by side
        // never interleave on the shared streams.
        ProgramContext own{dialogs, context_.users, context_.settingsFile, out, err, context_.print};
        file.status = RunConversion(file.request, own);
        std::vector<std::string> told = dialogs.Told();
        for (const auto& line : ErrorLines(err.str())) told.push_back(line);
        // A failure that told nothing still gets a reason: the last status text it showed.
        if (told.empty() && file.status != kExitSuccess) told.push_back(dialogs.LastStatus());
        file.report = OneLine(told);
    }

    void Summarize(const BatchFile& file) {
        // The lock makes each summary a whole line; std::endl flushes it as its file finishes.
        std::lock_guard lock(reporting_);
        if (file.status == kExitSuccess) {
            context_.out << EscapeControls(file.input) << " -> " << EscapeControls(file.output);
            if (!file.report.empty()) context_.out << " (" << EscapeControls(file.report) << ')';
            context_.out << std::endl;
        } else {
            context_.err << "velconv: " << EscapeControls(file.input) << ": " << EscapeControls(file.report)
                         << std::endl;
        }
    }

    ProgramContext& context_;
    BatchQuestions& questions_;
    std::mutex reporting_;
};

int CombinedStatus(const std::vector<BatchFile>& files) {
    auto any = [&](int status) {
        return std::any_of(files.begin(), files.end(),
                           [&](const BatchFile& f) { return f.status == status; });
    };
    // Failure outranks cancel, which outranks success: statuses {0, 2, 1} give 1, {0, 2} give 2,
    // and no files give 0.
    if (any(kExitFailure)) return kExitFailure;
    return any(kExitCancelled) ? kExitCancelled : kExitSuccess;
}

}  // namespace

std::string BatchRefusal(const CommandOptions& o) {
    if (o.operands.empty()) return "--output-dir needs at least one input file";
    if (std::count(o.operands.begin(), o.operands.end(), "-"))
        return "standard input cannot be one of many inputs";
    if (o.install) return "--install queues one database; it does not apply with --output-dir";
    std::error_code ec;
    fs::create_directories(*o.outputDir, ec);
    if (!fs::is_directory(*o.outputDir))
        return "cannot make the output folder " + *o.outputDir +
               (ec ? ": " + ec.message() : ": a file of that name is there");
    return "";
}

std::string BatchOutputName(const std::string& input, const std::string& folder,
                            const std::string& extension) {
    return (fs::path(folder) / fs::path(DerivedName(input, extension)).filename()).string();
}

int RunBatchConversion(std::vector<BatchItem> items, ProgramContext& context) {
    std::vector<BatchFile> files = PlanFiles(std::move(items));
    BatchQuestions questions;
    Batch batch(context, questions);
    std::atomic<std::size_t> next{0};
    // At least one worker when the hardware count is unknown (0), never more than there are files.
    const std::size_t count =
        std::min<std::size_t>(files.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> running{count};
    auto worker = [&] {
        // Each next++ hands out a distinct index, so every file is converted by exactly one
        // worker.
        for (std::size_t i = next++; i < files.size(); i = next++) batch.Convert(files[i]);
        // The last worker to end releases Serve; with no workers, the Finish below does it
        // instead.
        if (--running == 0) questions.Finish();
    };
    std::vector<std::jthread> workers;
    for (std::size_t k = 0; k < count; ++k) workers.emplace_back(worker);
    if (count == 0) questions.Finish();
    // This thread asks the workers' questions while they convert.
    questions.Serve();
    // Destroying the jthreads joins them, so every status is set before they are combined.
    workers.clear();  // joins
    return CombinedStatus(files);
}

}  // namespace vel
