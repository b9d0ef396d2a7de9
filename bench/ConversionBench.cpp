// Times the builder and the export on a full-size database: a CSV of 65504 lines and
// 30 columns with text, integer, popup, date, time and yes/no values, built on the
// definitions of an existing database and exported again.
//
//   conversion_bench FOLDER [ROUNDS]
//
// Writes FOLDER/bench.csv (the input), FOLDER/bench.pdb and FOLDER/back.csv, and
// prints the best time of each step and the peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/DatabaseWriter.h"
#include "engine/FieldType.h"
#include "engine/Format.h"

namespace {

constexpr int kLines = 65504;
constexpr int kColumns = 30;
// Column c takes kTypes[c % 6], so the 30 columns run through the six types five times: c = 6,
// Column 7, is text again.
constexpr int kTypes[] = {vel::kText, vel::kInteger, vel::kPopup, vel::kDate, vel::kTime, vel::kYesNo};

// Drops progress text and answers every password request with nothing, so no timed round ever
// waits on input.
class QuietUi : public vel::Progress, public vel::PasswordPrompt {
public:
    void ShowProgress(const std::string&) override {}
    std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
};

// The engine's errors on standard error, as they are taken after each run.
void TellErrors(vel::Engine& engine) {
    // Take empties the engine's notices, so each round prints only its own errors; notices of
    // other kinds are dropped unshown.
    for (const auto& notice : engine.notices.Take())
        if (notice.kind == vel::NoticeKind::Error) std::cerr << notice.text;
}

int TypeOfColumn(int c) { return kTypes[c % 6]; }

std::string Value(int type, std::mt19937& engine) {
    // Draws are reduced modulo 1000000007, which fits a non-negative int, so each % below stays in
    // range: integers run from -1000000 to 999999.
    auto random = [&engine] { return static_cast<int>(engine() % 1000000007u); };
    // Two words hold a comma or quotes, so some text values must come out quoted.
    static const char* const words[] = {"alpha", "beta", "gamma", "delta, epsilon", "zeta \"eta\"", "theta"};
    switch (type) {
        case vel::kText:
            return std::string(words[random() % 6]) + " " + std::to_string(random() % 100000);
        case vel::kInteger:
            return std::to_string(random() % 2000000 - 1000000);
        case vel::kPopup:
            return "item" + std::to_string(random() % 20);
        case vel::kDate:
            // Days stop at 28, so every month and day pair is a real date.
            return vel::Format("%02d/%02d/%04d", 1 + random() % 12, 1 + random() % 28, 1950 + random() % 70);
        case vel::kTime:
            return vel::Format("%02d:%02d %s", 1 + random() % 12, random() % 60, random() % 2 ? "am" : "pm");
        default:
            return random() % 2 ? "1" : "0";
    }
}

void WriteCsv(const std::string& path) {
    // The fixed seed writes the same CSV on every run.
    std::mt19937 random(42);
    std::ofstream out(path, std::ios::binary);
    // Names match those given to the fields in WriteDefinitions.
    for (int c = 0; c < kColumns; ++c) out << (c ? "," : "") << "Column " << c + 1;
    out << "\r\n";
    vel::EngineOptions options;
    for (int line = 0; line < kLines; ++line) {
        for (int c = 0; c < kColumns; ++c)
            out << (c ? "," : "") << vel::QuoteField(Value(TypeOfColumn(c), random), options);
        out << "\r\n";
    }
}

void WriteDefinitions(const std::string& path) {
    // Field c gets the type and name of CSV column c.
    vel::MasterRecord master;
    vel::SetDefaultMasterRecord(master);
    for (int c = 0; c < kColumns; ++c) {
        master.fields[static_cast<std::size_t>(c)].type = TypeOfColumn(c);
        master.SetFieldName(c, "Column " + std::to_string(c + 1));
    }
    vel::Bytes definition = vel::SerializeMasterRecord(master);
    vel::Bytes empty{0, 0, 0};
    // The definition record, then one three-byte record of zeros per column; both buffers outlive
    // WriteDatabase, which is given views of them.
    std::vector<vel::ByteView> records{definition};
    for (int f = 0; f < kColumns; ++f) records.emplace_back(empty);
    vel::DatabaseHeader header;
    vel::SetDefaultHeader(header, "Bench");
    std::ofstream out(path, std::ios::binary);
    vel::WriteDatabase(out, header, records);
}

template <typename Step>
double BestSeconds(int rounds, Step step) {
    // A start far above any real time, so the first round always replaces it.
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        // A step returning 0 ends the program with status 1 instead of timing a failed conversion.
        if (!step()) {
            std::cerr << "step failed\n";
            std::exit(1);
        }
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: conversion_bench FOLDER [ROUNDS]\n";
        return 2;
    }
    std::string folder = argv[1];
    // A ROUNDS of 0, a negative one or a non-number (atoi gives 0) becomes 1; without it, 3.
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    WriteCsv(folder + "/bench.csv");
    // Every build round takes its field definitions from this file.
    WriteDefinitions(folder + "/definitions.pdb");

    QuietUi ui;
    // The one ui object serves as both progress sink and password prompt.
    vel::Engine engine(ui, ui);
    double build = BestSeconds(rounds, [&] {
        int built = vel::ImportFromCsv(engine, folder + "/bench.csv", folder + "/bench.pdb",
                                       folder + "/definitions.pdb");
        TellErrors(engine);
        return built;
    });
    // Exports the bench.pdb left by the last build round, so it has to run after the build timing.
    double exportTime = BestSeconds(rounds, [&] {
        int exported = vel::ExportToCsv(engine, folder + "/bench.pdb", folder + "/back.csv");
        TellErrors(engine);
        return exported;
    });
    rusage usage{};
    // The peak covers the whole process, CSV generation included; ru_maxrss is read as KiB, so
    // dividing by 1024 gives MiB.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("import_seconds %.3f\nexport_seconds %.3f\npeak_rss_mib %.1f\n", build, exportTime,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
