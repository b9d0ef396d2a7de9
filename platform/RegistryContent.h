#pragma once
// The keys and values of the registry store, held in memory between reading the
// file and writing it back.
//
// A key path is a backslash-separated list of names that starts with a hive
// ("HKEY_CURRENT_USER\Software\Vendor"). Names compare without regard to letter
// case; a key keeps the spelling it was created with. Creating a key creates the
// keys above it, as the Windows registry does, so every stored key's parents are
// stored too. A hive itself always exists and cannot be deleted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct RegistryValue {
    // Raw keeps a value of any other type (hex:, hex(2):, ...) as its text in the
    // file, so that a rewrite of the file does not lose it. Line is no value at all
    // but a line of the key's part of the file kept as it stood (a comment, a value
    // of a form not understood): lookups pass over it, a rewrite keeps it.
    enum class Kind { String, Number, Raw, Line };

    std::string name;  // "" is the key's default value
    Kind kind = Kind::String;
    std::string text;  // the string, the raw text after '=', or the whole kept line
    std::uint32_t number = 0;
};

struct RegistryKey {
    std::string path;  // as first spelt
    std::vector<RegistryValue> values;

    const RegistryValue* FindValue(std::string_view name) const;
    void SetValue(RegistryValue value);
    bool DeleteValue(std::string_view name);
};

class RegistryContent {
public:
    // The names of a valid key path, or nothing: an unknown hive, an empty name,
    // or a line break or NUL anywhere (the file could not hold it).
    static std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

    bool Exists(std::string_view path) const;
    const RegistryKey* Find(std::string_view path) const;
    RegistryKey* Find(std::string_view path);
    // The key, created with its parents when missing; null for an invalid path.
    RegistryKey* Create(std::string_view path);
    // Removes the key and every key below it; false when there was none.
    bool Delete(std::string_view path);
    // The names of the keys directly below, in stored spelling and tree order.
    std::vector<std::string> SubKeys(std::string_view path) const;

    // Lines of the file that belong to no key (comments before the first key, the
    // lines of a key that could not be read), kept as they stood.
    std::vector<std::string>& LooseLines() { return looseLines_; }
    const std::vector<std::string>& LooseLines() const { return looseLines_; }

    // Every key in tree order: a key comes before the keys below it.
    template <typename F>
    void ForEachKey(F&& visit) const {
        for (const auto& [folded, key] : keys_) visit(key);
    }

private:
    using FoldedPath = std::vector<std::string>;
    static FoldedPath Fold(const std::vector<std::string>& names);

    std::map<FoldedPath, RegistryKey> keys_;
    std::vector<std::string> looseLines_;
};

}  // namespace vel
