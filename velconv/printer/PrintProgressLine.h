#pragma once
// The console's progress of a printout: on a terminal, one line rewritten in place
// a few times a second ("Printing record 1200 of 65504") and at the end what was
// printed; elsewhere nothing, as a log or a pipe has no use for it.
#include <chrono>
#include <ostream>
#include <string>

namespace vel {

class PrintProgressLine {
public:
    PrintProgressLine(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
    ~PrintProgressLine() { End(); }
    PrintProgressLine(const PrintProgressLine&) = delete;
    PrintProgressLine& operator=(const PrintProgressLine&) = delete;

    void Show(int done, int total);
    // The last text of the line, and the line ended.
    void Done(const std::string& text);
    // Ends an open line, so that what follows starts on a line of its own.
    void End();

private:
    std::ostream& err_;
    bool terminal_;
    bool open_ = false;
    std::chrono::steady_clock::time_point shown_{};
};

}  // namespace vel
