#include "ferrovo/logic/FileManagerMenus.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "ferrovo/logic/filemanagers/FileManagerEntries.h"
#include "ferrovo/logic/filemanagers/MimeApps.h"
#include "ferrovo/logic/filemanagers/MimePackage.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"
#include "platform/ReplacingFile.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordSection = "Desktop Files";
constexpr const char* kSharedRecord = "shared";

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

// Readable means runnable for the scripts and service menus.
void MakeExecutable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ::chmod(path.c_str(), info.st_mode | ((info.st_mode & 0444) >> 2));
}

}  // namespace

DesktopFolders DesktopFolders::FromEnvironment() {
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CONFIG_HOME", ".config")};
}

FileManagerMenus::FileManagerMenus(FrontEndSettings& settings, std::string programPath, DesktopFolders folders)
    : settings_(settings), programPath_(std::move(programPath)), folders_(std::move(folders)) {}

std::vector<FileManagerMenus::Item> FileManagerMenus::Recorded(const std::string& name) const {
    std::vector<Item> items;
    std::string text = settings_.ReadString(kRecordSection, name, "");
    if (text.empty()) return items;
    for (const auto& entry : Split(text, '|')) {
        auto fields = Split(entry, '\t');
        if (fields.size() != 4) continue;
        items.push_back({Decode(fields[0]), Decode(fields[1]), Decode(fields[2]), Decode(fields[3])});
    }
    return items;
}

bool FileManagerMenus::Record(const std::string& name, const std::vector<Item>& items) {
    if (items.empty()) return settings_.DeleteValue(kRecordSection, name);
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += '|';
        text += Encode(item.kind) + '\t' + Encode(item.target) + '\t' + Encode(item.key) + '\t' + Encode(item.value);
    }
    return settings_.WriteChecked(kRecordSection, name, text);
}

bool FileManagerMenus::IsInstalled(MenuGroup group) const {
    return !Recorded(std::string(GroupName(group))).empty();
}

bool FileManagerMenus::WriteFile(const std::string& relativePath, const std::string& content, bool executable,
                                 std::vector<Item>& record) {
    std::string path = folders_.dataHome + "/" + relativePath;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!ReplaceFileContents(path, content)) {
        settings_.Failures().Report(path, errno);
        return false;
    }
    if (executable) MakeExecutable(path);
    record.push_back({"file", path, "", ""});
    return true;
}

// The MIME database not brought up to date is told but fails nothing: the package
// is in place and the next refresh takes it.
bool FileManagerMenus::InstallMimePackage() {
    std::vector<Item> shared = Recorded(kSharedRecord);
    for (const auto& item : shared)
        if (item.kind == "file") return true;
    std::vector<Item> added;
    if (!WriteFile(kMimePackagePath, MimePackageText(), false, added)) return false;
    shared.insert(shared.end(), added.begin(), added.end());
    if (!Record(kSharedRecord, shared)) {
        RemoveItems(added);
        return false;
    }
    if (!RefreshMimeDatabase(folders_.dataHome))
        settings_.Failures().Report("the MIME database in " + folders_.dataHome + "/mime (update-mime-database failed)");
    return true;
}

// uca.xml and mimeapps.list are shared by the groups (and the user), so the note
// that they were made for the entries goes with the shared record.
bool FileManagerMenus::NoteCreated(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    std::vector<Item> shared = Recorded(kSharedRecord);
    shared.push_back({"created", path, "", ""});
    return Record(kSharedRecord, shared);
}

bool FileManagerMenus::RemoveSharedIfUnused() {
    for (MenuGroup group : kMenuGroups)
        if (IsInstalled(group)) return true;
    std::vector<Item> shared = Recorded(kSharedRecord);
    if (shared.empty()) return true;
    bool removed = RemoveItems(shared);
    for (const auto& item : shared) {
        if (item.kind != "created") continue;
        bool unused = item.target.ends_with(".xml") ? ThunarActionsAreEmpty(item.target) : MimeAppsIsEmpty(item.target);
        std::error_code ec;
        if (unused) fs::remove(item.target, ec);
    }
    if (!Record(kSharedRecord, {})) removed = false;
    if (!RefreshMimeDatabase(folders_.dataHome))
        settings_.Failures().Report("the MIME database in " + folders_.dataHome + "/mime (update-mime-database failed)");
    return removed;
}

void FileManagerMenus::InstallThunarActions(MenuGroup group, std::vector<Item>& record) {
    std::vector<ThunarAction> actions = ThunarActionsOf(group, programPath_);
    if (actions.empty()) return;
    std::string uca = folders_.configHome + "/Thunar/uca.xml";
    std::set<std::string> ids;
    for (const auto& action : actions) ids.insert(action.uniqueId);
    std::error_code ec;
    fs::create_directories(fs::path(uca).parent_path(), ec);
    if (!NoteCreated(uca)) return;
    int error = 0;
    // The same ids go first, so a record that was lost leaves no second copy.
    if (!UpdateThunarActions(uca, actions, ids, error)) {
        settings_.Failures().Report(uca, error);
        return;
    }
    for (const auto& id : ids) record.push_back({"thunar", uca, id, ""});
}

void FileManagerMenus::InstallDefaultApplication(std::vector<Item>& record) {
    MenuFile entry = InstallApplicationEntry(programPath_);
    if (!WriteFile(entry.relativePath, entry.content, entry.executable, record)) return;
    std::string mimeapps = folders_.configHome + "/mimeapps.list";
    std::error_code ec;
    fs::create_directories(folders_.configHome, ec);
    if (!NoteCreated(mimeapps)) return;
    std::vector<std::string> types = DefaultTypesToClaim(mimeapps);
    if (types.empty()) return;
    int error = 0;
    auto previous = SetDefaultApplications(mimeapps, types, kInstallDesktopId, error);
    if (!previous) {
        settings_.Failures().Report(mimeapps, error);
        return;
    }
    for (const auto& [type, value] : *previous) record.push_back({"default", mimeapps, type, value});
}

bool FileManagerMenus::Install(MenuGroup group) {
    std::string name(GroupName(group));
    RemoveItems(Recorded(name));

    std::vector<Item> record;
    bool installed = InstallMimePackage();
    for (const auto& file : MenuFilesOf(group, programPath_))
        installed = installed && WriteFile(file.relativePath, file.content, file.executable, record);
    // The user's own lists (Thunar's actions, the default applications) may refuse
    // the entries, say when one is not a list of ours to read: that is told and
    // skipped, as it takes only that file manager's entries; what was put in them
    // is in the record.
    if (installed) {
        InstallThunarActions(group, record);
        if (group == MenuGroup::Install) InstallDefaultApplication(record);
    }
    installed = installed && Record(name, record);
    if (installed) return true;
    RemoveItems(record);
    Record(name, {});
    RemoveSharedIfUnused();
    return false;
}

bool FileManagerMenus::Remove(MenuGroup group) {
    std::string name(GroupName(group));
    bool removed = RemoveItems(Recorded(name));
    if (!Record(name, {})) removed = false;
    if (!RemoveSharedIfUnused()) removed = false;
    return removed;
}

bool FileManagerMenus::RemoveItems(const std::vector<Item>& items) {
    bool removed = true;
    std::map<std::string, std::set<std::string>> thunar;
    std::map<std::string, std::map<std::string, std::string>> defaults;
    for (const auto& item : items) {
        if (item.kind == "file") {
            std::error_code ec;
            if (!fs::remove(item.target, ec) && ec) {
                settings_.Failures().Report("(removing) " + item.target, ec.value());
                removed = false;
            }
        } else if (item.kind == "thunar") {
            thunar[item.target].insert(item.key);
        } else if (item.kind == "default") {
            defaults[item.target][item.key] = item.value;
        }
    }
    for (const auto& [uca, ids] : thunar) {
        std::error_code ec;
        if (!fs::exists(uca, ec)) continue;
        int error = 0;
        if (!UpdateThunarActions(uca, {}, ids, error)) {
            settings_.Failures().Report(uca, error);
            removed = false;
        }
    }
    for (const auto& [mimeapps, previous] : defaults) {
        int error = 0;
        if (!RestoreDefaultApplications(mimeapps, previous, kInstallDesktopId, error)) {
            settings_.Failures().Report(mimeapps, error);
            removed = false;
        }
    }
    return removed;
}

}  // namespace vel
