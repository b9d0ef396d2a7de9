#pragma once
// A private folder (mode 0700) for the files a library writes by name before they are
// moved into place, removed with everything in it when the object goes.
#include <string>

namespace vel {

class WorkFolder {
public:
    // Made under $TMPDIR (or /tmp) with the given prefix; Path() is empty when that failed.
    explicit WorkFolder(const std::string& prefix = "velmora-");
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& Path() const { return path_; }
    int Error() const { return error_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    int error_ = 0;
};

// The folder new temporary files go to: $TMPDIR, else /tmp.
std::string TemporaryRoot();

}  // namespace vel
