#pragma once
// A private folder for one run's temporary files (mode 0700, made with an
// unpredictable name under the temporary folder when first needed), so no other
// user can guess, replace or read them. The folder goes when the run ends and
// nothing was left in it; a file left on purpose (the source of an automatic update
// that stopped, which the user may still be editing) keeps it.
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
    // Whether the folder was made.
    bool Made() const { return !path_.empty(); }
    // The end of the run: the folder goes unless something was left in it.
    void RemoveIfEmpty();

private:
    std::string path_;
};

}  // namespace vel
