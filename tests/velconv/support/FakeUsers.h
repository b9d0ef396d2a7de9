#pragma once
// A HotSync user list of fixed names, with folders named after them in desktopPath,
// that records what it was asked to install.
#include <string>
#include <utility>
#include <vector>

#include "velconv/logic/UserDirectory.h"

class FakeUsers : public vel::UserDirectory {
public:
    explicit FakeUsers(std::vector<std::string> names = {"Ann", "Bob", "Cy"}) : names_(std::move(names)) {}
    int UserCount() const override { return static_cast<int>(names_.size()); }
    std::string UserName(int user) const override { return names_.at(static_cast<std::size_t>(user)); }
    int LastUser() const override { return lastUser; }
    bool InstallFile(int user, const std::string& fileName) override {
        installs.emplace_back(user, fileName);
        return true;
    }

    std::string DesktopPath() const override { return desktopPath; }
    // Each user's folder is named after the user, unless `folders` names them.
    std::string UserFolder(int user) const override {
        return folders.empty() ? UserName(user) : folders.at(static_cast<std::size_t>(user));
    }

    std::vector<std::pair<int, std::string>> installs;
    int lastUser = -1;
    std::string desktopPath;
    std::vector<std::string> folders;

private:
    std::vector<std::string> names_;
};
