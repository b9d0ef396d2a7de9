#pragma once
// The registry that both programs share: one text file in the .reg export format
// (see RegFile.h), holding keys of HKEY_CURRENT_USER and HKEY_CLASSES_ROOT.
//
// Every read reads the file again, so a change made by the other program is seen
// at once. Every change is made under an exclusive lock on "<file>.lock", applied
// to the content as it is on disk at that moment, and saved by writing a
// temporary file in the same folder and renaming it into place: two programs that
// write at the same time both keep their change, and a failed write leaves the
// previous file. The file is private to the user (mode 0600); its folder is made
// when missing. A missing file is an empty registry. A file the user made read-only
// (no write permission for anyone) is never replaced: every change is refused. A file
// that cannot be read, or is larger than kLargestRegistryFile, reads as an empty
// registry (told once on the error stream) and refuses every change.
//
// Keys are full paths ("HKEY_CURRENT_USER\Software\Vendor\Product"); names of keys
// and values compare without regard to letter case. The value name "" is the
// key's default value. Strings are 8-bit Windows-1252 text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RegistryContent.h"

namespace vel {

// The largest registry file read: far more than the programs' keys and the desktop
// software's take.
inline constexpr std::uint64_t kLargestRegistryFile = std::uint64_t{16} << 20;

// "parent\child".
std::string JoinKey(std::string_view parent, std::string_view child);

class Registry {
public:
    explicit Registry(std::string path = DefaultPath());

    // $VELMORA_REGISTRY, else $XDG_CONFIG_HOME/velmora/registry.reg, with
    // ~/.config in place of an unset $XDG_CONFIG_HOME.
    static std::string DefaultPath();
    const std::string& Path() const { return path_; }

    // A hive ("HKEY_CURRENT_USER") always exists; a key path that names no
    // hive, or has an empty name in it, never does.
    bool KeyExists(const std::string& key) const;
    bool ValueExists(const std::string& key, const std::string& name) const;
    // The keys directly below key, as spelt when created.
    std::vector<std::string> SubKeys(const std::string& key) const;

    // Nothing when the key or value is missing or the value is of another type.
    std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
    std::optional<std::uint32_t> ReadNumber(const std::string& key, const std::string& name) const;

    // Opens key for writing: true when it exists or was made, with its parents.
    bool CreateKey(const std::string& key);
    // The writes create the key when missing. A line break or NUL in a name or
    // string cannot be kept in the file and is refused.
    bool WriteString(const std::string& key, const std::string& name, const std::string& value);
    bool WriteNumber(const std::string& key, const std::string& name, std::uint32_t value);
    // Several string values of one key in one change of the file: all or none (a
    // program that saves its settings on closing rewrites the file once, not once a
    // value, each rewrite being synced to the disk).
    bool WriteStrings(const std::string& key, const std::vector<std::pair<std::string, std::string>>& values);
    // Removes the key with every key below it; false when it was not there.
    bool DeleteKey(const std::string& key);
    bool DeleteValue(const std::string& key, const std::string& name);

    // Reads, changes and stores one string value in one step under the lock, so that
    // no other writer's change comes in between: edit gets the value as it is (nothing
    // when missing or not a string) and returns the new one, nothing to remove it.
    bool EditString(const std::string& key, const std::string& name,
                    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& edit);

private:
    RegistryContent Load() const;
    // Runs edit on the freshest content under the lock and saves the result when
    // edit returns true. False when edit refused or the file could not be saved.
    bool Change(const std::function<bool(RegistryContent&)>& edit);
    bool WriteValue(const std::string& key, RegistryValue value);

    std::string path_;
};

}  // namespace vel
