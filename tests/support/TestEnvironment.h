#pragma once
// Test helpers shared by every suite: an isolated environment and private folders.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The folder of this test run; removed when the program ends.
inline std::filesystem::path& IsolatedRoot() {
    static std::filesystem::path root;
    return root;
}

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CONFIG_DIRS, VELMORA_REGISTRY and TMPDIR at a
// folder of the test run, which goes again when the run ends.
inline void IsolateEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    std::filesystem::path root(made);
    IsolatedRoot() = root;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(IsolatedRoot(), ec);
    });
    for (const char* sub : {"home", "config", "data", "tmp"}) std::filesystem::create_directories(root / sub);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("VELMORA_REGISTRY", (root / "config" / "registry.reg").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    // No system-wide configuration (Thunar's uca.xml, say) of the machine the tests run on.
    setenv("XDG_CONFIG_DIRS", (root / "xdg").c_str(), 1);
}

// A fresh folder under TMPDIR, removed when the object goes.
class TempDir {
public:
    TempDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/case-XXXXXX";
        char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
