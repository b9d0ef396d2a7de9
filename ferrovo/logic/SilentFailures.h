#pragma once
// Writes that fail without troubling the user: the registry store, the menu entries
// and the file-manager files are written on a best-effort basis, and a failure is
// never shown in a window. So that it is not lost either, each one is told once on
// standard error (a second failure of the same write stays quiet).
#include <iostream>
#include <set>
#include <string>

namespace vel {

class SilentFailures {
public:
    explicit SilentFailures(std::ostream& err = std::cerr) : err_(err) {}

    // what: the thing that could not be written, e.g. a registry value or a file.
    // errorNumber: an errno value that says why, 0 when unknown.
    void Report(const std::string& what, int errorNumber = 0);

    // Tells something left undone on purpose (a file that is not ours, a read-only
    // file), once, as "ferrovo: <text>".
    void Notice(const std::string& text);

    // How many different failures were reported.
    std::size_t Count() const { return seen_.size(); }

private:
    std::ostream& err_;
    std::set<std::string> seen_;
};

}  // namespace vel
