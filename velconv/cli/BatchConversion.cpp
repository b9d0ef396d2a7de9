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

#include "velconv/cli/BatchDialogs.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/PathNames.h"

namespace vel {

namespace {

namespace fs = std::filesystem;

struct BatchFile {
    std::string input;
    std::string output;
    std::string clash;  // the input whose output this one would replace, if any
    int status = kExitSuccess;
    std::string report;  // what the conversion told, on one line
};

// The folder part of the single-file form's proposal gives way to the output folder.
std::string OutputName(const std::string& input, const std::string& folder, const std::string& extension) {
    return (fs::path(folder) / fs::path(DerivedName(input, extension)).filename()).string();
}

std::vector<BatchFile> PlanFiles(const CommandOptions& o, const std::string& extension) {
    std::vector<BatchFile> files;
    std::map<std::string, std::string> firstInputOf;  // output -> input
    for (const auto& input : o.operands) {
        BatchFile file;
        file.input = input;
        file.output = OutputName(input, *o.outputDir, extension);
        auto [at, fresh] = firstInputOf.emplace(file.output, input);
        if (!fresh) file.clash = at->second;
        files.push_back(file);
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
    std::replace_if(line.begin(), line.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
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
        if (line.rfind("velconv: ", 0) == 0) line.erase(0, 9);
        lines.push_back(line);
    }
    return lines;
}

class Batch {
public:
    Batch(const CommandOptions& o, ProgramContext& c, SingleConversion convert)
        : options_(o), context_(c), convert_(convert) {}

    void Convert(BatchFile& file) {
        if (!file.clash.empty()) {
            file.status = kExitFailure;
            file.report = file.output + " is already the output of " + file.clash + "; not converted";
        } else {
            ConvertOne(file);
        }
        Summarize(file);
    }

private:
    void ConvertOne(BatchFile& file) {
        CommandOptions single = options_;
        single.outputDir.reset();
        single.operands = {file.input, file.output};
        BatchDialogs dialogs(context_.dialogs, asking_);
        std::ostringstream out, err;
        ProgramContext own{dialogs, context_.users, context_.settingsFile, out, err, context_.print};
        file.status = convert_(single, own);
        std::vector<std::string> told = dialogs.Told();
        for (const auto& line : ErrorLines(err.str())) told.push_back(line);
        if (told.empty() && file.status != kExitSuccess) told.push_back(dialogs.LastStatus());
        file.report = OneLine(told);
    }

    void Summarize(const BatchFile& file) {
        std::lock_guard lock(reporting_);
        if (file.status == kExitSuccess) {
            context_.out << file.input << " -> " << file.output;
            if (!file.report.empty()) context_.out << " (" << file.report << ')';
            context_.out << std::endl;
        } else {
            context_.err << "velconv: " << file.input << ": " << file.report << std::endl;
        }
    }

    const CommandOptions& options_;
    ProgramContext& context_;
    SingleConversion convert_;
    std::mutex asking_;
    std::mutex reporting_;
};

// Refuses what cannot be done for many files at once; empty text when all is well.
std::string Refused(const CommandOptions& o) {
    if (o.operands.empty()) return "--output-dir needs at least one input file";
    if (std::count(o.operands.begin(), o.operands.end(), "-")) return "standard input cannot be one of many inputs";
    if (o.install) return "--install queues one database; it does not apply with --output-dir";
    std::error_code ec;
    fs::create_directories(*o.outputDir, ec);
    if (!fs::is_directory(*o.outputDir)) return "cannot make the output folder " + *o.outputDir +
                                                 (ec ? ": " + ec.message() : ": a file of that name is there");
    return "";
}

int CombinedStatus(const std::vector<BatchFile>& files) {
    auto any = [&](int status) {
        return std::any_of(files.begin(), files.end(), [&](const BatchFile& f) { return f.status == status; });
    };
    if (any(kExitFailure)) return kExitFailure;
    return any(kExitCancelled) ? kExitCancelled : kExitSuccess;
}

}  // namespace

int RunBatchConversion(const CommandOptions& options, ProgramContext& context, SingleConversion convert,
                       const std::string& outputExtension) {
    if (std::string refused = Refused(options); !refused.empty()) {
        context.err << "velconv " << options.command << ": " << refused << '\n';
        return kExitUsage;
    }
    std::vector<BatchFile> files = PlanFiles(options, outputExtension);
    Batch batch(options, context, convert);
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) batch.Convert(files[i]);
    };
    const std::size_t count = std::min<std::size_t>(files.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> workers;
    for (std::size_t k = 1; k < count; ++k) workers.emplace_back(worker);
    worker();
    workers.clear();  // joins
    return CombinedStatus(files);
}

}  // namespace vel
