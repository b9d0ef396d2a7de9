#include "ferrovo/logic/FileManagerMenus.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "ferrovo/logic/filemanagers/FileManagerEntries.h"
#include "ferrovo/logic/filemanagers/MimeApps.h"
#include "ferrovo/logic/filemanagers/MimePackage.h"
#include "ferrovo/logic/filemanagers/SharedConfigFile.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordSection = "Desktop Files";
constexpr const char* kSharedRecord = "shared";
constexpr const char* kBlankFile = "blank";

// The record is one registry string: items separated by '|', their four fields by
// a tab, each field with '%', '|' and control characters written as %XX.
std::string Encode(const std::string& field) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : field) {
        if (c < 0x20 || c == '%' || c == '|' || c == 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        int high = i + 2 < field.size() && field[i] == '%' ? HexDigit(field[i + 1]) : -1;
        int low = high >= 0 ? HexDigit(field[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// An XDG folder variable when it names an absolute path, else the fallback below HOME.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    return HomeFolder() + "/" + fallback;
}

std::string EncodeItems(const std::vector<FileManagerMenus::Item>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += '|';
        text += Encode(item.kind) + '\t' + Encode(item.target) + '\t' + Encode(item.key) + '\t' +
                Encode(item.value);
    }
    return text;
}

std::vector<FileManagerMenus::Item> DecodeItems(const std::string& text) {
    std::vector<FileManagerMenus::Item> items;
    if (text.empty()) return items;
    for (const auto& entry : Split(text, '|')) {
        auto fields = Split(entry, '\t');
        if (fields.size() != 4) continue;
        items.push_back({Decode(fields[0]), Decode(fields[1]), Decode(fields[2]), Decode(fields[3])});
    }
    return items;
}

// A file we wrote is known again by this digest of its content (64-bit FNV-1a), so
// that a file the user has since put in its place is never taken for ours.
std::string Digest(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool IsLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool LinkOrFileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// What update-mime-database makes in a MIME folder besides the packages.
const std::set<std::string> kMimeDatabaseFiles = {
    "aliases",    "generic-icons", "globs",     "globs2", "icons",   "magic",
    "mime.cache", "subclasses",    "treemagic", "types",  "version", "XMLnamespaces"};

// A folder of the generated database holds one description per type and nothing else.
bool IsGeneratedTypeFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".xml") return false;
    }
    return !ec;
}

// Takes away the MIME database generated in a folder that holds no package any more.
void RemoveGeneratedMimeDatabase(const std::string& folder) {
    std::error_code ec;
    fs::path packages = fs::path(folder) / "packages";
    if (fs::exists(packages, ec) && !fs::is_empty(packages, ec)) return;
    std::vector<fs::path> generated;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_symlink(ec)) continue;
        if (entry.is_regular_file(ec) && kMimeDatabaseFiles.count(name)) generated.push_back(entry.path());
        if (entry.is_directory(ec) && name != "packages" && IsGeneratedTypeFolder(entry.path()))
            generated.push_back(entry.path());
    }
    for (const auto& path : generated) fs::remove_all(path, ec);
}

// Held while it lives: one install or removal of file-manager entries at a time, so
// that two programs registering at once do not take each other's earlier defaults
// for the user's. A lock file beside the record's registry file.
class RegistrationLock {
public:
    // The lock is held on the file the name still stands for: one taken away by the
    // run before (RemoveFile) is opened again.
    explicit RegistrationLock(const std::string& registryPath) : path_(registryPath + ".menus.lock") {
        for (int tries = 0; tries < 100; ++tries) {
            fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd_ < 0) return;
            int r;
            do r = ::flock(fd_, LOCK_EX);
            while (r < 0 && errno == EINTR);
            struct stat held {
            }, named{};
            if (r < 0 || (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
                          held.st_ino == named.st_ino && held.st_dev == named.st_dev))
                return;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RegistrationLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    RegistrationLock(const RegistrationLock&) = delete;
    RegistrationLock& operator=(const RegistrationLock&) = delete;

    // Once nothing is installed any more, the lock file goes too.
    void RemoveFile() {
        if (fd_ >= 0) ::unlink(path_.c_str());
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Readable means runnable for the scripts and service menus.
void MakeExecutable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ::chmod(path.c_str(), info.st_mode | ((info.st_mode & 0444) >> 2));
}

}  // namespace

DesktopFolders DesktopFolders::FromEnvironment() {
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CONFIG_HOME", ".config")};
}

FileManagerMenus::FileManagerMenus(FrontEndSettings& settings, std::string programPath,
                                   DesktopFolders folders)
    : settings_(settings), programPath_(std::move(programPath)), folders_(std::move(folders)) {}

std::vector<FileManagerMenus::Item> FileManagerMenus::Recorded(const std::string& name) const {
    return DecodeItems(settings_.ReadString(kRecordSection, name, ""));
}

bool FileManagerMenus::Record(const std::string& name, const std::vector<Item>& items) {
    if (items.empty()) return settings_.DeleteValue(kRecordSection, name);
    return settings_.WriteChecked(kRecordSection, name, EncodeItems(items));
}

// The shared record is added to in one step under the registry's lock.
bool FileManagerMenus::AddShared(const Item& item) {
    std::string key = JoinKey(settings_.Key(), kRecordSection);
    bool added = settings_.Store().EditString(key, kSharedRecord, [&](const std::optional<std::string>& now) {
        std::vector<Item> items = DecodeItems(now.value_or(""));
        items.push_back(item);
        return std::optional<std::string>(EncodeItems(items));
    });
    if (!added)
        settings_.Failures().Report("the setting " + std::string(kRecordSection) + "\\" + kSharedRecord +
                                    " in " + settings_.Store().Path());
    return added;
}

// The folders of the path that do not exist yet are noted first, then made, so that
// the last removal can take away again what only the entries needed.
bool FileManagerMenus::MakeFolders(const std::string& folder) {
    std::vector<std::string> missing;
    for (fs::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        if (LinkOrFileExists(at.string())) break;
        missing.push_back(at.string());
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (!AddShared({"folder", *it, "", ""})) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return true;
}

bool FileManagerMenus::IsInstalled(MenuGroup group) const {
    return !Recorded(std::string(GroupName(group))).empty();
}

// A file of that name that is not ours (the user's own script, a link) is told and
// left as it is: the entry is then missing from that one file manager. A file with
// exactly our content is taken as ours (a record that was lost).
bool FileManagerMenus::WriteFile(const std::string& relativePath, const std::string& content, bool executable,
                                 std::vector<Item>& record, const std::string& recordName) {
    std::string path = folders_.dataHome + "/" + relativePath;
    if (LinkOrFileExists(path)) {
        std::string bytes;
        if (IsLink(path) || ReadWholeFile(path, bytes) != 0 || bytes != content) {
            settings_.Failures().Notice(path + " is not Ferrovo's: left as it is, without Ferrovo's entry");
            return true;
        }
        if (IsReadOnlyFile(path)) {
            settings_.Failures().Notice(path + " is read-only: left as it is");
            return true;
        }
    }
    if (!MakeFolders(fs::path(path).parent_path().string())) return false;
    // The record names the file before it is written, so that no file of ours is
    // ever left that no record names.
    record.push_back({"file", path, "", Digest(content)});
    if (!Record(recordName, record)) {
        record.pop_back();
        return false;
    }
    if (!ReplaceFileContents(path, content)) {
        settings_.Failures().Report(path, errno);
        return false;
    }
    if (executable) MakeExecutable(path);
    return true;
}

// The MIME database not brought up to date is told but fails nothing: the package
// is in place and the next refresh takes it.
bool FileManagerMenus::InstallMimePackage() {
    std::vector<Item> shared = Recorded(kSharedRecord);
    for (const auto& item : shared)
        if (item.kind == "file") return true;
    std::string path = folders_.dataHome + "/" + kMimePackagePath;
    if (!MakeFolders(fs::path(path).parent_path().string())) return false;
    if (!AddShared({"file", path, "", Digest(MimePackageText())})) return false;
    if (!ReplaceFileContents(path, MimePackageText())) {
        settings_.Failures().Report(path, errno);
        return false;
    }
    if (!RefreshMimeDatabase(folders_.dataHome))
        settings_.Failures().Report("the MIME database in " + folders_.dataHome +
                                    "/mime (update-mime-database failed)");
    return true;
}

// uca.xml and mimeapps.list are shared by the groups (and the user), so the note
// that they were made for the entries goes with the shared record.
bool FileManagerMenus::NoteCreated(const std::string& path) {
    // A symbolic link is the user's, whether its file exists yet or not; what is
    // made is the file behind it.
    std::string file = FileBehindLinks(path);
    std::string bytes;
    if (LinkOrFileExists(file)) {
        // A file of nothing but white space is written whole; what it held comes
        // back when nothing else was put into it.
        if (ReadWholeFile(file, bytes) != 0 || bytes.find_first_not_of(" \t\r\n") != std::string::npos)
            return true;
    }
    for (const auto& item : Recorded(kSharedRecord))
        if (item.kind == "created" && item.target == file) return true;
    return AddShared({"created", file, LinkOrFileExists(file) ? kBlankFile : "", bytes});
}

// What a file made for the entries (or a blank one filled) is put back to.
void FileManagerMenus::PutBackCreated(const Item& item) {
    if (!IsUnusedCreatedFile(item.target)) return;
    std::error_code ec;
    std::string bytes;
    if (item.key != kBlankFile)
        fs::remove(item.target, ec);
    else if (ReadWholeFile(item.target, bytes) == 0 && bytes != item.value)
        ReplaceFileContents(item.target, item.value);
}

// Made for the entries and holding nothing else now: for uca.xml, no action or just
// the actions a new one started from, the system file's (Thunar rewrites the file in
// its own form when it starts, so they are known by their unique-ids). Left in place,
// it would hide the system file from then on.
bool FileManagerMenus::IsUnusedCreatedFile(const std::string& path) const {
    if (IsLink(path)) return false;
    if (!path.ends_with(".xml")) return MimeAppsIsEmpty(path);
    if (ThunarActionsAreEmpty(path)) return true;
    std::string bytes;
    if (ReadWholeFile(path, bytes) != 0) return false;
    auto ids = ThunarActionIdsIn(bytes);
    return bytes == ThunarStartingFile() || (ids && ids == ThunarActionIdsIn(ThunarStartingFile()));
}

bool FileManagerMenus::RemoveSharedIfUnused() {
    for (MenuGroup group : kMenuGroups)
        if (IsInstalled(group)) return true;
    std::vector<Item> shared = Recorded(kSharedRecord);
    if (shared.empty()) return true;
    bool removed = RemoveItems(shared);
    std::vector<std::string> folders;
    for (const auto& item : shared) {
        if (item.kind == "created") PutBackCreated(item);
        if (item.kind == "folder") folders.push_back(item.target);
    }
    std::string mime = folders_.dataHome + "/mime";
    bool mimeMade = std::find(folders.begin(), folders.end(), mime) != folders.end();
    if (mimeMade)
        RemoveGeneratedMimeDatabase(mime);
    else if (!RefreshMimeDatabase(folders_.dataHome))
        settings_.Failures().Report("the MIME database in " + folders_.dataHome +
                                    "/mime (update-mime-database failed)");
    // The deepest first; a folder that holds anything is the user's now and stays.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a > b; });
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!IsLink(folder) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
    }
    if (!Record(kSharedRecord, {})) removed = false;
    return removed;
}

// Which file could not take the entries, and why.
void FileManagerMenus::TellSkipped(const std::string& path, int error) {
    // A list Ferrovo cannot read is told by what it holds, not as a failed write.
    const std::string problem = error == EINVAL ? ThunarActionsProblem(path) : "";
    if (error == EACCES && IsReadOnlyFile(path))
        settings_.Failures().Notice(path + " is read-only: left as it is, without Ferrovo's entries");
    else if (!problem.empty())
        settings_.Failures().Notice(path + " " + problem + ": left as it is, without Ferrovo's entries");
    else
        settings_.Failures().Report(path, error);
}

bool FileManagerMenus::InstallThunarActions(MenuGroup group, std::vector<Item>& record,
                                            const std::string& name) {
    std::vector<ThunarAction> actions = ThunarActionsOf(group, programPath_);
    if (actions.empty()) return true;
    std::string uca = folders_.configHome + "/Thunar/uca.xml";
    std::set<std::string> ids;
    for (const auto& action : actions) ids.insert(action.uniqueId);
    if (!MakeFolders(fs::path(uca).parent_path().string()) || !NoteCreated(uca)) return false;
    bool recorded = true;
    int error = EditConfigFile(uca, [&](std::string& bytes, bool exists) {
        if (!exists) bytes = ThunarStartingFile();
        // The same ids go first, so a record that was lost leaves no second copy.
        auto changed = ChangeThunarActions(bytes, actions, ids);
        if (!changed) return EINVAL;
        for (const auto& id : ids) record.push_back({"thunar", uca, id, ""});
        recorded = Record(name, record);
        if (!recorded) return ECANCELED;
        bytes = std::move(*changed);
        return 0;
    });
    if (recorded && error) TellSkipped(uca, error);
    return recorded;
}

// The install group's application is offered to open the handheld files (the file
// manager's "Open With"). It is made their default only when the user asks for that:
// else a double-click on a database still shows it in velconv's viewer.
bool FileManagerMenus::InstallApplication(std::vector<Item>& record, const std::string& name) {
    MenuFile entry = InstallApplicationEntry(programPath_);
    if (!WriteFile(entry.relativePath, entry.content, entry.executable, record, name)) return false;
    if (!installIsDefault_) return true;
    std::string mimeapps = folders_.configHome + "/mimeapps.list";
    if (!MakeFolders(folders_.configHome) || !NoteCreated(mimeapps)) return false;
    std::vector<std::string> types = DefaultTypesToClaim(mimeapps);
    if (types.empty()) return true;
    int error = 0;
    bool recorded = true;
    auto previous = SetDefaultApplications(mimeapps, types, kInstallDesktopId, error,
                                           [&](const std::map<std::string, std::string>& before) {
                                               // The earlier defaults are kept before they are replaced.
                                               for (const auto& [type, value] : before)
                                                   record.push_back({"default", mimeapps, type, value});
                                               recorded = Record(name, record);
                                               return recorded;
                                           });
    if (recorded && !previous) TellSkipped(mimeapps, error);
    return recorded;
}

bool FileManagerMenus::Install(MenuGroup group) {
    RegistrationLock lock(settings_.Store().Path());
    std::string name(GroupName(group));
    RemoveItems(Recorded(name));

    std::vector<Item> record;
    bool installed = Record(name, {}) && InstallMimePackage();
    for (const auto& file : MenuFilesOf(group, programPath_))
        installed = installed && WriteFile(file.relativePath, file.content, file.executable, record, name);
    // The user's own lists (Thunar's actions, the default applications) may refuse
    // the entries, say when one is not a list of ours to read or is read-only: that
    // is told and skipped, as it takes only that file manager's entries; what was put
    // in them is in the record.
    installed = installed && InstallThunarActions(group, record, name);
    if (group == MenuGroup::Install) installed = installed && InstallApplication(record, name);
    installed = installed && Record(name, record);
    if (installed) return true;
    RemoveItems(record);
    Record(name, {});
    RemoveSharedIfUnused();
    return false;
}

bool FileManagerMenus::Remove(MenuGroup group) {
    RegistrationLock lock(settings_.Store().Path());
    std::string name(GroupName(group));
    bool removed = RemoveItems(Recorded(name));
    if (!Record(name, {})) removed = false;
    if (!RemoveSharedIfUnused()) removed = false;
    if (std::none_of(kMenuGroups.begin(), kMenuGroups.end(), [this](MenuGroup g) { return IsInstalled(g); }))
        lock.RemoveFile();
    return removed;
}

bool FileManagerMenus::RemoveItems(const std::vector<Item>& items) {
    bool removed = true;
    std::map<std::string, std::set<std::string>> thunar;
    std::map<std::string, std::map<std::string, std::string>> defaults;
    for (const auto& item : items) {
        if (item.kind == "file") {
            if (!RemoveOwnFile(item)) removed = false;
        } else if (item.kind == "thunar") {
            thunar[item.target].insert(item.key);
        } else if (item.kind == "default") {
            defaults[item.target][item.key] = item.value;
        }
    }
    for (const auto& [uca, ids] : thunar) {
        int error = 0;
        if (!UpdateThunarActions(uca, {}, ids, error)) {
            TellSkipped(uca, error);
            removed = false;
        }
    }
    for (const auto& [mimeapps, previous] : defaults) {
        int error = 0;
        if (!RestoreDefaultApplications(mimeapps, previous, kInstallDesktopId, error)) {
            TellSkipped(mimeapps, error);
            removed = false;
        }
    }
    return removed;
}

// A file goes only while it holds what we wrote: one the user has since changed or
// put in its place (a link included) is theirs and stays, and that is told.
bool FileManagerMenus::RemoveOwnFile(const Item& item) {
    if (!LinkOrFileExists(item.target)) return true;
    std::string bytes;
    bool ours =
        !IsLink(item.target) &&
        (item.value.empty() || (ReadWholeFile(item.target, bytes) == 0 && Digest(bytes) == item.value));
    if (!ours) {
        settings_.Failures().Notice(item.target + " was changed since Ferrovo wrote it: left as it is");
        return true;
    }
    std::error_code ec;
    if (!fs::remove(item.target, ec) && ec) {
        settings_.Failures().Report("(removing) " + item.target, ec.value());
        return false;
    }
    return true;
}

}  // namespace vel
