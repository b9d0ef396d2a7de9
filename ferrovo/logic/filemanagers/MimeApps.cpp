#include "ferrovo/logic/filemanagers/MimeApps.h"

#include <cerrno>
#include <functional>

#include "ferrovo/logic/filemanagers/SharedConfigFile.h"

namespace vel {
namespace {

constexpr const char* kSection = "[Default Applications]";

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The file's text as lines, and whether its last line ended with a line break, so
// that an unchanged end is written back as it was.
struct Lines {
    std::vector<std::string> lines;
    bool openEnd = false;
    std::string last;
};

Lines SplitLines(const std::string& text) {
    Lines split;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        split.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    split.openEnd = !text.empty() && text.back() != '\n';
    if (split.openEnd) split.last = split.lines.back();
    return split;
}

std::string JoinLines(const Lines& split) {
    std::string text;
    for (const auto& line : split.lines) text += line + '\n';
    if (split.openEnd && !split.lines.empty() && split.lines.back() == split.last) text.pop_back();
    return text;
}

// The file as lines; a missing file has none.
std::optional<std::vector<std::string>> ReadLines(const std::string& path, int& errorNumber) {
    std::string bytes;
    bool exists = false;
    errorNumber = ReadConfigFile(path, bytes, exists);
    if (errorNumber) return std::nullopt;
    return SplitLines(bytes).lines;
}

// Changes the file's lines under the folder's lock; edit returns false to leave it.
bool EditLines(const std::string& path, const std::function<bool(std::vector<std::string>&)>& edit,
               int& errorNumber) {
    errorNumber = EditConfigFile(path, [&](std::string& bytes, bool) {
        Lines split = SplitLines(bytes);
        if (!edit(split.lines)) return kLeaveFile;
        bytes = JoinLines(split);
        return 0;
    });
    return errorNumber == 0;
}

// A byte-order mark before the first line is no part of what it says.
std::string WithoutMark(const std::string& line) {
    return line.rfind("\xEF\xBB\xBF", 0) == 0 ? line.substr(3) : line;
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
        std::string t = Trimmed(i == 0 ? WithoutMark(lines[i]) : lines[i]);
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

// Lines written into a file of CR LF line ends end alike.
std::string LineEndOf(const std::vector<std::string>& lines) {
    return !lines.empty() && lines.front().ends_with('\r') ? "\r" : "";
}

// The lines with desktopId the default of each type; the value each type had before.
std::map<std::string, std::string> SetDefaultsIn(std::vector<std::string>* lines,
                                                 const std::vector<std::string>& types,
                                                 const std::string& desktopId) {
    Section s = FindSection(*lines);
    std::string end = LineEndOf(*lines);
    if (!s.found) {
        if (!lines->empty() && !Trimmed(lines->back()).empty()) lines->push_back(end);
        lines->push_back(kSection + end);
        s = {lines->size(), lines->size(), true};
    }
    std::map<std::string, std::string> previous;
    for (const auto& type : types) {
        std::string value;
        const std::string line = std::string(type).append("=").append(desktopId).append(";").append(end);
        if (auto at = FindType(*lines, s, type, &value)) {
            previous[type] = value;
            (*lines)[*at] = line;
        } else {
            previous[type] = "";
            lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(s.begin), line);
            ++s.end;
        }
    }
    return previous;
}

// True when a line changed.
bool RestoreDefaultsIn(std::vector<std::string>* lines, const std::map<std::string, std::string>& previous,
                       const std::string& desktopId) {
    Section s = FindSection(*lines);
    if (!s.found) return false;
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
            (*lines)[*at] = std::string(type).append("=").append(earlier).append(LineEndOf({(*lines)[*at]}));
        }
    }
    return changed;
}

}  // namespace

std::optional<std::map<std::string, std::string>> SetDefaultApplications(
    const std::string& path, const std::vector<std::string>& types, const std::string& desktopId,
    int& errorNumber, const BeforeDefaultsWrite& beforeWrite) {
    std::map<std::string, std::string> previous;
    bool kept = true;
    bool edited = EditLines(
        path,
        [&](std::vector<std::string>& lines) {
            previous = SetDefaultsIn(&lines, types, desktopId);
            kept = !beforeWrite || beforeWrite(previous);
            return kept;
        },
        errorNumber);
    if (!kept && !errorNumber) errorNumber = ECANCELED;
    if (!edited || !kept) return std::nullopt;
    return previous;
}

bool RestoreDefaultApplications(const std::string& path, const std::map<std::string, std::string>& previous,
                                const std::string& desktopId, int& errorNumber) {
    return EditLines(
        path, [&](std::vector<std::string>& lines) { return RestoreDefaultsIn(&lines, previous, desktopId); },
        errorNumber);
}

bool MimeAppsIsEmpty(const std::string& path) {
    int errorNumber = 0;
    auto lines = ReadLines(path, errorNumber);
    if (!lines) return false;
    for (const auto& line : *lines) {
        std::string t = Trimmed(WithoutMark(line));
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
