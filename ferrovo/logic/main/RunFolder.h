#pragma once
// A private folder for one run's temporary files (mode 0700, made with an
// unpredictable name under the temporary folder when first needed), so no other
// user can guess, replace or read them. The folder goes when the run ends and
// nothing was left in it; a file left on purpose (the source of an automatic update
// that stopped, which the user may still be editing) keeps it. A run ended by a
// signal (SIGINT, SIGTERM, SIGHUP) takes the folder and the files named by File along.
#include <map>
#include <string>

namespace vel {

class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The folder with a trailing "/", made on first use; empty when it cannot be made.
    const std::string& Path();
    // A file in the folder, removed should a signal end the run; empty when the
    // folder cannot be made.
    std::string File(const std::string& name);
    // Whether the folder was made.
    bool Made() const { return !path_.empty(); }
    // The end of the run: the folder goes unless something was left in it.
    void RemoveIfEmpty();

private:
    void Forget();

    std::string path_;
    std::map<std::string, int> signalSlots_;  // the names removed on a signal
};

}  // namespace vel
