// Ferrovo's file-manager entries installed and removed again over the user's own
// configuration files from outside: Thunar's uca.xml, mimeapps.list, the registry
// file, and the system's uca.xml. Every entry of the user's must survive: uca.xml
// comes back byte for byte, each line of mimeapps.list is still there in its order,
// every registry value and kept line is still there, a read-only file and a script of
// the user's are untouched, and a link stays a link.
//
// Input: one byte of flags, then the four files separated by "\n--8<--\n":
//   uca.xml, mimeapps.list, the registry file, the system's uca.xml.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/SilentFailures.h"
#include "ferrovo/logic/filemanagers/FileManagerEntries.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"
#include "platform/RegFile.h"
#include "platform/Registry.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

enum Flags : unsigned {
    kNoUca = 1,              // no uca.xml of the user's: the system's is the start
    kNoMimeApps = 2,         // no mimeapps.list
    kUcaLink = 4,            // uca.xml a link to a file not made yet
    kUcaReadOnly = 8,        // the user made uca.xml read-only
    kMimeAppsReadOnly = 16,  // and mimeapps.list
    kOwnScript = 32,         // a Nautilus script of the user's under one of our names
};

constexpr std::string_view kSeparator = "\n--8<--\n";
constexpr const char* kRecordKey = "HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Desktop Files";

std::vector<std::string> Parts(std::string_view bytes) {
    std::vector<std::string> parts;
    while (parts.size() < 3) {
        auto at = bytes.find(kSeparator);
        if (at == std::string_view::npos) break;
        parts.emplace_back(bytes.substr(0, at));
        bytes.remove_prefix(at + kSeparator.size());
    }
    parts.emplace_back(bytes);
    parts.resize(4);
    return parts;
}

std::string Read(const std::string& path) {
    std::string bytes;
    vel::ReadWholeFile(path, bytes);
    return bytes;
}

void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& text) { return std::string(vel::Trim(text, vel::kLineSpace)); }

// A default of one of the types we set comes back as "type=value" without the
// spaces around it; every other line as it was.
std::string Normal(const std::string& line) {
    std::string bare = line.rfind("\xEF\xBB\xBF", 0) == 0 ? line.substr(3) : line;
    auto equals = bare.find('=');
    if (equals == std::string::npos) return line;
    std::string type = Trimmed(bare.substr(0, equals));
    for (const auto& ours : vel::InstallMimeTypes())
        if (type == ours) return type + "=" + Trimmed(bare.substr(equals + 1));
    return line;
}

// Each line of the user's list is still there, in order.
bool KeepsEveryLine(const std::string& before, const std::string& after) {
    std::vector<std::string> now = Lines(after);
    std::size_t at = 0;
    for (const auto& line : Lines(before)) {
        if (Trimmed(line).empty()) continue;
        while (at < now.size() && Normal(now[at]) != Normal(line)) ++at;
        if (at == now.size()) return false;
        ++at;
    }
    return true;
}

// The registry as its text gives it, without our record.
std::string RegistryWithoutRecord(const std::string& bytes) {
    vel::RegistryContent content = vel::ParseRegFile(bytes);
    content.Delete(kRecordKey);
    return vel::FormatRegFile(content);
}

bool SameValues(const std::vector<vel::RegistryValue>& a, const std::vector<vel::RegistryValue>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.kind == y.kind && x.text == y.text && x.number == y.number;
    });
}

// Every key, value and kept line of the user's is still there as it was.
bool KeepsTheUsersRegistry(const std::string& before, const std::string& after) {
    vel::RegistryContent was = vel::ParseRegFile(before);
    vel::RegistryContent now = vel::ParseRegFile(after);
    bool kept = was.LooseLines() == now.LooseLines();
    was.ForEachKey([&](const vel::RegistryKey& key) {
        const vel::RegistryKey* found = now.Find(key.path);
        if (vel::ContainsNoCase(key.path, "\\Norrik\\Ferrovo\\Desktop Files")) return;
        kept = kept && found && (key.values.empty() || SameValues(key.values, found->values));
    });
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every run writes some forty files, each synced to disk: in memory where the
    // machine has a folder there, or the fuzzer runs at a few inputs a second.
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    // No MIME database to refresh: update-mime-database is not found.
    ::setenv("PATH", (fuzz::WorkFolder() / "no-programs").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    unsigned flags = data[0];
    std::vector<std::string> parts =
        Parts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::string& uca = parts[0];
    const std::string& mimeapps = parts[1];
    const std::string& system = parts[3];

    fs::path root = fuzz::WorkFolder() / "run";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "home");
    ::setenv("XDG_CONFIG_DIRS", (root / "xdg").c_str(), 1);
    vel::DesktopFolders folders{(root / "home/data").string(), (root / "home/config").string()};
    std::string ucaPath = folders.configHome + "/Thunar/uca.xml";
    std::string ucaFile = flags & kUcaLink ? (root / "dotfiles/uca.xml").string() : ucaPath;
    std::string mimeappsPath = folders.configHome + "/mimeapps.list";
    std::string registryPath = (root / "registry.reg").string();
    std::string script = folders.dataHome + "/nautilus/scripts/Make Pilot Doc...";

    Write((root / "xdg/Thunar/uca.xml").string(), system);
    if (flags & kUcaLink) {
        fs::create_directories(root / "dotfiles");
        fs::create_directories(fs::path(ucaPath).parent_path());
        fs::create_symlink(ucaFile, ucaPath);
    } else if (!(flags & kNoUca)) {
        Write(ucaPath, uca);
        if (flags & kUcaReadOnly) fs::permissions(ucaPath, fs::perms::owner_read);
    }
    if (!(flags & kNoMimeApps)) {
        Write(mimeappsPath, mimeapps);
        if (flags & kMimeAppsReadOnly) fs::permissions(mimeappsPath, fs::perms::owner_read);
    }
    if (flags & kOwnScript) Write(script, "#!/bin/sh\n");
    // A record from outside could name any file on the machine: it is left out.
    std::string registryText =
        vel::ContainsNoCase(parts[2], "Desktop Files") ? RegistryWithoutRecord(parts[2]) : parts[2];
    Write(registryPath, registryText);
    std::string userRegistry = RegistryWithoutRecord(Read(registryPath));

    {
        vel::Registry registry(registryPath);
        std::ostringstream err;
        vel::SilentFailures failures(err);
        vel::FrontEndSettings settings(registry, failures);
        vel::FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
        menus.Install(vel::MenuGroup::Doc);
        menus.Install(vel::MenuGroup::Install);
        menus.Remove(vel::MenuGroup::Doc);
        menus.Remove(vel::MenuGroup::Install);
    }

    bool userUca = !(flags & (kNoUca | kUcaLink));
    auto ids = vel::ThunarActionIdsIn(uca);
    bool holdsOurs = ids && std::any_of(ids->begin(), ids->end(), [](const std::string& id) {
                         return id.rfind("ferrovo-make-", 0) == 0;
                     });
    if (userUca && !holdsOurs) Check(Read(ucaPath) == uca);
    if (!userUca) Check(!fs::exists(ucaFile));
    if (flags & kUcaLink) Check(fs::is_symlink(ucaPath));
    if (!(flags & kNoMimeApps)) {
        std::string after = Read(mimeappsPath);
        Check(flags & kMimeAppsReadOnly ? after == mimeapps : KeepsEveryLine(mimeapps, after));
    } else {
        Check(!fs::exists(mimeappsPath));
    }
    if (flags & kOwnScript) Check(Read(script) == "#!/bin/sh\n");
    Check(KeepsTheUsersRegistry(userRegistry, Read(registryPath)));
    return 0;
}
