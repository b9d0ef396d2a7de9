/*
 * Keys live in a map from the case-folded names of their path to the key, and the path spelling
 * the key was created with is kept in the key itself. Comparing name vectors places a key just
 * before everything below it, so each subtree is one unbroken run of the map; Delete and SubKeys
 * walk that run. Every public lookup first passes the path through SplitKeyPath and Fold. A key's
 * values are a vector in file order, searched one by one.
 */
#include "platform/RegistryContent.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace vel {
namespace {

constexpr std::array<std::string_view, 5> kHives = {
    "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_CONFIG"};

// The hive's own spelling, or nothing for a name that is no hive.
std::optional<std::string_view> Hive(std::string_view name) {
    // The returned view points into kHives, so the stored hive name is always spelt this way, e.g.
    // "hkey_current_user" becomes "HKEY_CURRENT_USER".
    auto it = std::find_if(kHives.begin(), kHives.end(),
                           [&](std::string_view h) { return NamesEqualNoCase(h, name); });
    return it == kHives.end() ? std::nullopt : std::optional<std::string_view>(*it);
}

bool IsNamed(const RegistryValue& v, std::string_view name) {
    // A kept line is never matched by name, not even by the default value's empty name, so
    // lookups, replacement and deletion pass over it.
    return v.kind != RegistryValue::Kind::Line && NamesEqualNoCase(v.name, name);
}

}  // namespace

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    for (const auto& v : values)
        if (IsNamed(v, name)) return &v;
    return nullptr;
}

void RegistryKey::SetValue(RegistryValue value) {
    // Kept lines are only ever appended, so two identical lines both stay.
    if (value.kind == RegistryValue::Kind::Line) {
        values.push_back(std::move(value));
        return;
    }
    for (auto& v : values) {
        // Replacing in place keeps the value's position among the key's lines when the file is
        // rewritten.
        if (IsNamed(v, value.name)) {
            value.name = v.name;  // a value keeps its first spelling, as a key does
            v = std::move(value);
            return;
        }
    }
    values.push_back(std::move(value));
}

bool RegistryKey::DeleteValue(std::string_view name) {
    auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return IsNamed(v, name); });
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}

std::optional<std::vector<std::string>> RegistryContent::SplitKeyPath(std::string_view path) {
    if (path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return std::nullopt;
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('\\', start);
        // With npos as the length, substr takes the rest of the path.
        std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        // This rejects an empty path, a trailing or doubled backslash, and a leading one, so names
        // is never empty below.
        if (name.empty()) return std::nullopt;
        names.emplace_back(name);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    auto hive = Hive(names.front());
    if (!hive) return std::nullopt;
    names.front() = *hive;
    return names;
}

RegistryContent::FoldedPath RegistryContent::Fold(const std::vector<std::string>& names) {
    FoldedPath folded;
    folded.reserve(names.size());
    for (const auto& n : names) folded.push_back(FoldCase(n));
    return folded;
}

bool RegistryContent::Exists(std::string_view path) const {
    auto names = SplitKeyPath(path);
    if (!names) return false;
    // A hive alone (one name) exists even when nothing is stored for it.
    return names->size() == 1 || keys_.count(Fold(*names)) > 0;
}

const RegistryKey* RegistryContent::Find(std::string_view path) const {
    auto names = SplitKeyPath(path);
    if (!names) return nullptr;
    auto it = keys_.find(Fold(*names));
    return it == keys_.end() ? nullptr : &it->second;
}

RegistryKey* RegistryContent::Find(std::string_view path) {
    // The pointer is to an element of keys_, which this non-const object owns.
    return const_cast<RegistryKey*>(std::as_const(*this).Find(path));
}

RegistryKey* RegistryContent::Create(std::string_view path) {
    auto names = SplitKeyPath(path);
    if (!names) return nullptr;
    FoldedPath folded = Fold(*names);
    // The hive is stored only when a value is set on the hive itself.
    std::size_t first = names->size() == 1 ? 1 : 2;
    // A new key is spelt below its parent as the parent is already spelt.
    std::string spelt = names->front();
    RegistryKey* key = nullptr;
    // For "HKEY_CURRENT_USER\A\B" the loop runs at depths 2 and 3 and stores [hkcu, a] and [hkcu,
    // a, b]; for a hive alone it runs at depth 1 only.
    for (std::size_t depth = first; depth <= names->size(); ++depth) {
        if (depth > 1) spelt += '\\' + (*names)[depth - 1];
        FoldedPath prefix(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(depth));
        auto [it, added] = keys_.try_emplace(std::move(prefix));
        if (added) it->second.path = spelt;
        key = &it->second;
        // The next name is appended to the stored spelling: with "HKEY_CURRENT_USER\SOFTWARE"
        // stored, creating "hkey_current_user\software\New" gives
        // "HKEY_CURRENT_USER\SOFTWARE\New".
        spelt = key->path;
    }
    return key;
}

bool RegistryContent::Delete(std::string_view path) {
    auto names = SplitKeyPath(path);
    if (!names || names->size() == 1) return false;
    FoldedPath folded = Fold(*names);
    // This is the key itself or, when it is not stored, its first stored descendant; the loop then
    // stops at the first entry that does not start with folded.
    auto first = keys_.lower_bound(folded);
    auto last = first;
    while (last != keys_.end() && last->first.size() >= folded.size() &&
           std::equal(folded.begin(), folded.end(), last->first.begin()))
        ++last;
    if (first == last) return false;
    keys_.erase(first, last);
    return true;
}

std::vector<std::string> RegistryContent::SubKeys(std::string_view path) const {
    std::vector<std::string> result;
    auto names = SplitKeyPath(path);
    if (!names) return result;
    FoldedPath folded = Fold(*names);
    // upper_bound skips the key itself. The loop breaks at the first entry that is no descendant
    // and keeps only those one level down, taking each name from the stored spelling after its
    // last backslash.
    for (auto it = keys_.upper_bound(folded); it != keys_.end(); ++it) {
        const FoldedPath& p = it->first;
        if (p.size() <= folded.size() || !std::equal(folded.begin(), folded.end(), p.begin())) break;
        if (p.size() == folded.size() + 1) {
            const std::string& full = it->second.path;
            result.push_back(full.substr(full.rfind('\\') + 1));
        }
    }
    return result;
}

}  // namespace vel
