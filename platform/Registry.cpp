#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "platform/ControlEscape.h"
#include "platform/RegFile.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace vel {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An open descriptor that is closed on every way out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The whole file; "" when there is no file, nothing when it cannot be read (errno
// then tells why). A registry file holds a few hundred keys of the programs and the
// desktop software; one larger than kLargestRegistryFile is none (/dev/zero, a log
// file named by mistake) and is not read.
std::optional<std::string> ReadRegistryFile(const std::string& path) {
    std::string bytes;
    int error = ReadWholeFile(path, bytes, kLargestRegistryFile);
    if (error == ENOENT) return std::string();
    if (error) {
        errno = error;
        return std::nullopt;
    }
    return bytes;
}

// A registry that cannot be read counts as empty for reading, as the desktop's does;
// the reason is told once, on the error stream, so that an empty user list or menu
// has its explanation.
void TellUnreadable(const std::string& path, int error) {
    static std::mutex told;
    static std::set<std::string> paths;
    std::lock_guard lock(told);
    if (!paths.insert(path).second) return;
    std::fprintf(stderr, "velmora: cannot read the registry file %s: %s; it counts as empty\n",
                 EscapeControls(path).c_str(), ReadErrorText(error).c_str());
}

// Holds an exclusive lock on "<path>.lock" while it lives.
class FileLock {
public:
    explicit FileLock(const std::string& path)
        : fd_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_.get() < 0) return;
        int r;
        do r = ::flock(fd_.get(), LOCK_EX);
        while (r < 0 && errno == EINTR);
        locked_ = r == 0;
    }
    bool Locked() const { return locked_; }

private:
    Fd fd_;
    bool locked_ = false;
};

// A file without any write permission was made read-only on purpose.
bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

bool FitsInFile(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

std::string JoinKey(std::string_view parent, std::string_view child) {
    std::string key(parent);
    key += '\\';
    key += child;
    return key;
}

Registry::Registry(std::string path) : path_(std::move(path)) {}

std::string Registry::DefaultPath() {
    if (std::string named = Env("VELMORA_REGISTRY"); !named.empty()) return named;
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = Env("HOME") + "/.config";
    return config + "/velmora/registry.reg";
}

RegistryContent Registry::Load() const {
    auto bytes = ReadRegistryFile(path_);
    if (!bytes) {
        TellUnreadable(path_, errno);
        return RegistryContent();
    }
    return ParseRegFile(*bytes);
}

bool Registry::Change(const std::function<bool(RegistryContent&)>& edit) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    // The folder's own failure (no permission, say) is the reason, not the missing
    // folder the lock file would meet.
    if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec) {
        errno = ec.value();
        return false;
    }
    FileLock lock(path_);
    if (!lock.Locked()) return false;
    if (IsReadOnly(path_)) {
        errno = EACCES;
        return false;
    }
    // A file that exists but cannot be read must not be replaced by an empty one.
    auto bytes = ReadRegistryFile(path_);
    if (!bytes) return false;
    RegistryContent content = ParseRegFile(*bytes);
    if (!edit(content)) return false;
    return ReplaceFileContents(path_, FormatRegFile(content), FileAccess::Private);
}

bool Registry::KeyExists(const std::string& key) const { return Load().Exists(key); }

bool Registry::ValueExists(const std::string& key, const std::string& name) const {
    RegistryContent content = Load();
    const RegistryKey* k = content.Find(key);
    return k && k->FindValue(name);
}

std::vector<std::string> Registry::SubKeys(const std::string& key) const { return Load().SubKeys(key); }

std::optional<std::string> Registry::ReadString(const std::string& key, const std::string& name) const {
    RegistryContent content = Load();
    const RegistryKey* k = content.Find(key);
    const RegistryValue* v = k ? k->FindValue(name) : nullptr;
    if (!v || v->kind != RegistryValue::Kind::String) return std::nullopt;
    return v->text;
}

std::optional<std::uint32_t> Registry::ReadNumber(const std::string& key, const std::string& name) const {
    RegistryContent content = Load();
    const RegistryKey* k = content.Find(key);
    const RegistryValue* v = k ? k->FindValue(name) : nullptr;
    if (!v || v->kind != RegistryValue::Kind::Number) return std::nullopt;
    return v->number;
}

bool Registry::CreateKey(const std::string& key) {
    if (!RegistryContent::SplitKeyPath(key)) return false;
    if (KeyExists(key)) return true;
    return Change([&](RegistryContent& c) { return c.Create(key) != nullptr; });
}

bool Registry::WriteValue(const std::string& key, RegistryValue value) {
    if (!FitsInFile(value.name) || !FitsInFile(value.text)) return false;
    return Change([&](RegistryContent& c) {
        RegistryKey* k = c.Create(key);
        if (!k) return false;
        k->SetValue(std::move(value));
        return true;
    });
}

bool Registry::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    return WriteValue(key, RegistryValue{name, RegistryValue::Kind::String, value, 0});
}

bool Registry::WriteStrings(const std::string& key,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, text] : values)
        if (!FitsInFile(name) || !FitsInFile(text)) return false;
    return Change([&](RegistryContent& c) {
        RegistryKey* k = c.Create(key);
        if (!k) return false;
        for (const auto& [name, text] : values)
            k->SetValue(RegistryValue{name, RegistryValue::Kind::String, text, 0});
        return true;
    });
}

bool Registry::WriteNumber(const std::string& key, const std::string& name, std::uint32_t value) {
    return WriteValue(key, RegistryValue{name, RegistryValue::Kind::Number, "", value});
}

bool Registry::DeleteKey(const std::string& key) {
    return Change([&](RegistryContent& c) { return c.Delete(key); });
}

bool Registry::DeleteValue(const std::string& key, const std::string& name) {
    return Change([&](RegistryContent& c) {
        RegistryKey* k = c.Find(key);
        return k && k->DeleteValue(name);
    });
}

}  // namespace vel

namespace vel {

bool Registry::EditString(
    const std::string& key, const std::string& name,
    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& edit) {
    if (!FitsInFile(name)) return false;
    return Change([&](RegistryContent& c) {
        RegistryKey* k = c.Find(key);
        const RegistryValue* v = k ? k->FindValue(name) : nullptr;
        std::optional<std::string> now;
        if (v && v->kind == RegistryValue::Kind::String) now = v->text;
        std::optional<std::string> next = edit(now);
        if (next == now) return true;
        if (!next) return k->DeleteValue(name);
        if (!FitsInFile(*next)) return false;
        k = c.Create(key);
        if (!k) return false;
        k->SetValue(RegistryValue{name, RegistryValue::Kind::String, *next, 0});
        return true;
    });
}

}  // namespace vel
