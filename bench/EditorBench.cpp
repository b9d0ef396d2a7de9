// Times the editor on a 2 MB text: decoding the file's bytes, loading them into the
// text control, scrolling through it page by page with word wrap on, the Trim and Sort
// rewrites of every line, Replace All making 100,000 replacements, Ctrl+End in the
// editor window, and opening the editor window on the file beside a bare text window
// loading the same file (both up to their first paint). Runs on the offscreen platform
// unless told otherwise.
//
//   editor_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "ferrovo/editor/qt/TEditfrmWindow.h"
#include "ferrovo/editor/qt/TSRichEdit.h"
#include "ferrovo/editor/text/EditorFile.h"
#include "ferrovo/editor/text/LineRules.h"
#include "ferrovo/editor/text/TFindfrm.h"

namespace {

constexpr std::size_t kTextBytes = 2'000'000;
constexpr int kReplacements = 100'000;

// Lines of 20 to 80 characters, Windows line ends, some with spaces at their ends.
// Words are separated by spaces, and exactly kReplacements of those separators, spread
// evenly over the text, are semicolons: what Replace All turns into commas.
const std::string& FileBytes() {
    static const std::string bytes = [] {
        std::string text;
        unsigned seed = 12345;
        std::vector<std::size_t> separators;
        while (text.size() < kTextBytes) {
            seed = seed * 1103515245 + 12345;
            int length = 20 + static_cast<int>(seed >> 16) % 61;
            if (seed & 1) text += "  ";
            for (int i = 0; i < length; ++i) {
                if (i % 7 == 6) separators.push_back(text.size());
                text += static_cast<char>(i % 7 == 6 ? ' ' : 'a' + (seed >> (i % 13)) % 26);
            }
            text += "\r\n";
        }
        const std::size_t stride = separators.size() / kReplacements;
        for (int i = 0; i < kReplacements; ++i) text[separators[i * stride]] = ';';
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

// Settings in memory and dialogs that answer Replace All, so that a run asks nothing.
class MemorySettings : public vel::EditorSettings {
public:
    std::optional<std::string> ReadText(const std::string&) const override { return std::nullopt; }
    void WriteText(const std::string&, const std::string&) override {}
};

class AllDialogs : public vel::Dialogs, public vel::EditorPrompts, public vel::EditorDialogs {
public:
    AllDialogs() : EditorDialogs(*this, *this) {}
    vel::MessageAnswer Message(const std::string&, const std::string&, vel::MessageIcon,
                               vel::MessageButtons) override {
        return vel::MessageAnswer::No;
    }
    std::optional<std::string> ChooseFile(const vel::FileDialogSetup&, const std::string&) override {
        return {};
    }
    void ShowStatus(const std::string&) override {}
    vel::ReplaceAnswer AskReplace() override { return vel::ReplaceAnswer::All; }
    bool ShowFindForm(vel::TFindfrm& form) override {
        form.FormShow();
        form.Find1Change(find);
        form.SetReplacement(replacement);
        form.OKbtnClick();
        return true;
    }
    QString find, replacement;
};

QString BenchFile() {
    static QTemporaryDir dir;
    QString name = dir.filePath("bench.txt");
    if (!QFile::exists(name)) {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(FileBytes().data(), static_cast<qint64>(FileBytes().size()));
    }
    return name;
}

// The bench text shown in the window, laid out as the first paint leaves it.
void ShowBenchText(vel::TEditfrmWindow& window, bool wordWrap) {
    window.Open(BenchFile().toStdString());
    window.show();
    window.re->SetWordWrap(wordWrap);
    QCoreApplication::processEvents();
}

// Lets the window's idle work run until the status bar shows the caret's line.
void WaitForLine(vel::TEditfrmWindow& window) {
    while (window.PanelText(0).isEmpty()) QCoreApplication::processEvents();
}

// Every ";" of the text made ",": 100,000 replacements in the 2 MB text. The time ends
// when Replace All returns; with word wrap on, the caret's line in the status bar may
// then still be counted in idle time: ReplaceAllWordWrapUntilLineShown waits for it.
template <bool kWordWrap, bool kUntilLineShown = false>
void ReplaceAll(benchmark::State& state) {
    MemorySettings settings;
    AllDialogs dialogs;
    vel::FindState find;
    dialogs.find = ";";
    dialogs.replacement = ",";
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vel::TEditfrmWindow window(settings, &dialogs, find);
        ShowBenchText(window, kWordWrap);
        const int before = static_cast<int>(window.re->toPlainText().count(';'));
        state.ResumeTiming();
        window.Replace1->trigger();
        if (kUntilLineShown) WaitForLine(window);
        state.PauseTiming();
        replaced = before - static_cast<int>(window.re->toPlainText().count(';'));
        window.re->document()->setModified(false);
        state.ResumeTiming();
    }
    state.counters["replacements"] = replaced;
}

// Ctrl+End in the freshly opened window, up to the repaint of the text; with
// kUntilLineShown up to the moment the status bar shows the caret's line too.
template <bool kWordWrap, bool kUntilLineShown = false>
void CtrlEnd(benchmark::State& state) {
    MemorySettings settings;
    AllDialogs dialogs;
    vel::FindState find;
    for (auto _ : state) {
        state.PauseTiming();
        vel::TEditfrmWindow window(settings, &dialogs, find);
        ShowBenchText(window, kWordWrap);
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(window.re, &press);
        window.re->viewport()->repaint();
        if (kUntilLineShown) WaitForLine(window);
    }
}

// Opening up to the first paint of the text: the editor window, and a bare
// QPlainTextEdit window given the same file's text.
template <bool kEditor>
void OpenToFirstPaint(benchmark::State& state) {
    MemorySettings settings;
    AllDialogs dialogs;
    vel::FindState find;
    for (auto _ : state) {
        if (kEditor) {
            vel::TEditfrmWindow window(settings, &dialogs, find);
            window.Open(BenchFile().toStdString());
            window.show();
            window.re->viewport()->repaint();
        } else {
            QPlainTextEdit window;
            QFile file(BenchFile());
            file.open(QIODevice::ReadOnly);
            window.setPlainText(QString::fromLatin1(file.readAll()));
            window.resize(550, 400);
            window.show();
            window.viewport()->repaint();
        }
    }
}

BENCHMARK_TEMPLATE(ReplaceAll, true)
    ->Name("ReplaceAllWordWrap")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(ReplaceAll, true, true)
    ->Name("ReplaceAllWordWrapUntilLineShown")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(ReplaceAll, false)
    ->Name("ReplaceAllNoWrap")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(CtrlEnd, true)
    ->Name("CtrlEndWordWrap")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(CtrlEnd, true, true)
    ->Name("CtrlEndWordWrapUntilLineShown")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(CtrlEnd, false)
    ->Name("CtrlEndNoWrap")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(OpenToFirstPaint, true)
    ->Name("OpenEditorWindow")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(OpenToFirstPaint, false)
    ->Name("OpenBareTextWindow")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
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
