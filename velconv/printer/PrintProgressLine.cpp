/*
 * Keeps one terminal line up to date by starting each text with a carriage return and clearing the
 * rest with an escape sequence.
 */
#include "velconv/printer/PrintProgressLine.h"

namespace vel {

namespace {

constexpr auto kInterval = std::chrono::milliseconds(200);

}  // namespace

void PrintProgressLine::Show(int done, int total) {
    if (!terminal_) return;
    auto now = std::chrono::steady_clock::now();
    // The first Show always writes, since open_ starts false; later ones wait kInterval.
    if (open_ && now - shown_ < kInterval) return;
    shown_ = now;
    err_ << "\rPrinting record " << done << " of " << total << "\x1b[K" << std::flush;
    open_ = true;
}

void PrintProgressLine::Done(const std::string& text) {
    if (!terminal_) return;
    err_ << '\r' << text << "\x1b[K\n" << std::flush;
    open_ = false;
}

void PrintProgressLine::End() {
    // open_ is set only on a terminal, so End writes nothing elsewhere.
    if (!open_) return;
    err_ << '\n' << std::flush;
    open_ = false;
}

}  // namespace vel
