// Times the editor on a 2 MB text: decoding the file's bytes, loading them into the
// text control, scrolling through it page by page with word wrap on, and the Trim and
// Sort rewrites of every line. Runs on the offscreen platform unless told otherwise.
//
//   editor_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>
#include <string>

#include "ferrovo/editor/qt/TSRichEdit.h"
#include "ferrovo/editor/text/EditorFile.h"
#include "ferrovo/editor/text/LineRules.h"

namespace {

constexpr std::size_t kTextBytes = 2'000'000;

// Lines of 20 to 80 characters, Windows line ends, some with spaces at their ends.
const std::string& FileBytes() {
    static const std::string bytes = [] {
        std::string text;
        unsigned seed = 12345;
        while (text.size() < kTextBytes) {
            seed = seed * 1103515245 + 12345;
            int length = 20 + static_cast<int>(seed >> 16) % 61;
            if (seed & 1) text += "  ";
            for (int i = 0; i < length; ++i) text += static_cast<char>(i % 7 == 6 ? ' ' : 'a' + (seed >> (i % 13)) % 26);
            text += "\r\n";
        }
        return text;
    }();
    return bytes;
}

void Decode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vel::DecodeEditorText(FileBytes()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes().size()));
}

void LoadIntoControl(benchmark::State& state) {
    const QString text = vel::DecodeEditorText(FileBytes());
    vel::TSRichEdit control;
    control.resize(550, 400);
    control.show();
    for (auto _ : state) {
        control.SetText(text);
        QCoreApplication::processEvents();
    }
}

void ScrollWrapped(benchmark::State& state) {
    vel::TSRichEdit control;
    control.resize(550, 400);
    control.SetWordWrap(true);
    control.show();
    control.SetText(vel::DecodeEditorText(FileBytes()));
    QScrollBar* bar = control.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        control.viewport()->repaint();
    }
}

void StatusLineAtTheEnd(benchmark::State& state) {
    vel::TSRichEdit control;
    control.resize(550, 400);
    control.SetWordWrap(true);
    control.show();
    control.SetText(vel::DecodeEditorText(FileBytes()));
    control.Select(control.Length(), 0);
    control.CurrentLine();  // the first call lays the whole text out
    for (auto _ : state) benchmark::DoNotOptimize(control.CurrentLine());
}

void Trim(benchmark::State& state) {
    const QString text = vel::DecodeEditorText(FileBytes());
    for (auto _ : state) benchmark::DoNotOptimize(vel::TrimLines(text));
}

void Sort(benchmark::State& state) {
    const QStringList lines = vel::SplitBlock(vel::DecodeEditorText(FileBytes()));
    for (auto _ : state) benchmark::DoNotOptimize(vel::SortLines(lines));
}

BENCHMARK(Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIntoControl)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(StatusLineAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(Trim)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
