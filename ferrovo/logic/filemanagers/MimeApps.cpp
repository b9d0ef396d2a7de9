#include "ferrovo/logic/filemanagers/MimeApps.h"

#include <cerrno>
#include <functional>

#include "ferrovo/logic/filemanagers/SharedConfigFile.h"
#include "platform/TextTrim.h"

namespace vel {
namespace {

constexpr const char* kSection = "[Default Applications]";

std::string Trimmed(std::string_view text) { return std::string(Trim(text, kLineSpace)); }

// The file's text as lines, and whether its last line ended with a line break, so
// that an unchanged end is written back as it was. Lines end in LF (a CR before it
// stays with the line), or in CR alone in a file that has no LF at all.
struct Lines {
    std::vector<std::string> lines;
    bool openEnd = false;
    std::string last;
    char separator = '\n';
};

Lines SplitLines(const std::string& text) {
    Lines split;
    if (text.find('\n') == std::string::npos && text.find('\r') != std::string::npos) split.separator = '\r';
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(split.separator, start);
        split.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    split.openEnd = !text.empty() && text.back() != split.separator;
    if (split.openEnd) split.last = split.lines.back();
    return split;
}

std::string JoinLines(const Lines& split) {
    std::string text;
    for (const auto& line : split.lines) text += line + split.separator;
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
bool EditLines(const std::string& path, const std::function<bool(Lines&)>& edit, int& errorNumber) {
    errorNumber = EditConfigFile(path, [&](std::string& bytes, bool) {
        Lines split = SplitLines(bytes);
        if (!edit(split)) return kLeaveFile;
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

// What was there before is kept whole: the type's line as it stood (an empty value,
// spaces around "=", its line end), "" for a type without a line. Records of earlier
// versions hold the value alone, which never holds "=".
std::string EarlierLine(const std::string& type, const std::string& earlier, const std::string& end) {
    if (earlier.find('=') != std::string::npos) return earlier;
    return type + "=" + earlier + end;
}

bool IsBlank(const std::string& line) { return Trimmed(line).empty(); }

// The lines with desktopId the default of each type; the line each type had before.
// A section made for the defaults is noted under kSection with what came with it: a
// blank line put before it ("blank"), a last line that had no line break ("open"),
// so that all of it goes again with them.
std::map<std::string, std::string> SetDefaultsIn(Lines* split, const std::vector<std::string>& types,
                                                 const std::string& desktopId) {
    std::map<std::string, std::string> previous;
    std::vector<std::string>* lines = &split->lines;
    Section s = FindSection(*lines);
    std::string end = LineEndOf(*lines);
    if (!s.found) {
        std::string made = split->openEnd ? "open" : "";
        if (!lines->empty() && !IsBlank(lines->back())) {
            lines->push_back(end);
            made = "blank " + made;
        }
        previous[kSection] = made;
        lines->push_back(kSection + end);
        s = {lines->size(), lines->size(), true};
    }
    for (const auto& type : types) {
        std::string line = type;
        line.append("=").append(desktopId).append(";").append(end);
        if (auto at = FindType(*lines, s, type)) {
            previous[type] = (*lines)[*at];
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
bool RestoreDefaultsIn(Lines* split, const std::map<std::string, std::string>& previous,
                       const std::string& desktopId) {
    std::vector<std::string>* lines = &split->lines;
    Section s = FindSection(*lines);
    if (!s.found) return false;
    bool changed = false;
    for (const auto& [type, earlier] : previous) {
        if (type == kSection) continue;
        std::string value;
        auto at = FindType(*lines, s, type, &value);
        if (!at || FirstEntry(value) != desktopId) continue;
        changed = true;
        if (earlier.empty()) {
            lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(*at));
            --s.end;
        } else {
            (*lines)[*at] = EarlierLine(type, earlier, LineEndOf({(*lines)[*at]}));
        }
    }
    // The section made for the defaults goes when nothing else came into it.
    auto made = previous.find(kSection);
    bool empty = true;
    for (std::size_t i = s.begin; i < s.end; ++i) empty = empty && IsBlank((*lines)[i]);
    if (made != previous.end() && empty && s.begin > 0) {
        std::size_t from = s.begin - 1;
        bool atEnd = s.end == lines->size();
        if (made->second.find("blank") != std::string::npos && from > 0 && IsBlank((*lines)[from - 1]))
            --from;
        lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(from),
                     lines->begin() + static_cast<std::ptrdiff_t>(s.end));
        // The last line is written back without the line break it did not have.
        if (atEnd && made->second.find("open") != std::string::npos && !lines->empty()) {
            split->openEnd = true;
            split->last = lines->back();
        }
        changed = true;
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
        [&](Lines& lines) {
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
        path, [&](Lines& lines) { return RestoreDefaultsIn(&lines, previous, desktopId); }, errorNumber);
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
