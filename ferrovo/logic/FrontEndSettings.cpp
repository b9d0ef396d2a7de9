/*
 * Keeps the front-end's settings as string values, one registry key per section below key_, which
 * the constructor makes when missing. Typed reads go through ReadText, and typed writes go through
 * WriteString and then WriteChecked, so integers and booleans are stored as their decimal text.
 * Failed writes and deletions are passed to the shared SilentFailures object instead of being
 * thrown. Of the writers, only WriteChecked and DeleteValue tell the caller whether they
 * succeeded.
 */
#include "ferrovo/logic/FrontEndSettings.h"

#include <charconv>

namespace vel {

// Accepts only text that is wholly one int. "12", "-1" and "+12" give 12, -1 and 12. "", " 5" and
// "12x" give nothing, and so does a number beyond int's range, for which from_chars reports
// result_out_of_range.
std::optional<int> ParseWholeNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a '-' but no '+'.
    if (first != last && *first == '+') {
        ++first;
        // The skipped '+' must be followed by a digit; otherwise "+-3" would reach from_chars as
        // "-3" and parse.
        if (first == last || *first < '0' || *first > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

FrontEndSettings::FrontEndSettings(Registry& registry, SilentFailures& failures, const std::string& title)
    : registry_(registry), failures_(failures), key_("HKEY_CURRENT_USER\\Software\\Norrik\\" + title) {
    // A failed creation is only reported and construction still completes; later reads fall back
    // to their defaults and later writes report their own failures.
    if (!registry_.KeyExists(key_) && !registry_.CreateKey(key_))
        failures_.Report("the registry key " + key_ + " in " + registry_.Path());
}

std::string FrontEndSettings::SectionKey(const std::string& section) const { return JoinKey(key_, section); }

bool FrontEndSettings::ValueExists(const std::string& section, const std::string& name) const {
    return registry_.ValueExists(SectionKey(section), name);
}

std::optional<std::string> FrontEndSettings::ReadText(const std::string& section,
                                                      const std::string& name) const {
    return registry_.ReadString(SectionKey(section), name);
}

std::string FrontEndSettings::ReadString(const std::string& section, const std::string& name,
                                         const std::string& def) const {
    return ReadText(section, name).value_or(def);
}

int FrontEndSettings::ReadInteger(const std::string& section, const std::string& name, int def) const {
    auto text = ReadText(section, name);
    if (!text) return def;
    // Text that is not a whole number, such as "yes", falls back to def just as a missing value
    // does.
    return ParseWholeNumber(*text).value_or(def);
}

bool FrontEndSettings::ReadBool(const std::string& section, const std::string& name, bool def) const {
    // The default goes in as 1 or 0, so a missing value gives def back; any stored nonzero number,
    // such as "-1" or "2", reads as true.
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

void FrontEndSettings::WriteString(const std::string& section, const std::string& name,
                                   const std::string& value) {
    WriteChecked(section, name, value);
}

bool FrontEndSettings::WriteChecked(const std::string& section, const std::string& name,
                                    const std::string& value) {
    if (registry_.WriteString(SectionKey(section), name, value)) return true;
    failures_.Report("the setting " + section + "\\" + name + " in " + registry_.Path());
    return false;
}

void FrontEndSettings::WriteInteger(const std::string& section, const std::string& name, int value) {
    WriteString(section, name, std::to_string(value));
}

void FrontEndSettings::WriteBool(const std::string& section, const std::string& name, bool value) {
    WriteString(section, name, value ? "1" : "0");
}

void FrontEndSettings::WriteStrings(const std::string& section,
                                    const std::vector<std::pair<std::string, std::string>>& values) {
    // An empty list returns at once, without touching the registry and without a report.
    if (values.empty() || registry_.WriteStrings(SectionKey(section), values)) return;
    failures_.Report("the settings of " + section + " in " + registry_.Path());
}

bool FrontEndSettings::DeleteValue(const std::string& section, const std::string& name) {
    // A value another run took away meanwhile counts as removed.
    if (registry_.DeleteValue(SectionKey(section), name) || !ValueExists(section, name)) return true;
    // Reached only when the delete call failed and the value is still present.
    failures_.Report("the setting " + section + "\\" + name + " in " + registry_.Path());
    return false;
}

std::string FrontEndSettings::Title(const std::string& baseName) const {
    // The empty default is how "no title kept" reaches callers.
    return ReadString(kTitles, baseName, "");
}

void FrontEndSettings::SetTitle(const std::string& baseName, const std::string& title) {
    WriteString(kTitles, baseName, title);
}

}  // namespace vel
