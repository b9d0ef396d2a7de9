/*
 * EditorSettings reads numbers and booleans through its subclass's text reads.
 * RegistryEditorSettings opens a store for each read and write, at its path or the default one,
 * always under the same key.
 */
#include "ferrovo/editor/text/EditorSettings.h"

#include <charconv>

#include "platform/Registry.h"

namespace vel {

namespace {

// The whole text must be a decimal int: "12" and "-3" give a value, while "12a", " 12", "+5", ""
// and numbers beyond int give nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// An empty path opens a default-constructed Registry.
Registry StoreAt(const std::string& path) { return path.empty() ? Registry() : Registry(path); }

}  // namespace

int EditorSettings::ReadInteger(const std::string& name, int defaultValue) const {
    std::optional<std::string> text = ReadText(name);
    if (!text) return defaultValue;
    return WholeNumber(*text).value_or(defaultValue);
}

// Any nonzero number is true; text that is not a number, such as "yes", gives the default.
bool EditorSettings::ReadBool(const std::string& name, bool defaultValue) const {
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

const char* const RegistryEditorSettings::kSettingsKey =
    "HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Settings";

RegistryEditorSettings::RegistryEditorSettings(std::string registryPath)
    : registryPath_(std::move(registryPath)) {}

std::optional<std::string> RegistryEditorSettings::ReadText(const std::string& name) const {
    return StoreAt(registryPath_).ReadString(kSettingsKey, name);
}

void RegistryEditorSettings::WriteText(const std::string& name, const std::string& value) {
    StoreAt(registryPath_).WriteString(kSettingsKey, name, value);
}

}  // namespace vel
