#include "ferrovo/logic/filemanagers/MimeApps.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ReplacingFile.h"

namespace vel {
namespace {

constexpr const char* kSection = "[Default Applications]";

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The file as lines; a missing file has none.
std::optional<std::vector<std::string>> ReadLines(const std::string& path, int& errorNumber) {
    std::vector<std::string> lines;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errorNumber = errno ? errno : EIO;
        return std::nullopt;
    }
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, int& errorNumber) {
    std::string text;
    for (const auto& line : lines) text += line + '\n';
    if (ReplaceFileContents(path, text)) return true;
    errorNumber = errno;
    return false;
}

// Where the lines of the default applications' section lie: [begin, end).
struct Section {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
};

Section FindSection(const std::vector<std::string>& lines) {
    Section s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string t = Trimmed(lines[i]);
        if (!s.found && t == kSection) {
            s = {i + 1, lines.size(), true};
        } else if (s.found && !t.empty() && t.front() == '[') {
            s.end = i;
            break;
        }
    }
    return s;
}

// The line of the type within the section, with its value.
std::optional<std::size_t> FindType(const std::vector<std::string>& lines, const Section& s,
                                    const std::string& type, std::string* value = nullptr) {
    for (std::size_t i = s.begin; i < s.end; ++i) {
        auto equals = lines[i].find('=');
        if (equals == std::string::npos || Trimmed(lines[i].substr(0, equals)) != type) continue;
        if (value) *value = Trimmed(lines[i].substr(equals + 1));
        return i;
    }
    return std::nullopt;
}

std::string FirstEntry(const std::string& value) { return Trimmed(value.substr(0, value.find(';'))); }

}  // namespace

std::optional<std::map<std::string, std::string>> SetDefaultApplications(const std::string& path,
                                                                         const std::vector<std::string>& types,
                                                                         const std::string& desktopId,
                                                                         int& errorNumber) {
    auto lines = ReadLines(path, errorNumber);
    if (!lines) return std::nullopt;
    Section s = FindSection(*lines);
    if (!s.found) {
        if (!lines->empty() && !Trimmed(lines->back()).empty()) lines->push_back("");
        lines->push_back(kSection);
        s = {lines->size(), lines->size(), true};
    }
    std::map<std::string, std::string> previous;
    for (const auto& type : types) {
        std::string value;
        std::string line = type + "=" + desktopId + ";";
        if (auto at = FindType(*lines, s, type, &value)) {
            previous[type] = value;
            (*lines)[*at] = line;
        } else {
            previous[type] = "";
            lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(s.begin), line);
            ++s.end;
        }
    }
    if (!WriteLines(path, *lines, errorNumber)) return std::nullopt;
    return previous;
}

bool RestoreDefaultApplications(const std::string& path, const std::map<std::string, std::string>& previous,
                                const std::string& desktopId, int& errorNumber) {
    auto lines = ReadLines(path, errorNumber);
    if (!lines) return false;
    Section s = FindSection(*lines);
    if (!s.found) return true;
    bool changed = false;
    for (const auto& [type, earlier] : previous) {
        std::string value;
        auto at = FindType(*lines, s, type, &value);
        if (!at || FirstEntry(value) != desktopId) continue;
        changed = true;
        if (earlier.empty()) {
            lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(*at));
            --s.end;
        } else {
            (*lines)[*at] = type + "=" + earlier;
        }
    }
    return !changed || WriteLines(path, *lines, errorNumber);
}

bool MimeAppsIsEmpty(const std::string& path) {
    int errorNumber = 0;
    auto lines = ReadLines(path, errorNumber);
    if (!lines) return false;
    for (const auto& line : *lines) {
        std::string t = Trimmed(line);
        if (!t.empty() && t.front() != '[' && t.front() != '#') return false;
    }
    return true;
}

std::string DefaultApplication(const std::string& path, const std::string& type) {
    int errorNumber = 0;
    auto lines = ReadLines(path, errorNumber);
    if (!lines) return "";
    Section s = FindSection(*lines);
    std::string value;
    if (!s.found || !FindType(*lines, s, type, &value)) return "";
    return value;
}

}  // namespace vel
