#include "platform/RegFile.h"

#include <cstdio>
#include <optional>

#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "platform/Windows1252.h"

namespace vel {
namespace {

constexpr std::string_view kRegedit4 = "REGEDIT4";
constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";

// A line's end loses its spaces, tabs and CR; its start only spaces and tabs.
std::string_view TrimRight(std::string_view s) { return TrimEnd(s, kLineSpace); }
std::string_view TrimLeft(std::string_view s) { return TrimStart(s, kSpacesAndTabs); }

// A quoted text at the start of s with \\ and \" escapes; s is left after the
// closing quote. A backslash before any other character stands for itself.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) c = s[++i];
        out += c;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ParseDword(std::string_view hex) {
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    std::uint32_t n = 0;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        n = n << 4 | static_cast<std::uint32_t>(digit);
    }
    return n;
}

// Whether the line is a value whose data is hex bytes: only such a value runs on to
// the next line after a closing backslash. A comment or a line of unknown form that
// ends in a backslash is kept as it stands and never takes the next line (a key's
// header, say) into itself.
bool IsRawValueLine(std::string_view line) {
    line = TrimLeft(line);
    if (!line.empty() && line.front() == '@')
        line.remove_prefix(1);
    else if (!TakeQuoted(line))
        return false;
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=') return false;
    return StartsWithNoCase(TrimLeft(line.substr(1)), "hex");
}

// Splits the text into lines, joining a raw value's continuation lines.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    bool continuing = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = TrimRight(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (continuing)
            lines.back() += TrimLeft(line);
        else
            lines.emplace_back(line);
        // Only a value of some other type runs on; a quoted string ends with its quote.
        std::string& last = lines.back();
        continuing = !last.empty() && last.back() == '\\' && IsRawValueLine(last);
        if (continuing) {
            last.pop_back();
            // The space before the backslash goes too, as it would at the line's end.
            last.resize(TrimRight(last).size());
        }
    }
    return lines;
}

class Parser {
public:
    void Line(std::string_view line) {
        if (line.empty() || line == kRegedit4 || line == kVersion5) return;
        if (line.front() == '[') {
            KeyLine(line);
            if (!key_ && !IsDeletion(line)) Keep(line);
        } else if (!key_ || line.front() == ';' || !ValueLine(TrimLeft(line))) {
            Keep(line);
        }
    }

    RegistryContent Take() { return std::move(content_); }

private:
    static bool IsDeletion(std::string_view line) {
        return line.size() > 1 && line[1] == '-' && line.back() == ']';
    }

    // A line that is no key or value the registry understands stays in the file: in
    // its key's part, or, outside any key, among the loose lines.
    void Keep(std::string_view line) {
        if (key_)
            key_->SetValue(RegistryValue{"", RegistryValue::Kind::Line, std::string(line), 0});
        else
            content_.LooseLines().emplace_back(line);
    }

    void KeyLine(std::string_view line) {
        key_ = nullptr;
        if (line.back() != ']') return;
        std::string_view path = line.substr(1, line.size() - 2);
        if (!path.empty() && path.front() == '-')
            content_.Delete(path.substr(1));
        else
            key_ = content_.Create(path);
    }

    // False when the line is of no form understood here.
    bool ValueLine(std::string_view line) {
        RegistryValue value;
        if (!line.empty() && line.front() == '@') {
            line.remove_prefix(1);
        } else {
            auto name = TakeQuoted(line);
            if (!name) return false;
            value.name = std::move(*name);
        }
        line = TrimLeft(line);
        if (line.empty() || line.front() != '=') return false;
        line = TrimLeft(line.substr(1));
        if (line == "-") {
            key_->DeleteValue(value.name);
            return true;
        }
        if (!line.empty() && line.front() == '"') {
            auto text = TakeQuoted(line);
            if (!text || !TrimLeft(line).empty()) return false;
            value.text = std::move(*text);
        } else if (StartsWithNoCase(line, "dword:")) {
            auto n = ParseDword(line.substr(6));
            if (!n) return false;
            value.kind = RegistryValue::Kind::Number;
            value.number = *n;
        } else if (StartsWithNoCase(line, "hex")) {
            value.kind = RegistryValue::Kind::Raw;
            value.text = std::string(line);
        } else {
            return false;
        }
        key_->SetValue(std::move(value));
        return true;
    }

    RegistryContent content_;
    RegistryKey* key_ = nullptr;
};

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string ValueLine(const RegistryValue& v) {
    if (v.kind == RegistryValue::Kind::Line) return v.text;
    std::string line = v.name.empty() ? "@" : Quoted(v.name);
    line += '=';
    switch (v.kind) {
        case RegistryValue::Kind::String:
            line += Quoted(v.text);
            break;
        case RegistryValue::Kind::Raw:
        case RegistryValue::Kind::Line:
            line += v.text;
            break;
        case RegistryValue::Kind::Number: {
            char hex[16];
            std::snprintf(hex, sizeof hex, "dword:%08x", static_cast<unsigned>(v.number));
            line += hex;
            break;
        }
    }
    return line;
}

}  // namespace

RegistryContent ParseRegFile(std::string_view bytes) {
    std::string decoded;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        decoded = Utf16LeToWindows1252(bytes.substr(2));
        bytes = decoded;
    }
    Parser parser;
    for (const auto& line : LogicalLines(bytes)) parser.Line(line);
    return parser.Take();
}

std::string FormatRegFile(const RegistryContent& content) {
    std::string out = std::string(kRegedit4) + "\r\n";
    for (const auto& line : content.LooseLines()) out += line + "\r\n";
    out += "\r\n";
    content.ForEachKey([&](const RegistryKey& key) {
        out += "[" + key.path + "]\r\n";
        for (const auto& v : key.values) out += ValueLine(v) + "\r\n";
        out += "\r\n";
    });
    return out;
}

}  // namespace vel
