#pragma once
// A printer of fixed-width characters for the printout suites: every character is 10
// pixels wide ('W' 1000), a line 10 high, 20 pixels an inch unless the job says
// otherwise (so a line narrower than 140 pixels, 14 characters, fits), and whatever
// is drawn goes to a transcript.
#include <memory>
#include <string>
#include <vector>

#include "velconv/print/PrintoutTarget.h"

struct PrintedLine {
    int page;
    int x;
    int y;
    std::string text;
};

struct PrintJob {
    std::string title;
    int pageHeight = 1000;
    int pixelsPerInch = 20;
    std::vector<PrintedLine> lines;
    int pages = 0;
    bool ended = false;
    bool abandoned = false;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(line.text);
        return texts;
    }
};

class FakePage : public vel::PrinterPage {
public:
    explicit FakePage(PrintJob& job) : job_(job) { job_.pages = 1; }
    ~FakePage() override { job_.ended = true; }

    int TextWidth(const std::string& text) override {
        int width = 0;
        for (char c : text) width += c == 'W' ? 1000 : 10;
        return width;
    }
    int TextHeight(const std::string&) override { return 10; }
    void DrawText(int x, int y, const std::string& text) override {
        job_.lines.push_back({job_.pages, x, y, text});
    }
    void NewPage() override { ++job_.pages; }
    void Abandon() override { job_.abandoned = true; }
    int PageHeight() const override { return job_.pageHeight; }
    int PixelsPerInch() const override { return job_.pixelsPerInch; }

private:
    PrintJob& job_;
};

class FakePrintTarget : public vel::PrintoutTarget {
public:
    bool ChoosePrinter(const std::string& database) override {
        ++dialogs;
        chosenFor = database;
        return accept;
    }
    std::unique_ptr<vel::PrinterPage> StartJob(const std::string& title) override {
        if (!printerReady) return nullptr;
        job.title = title;
        ++jobs;
        return std::make_unique<FakePage>(job);
    }

    // Notes every step; answers false (stop) once `stopAt` records are done.
    bool Progress(int done, int total) override {
        progress.emplace_back(done, total);
        return done != stopAt;
    }
    bool Finish() override {
        ++finished;
        return finishes;
    }
    std::string FinishError() const override { return finishes ? "" : "No space left on device"; }

    bool accept = true;
    int stopAt = -1;
    bool finishes = true;
    int finished = 0;
    std::string chosenFor;
    std::vector<std::pair<int, int>> progress;
    bool printerReady = true;
    int dialogs = 0;
    int jobs = 0;
    PrintJob job;
};
