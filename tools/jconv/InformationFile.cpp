/*
 * Turns a database's settings and fields into key=value text and back. Writing goes through Lines,
 * which escapes each value and ends each line with CR LF, and the whole text is converted to UTF-8
 * at the end only when that is chosen. Reading first decides the encoding, with NamesUtf8 looking
 * for the encoding line before anything is parsed, and converts UTF-8 text to Windows-1252. A
 * fresh InformationReader then walks the lines, sending field.N.* keys to FieldLine and other keys
 * through a table of setters that write into its database; it stops at the first refusal and
 * applies the fields= count last.
 */
#include "tools/jconv/InformationFile.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

#include "tools/jconv/TextEncoding.h"

namespace jconv {
namespace {

constexpr std::string_view kUtf8Name = "utf-8";
constexpr std::string_view kWindows1252Name = "windows-1252";

// Flag words are written as four hexadecimal digits, so 2049 becomes "0x0801"; ParseNumber reads
// the 0x form back.
std::string Hex16(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

class Lines {
public:
    void Add(std::string_view key, std::string_view value) {
        text_.append(key).append("=").append(EscapeValue(value)).append("\r\n");
    }
    void Add(std::string_view key, long long value) { Add(key, std::to_string(value)); }
    void Comment(std::string_view text) { text_.append("# ").append(text).append("\r\n"); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

void WriteField(Lines& out, const JFileField& field, std::size_t index) {
    const std::string key = "field." + std::to_string(index + 1) + ".";
    out.Add(key + "name", field.name);
    out.Add(key + "type", TypeText(field.type));
    out.Add(key + "width", field.width);
    // extra, extra2 and default are written only when set. The reader leaves them 0 or empty when
    // their lines are absent, so the database comes back the same.
    if (field.extra) out.Add(key + "extra", field.extra);
    if (field.extra2) out.Add(key + "extra2", field.extra2);
    // Each popup item gets its own line, in order; FieldLine appends each one, so the order is
    // kept.
    for (const auto& item : field.popup) out.Add(key + "popup", item);
    if (!field.defaultValue.empty()) out.Add(key + "default", field.defaultValue);
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    // Accepts an optional minus, then decimal digits or 0x and hexadecimal digits, so "-0x10"
    // gives -16. The digits must fill the rest of the text, fit a long long and, with the sign,
    // fit T's range. For std::uint16_t, "-1" and "65536" fail, and "-" or "0x" alone fail because
    // no digits are read.
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned long long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    long long value = static_cast<long long>(magnitude);
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    if (negative) value = -value;
    if (value < static_cast<long long>(std::numeric_limits<T>::min()) ||
        value > static_cast<long long>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(value);
}

// Reads the lines of an information file already in Windows-1252.
class InformationReader {
public:
    InformationRead Read(std::string_view text) {
        // Line numbers count every line, comments and blank ones included, so messages name the
        // line as it stands in the file. Only LF splits lines, and a CR before it is stripped. The
        // first refusal returns with the error set and no layout.
        std::size_t number = 0;
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty() || line[0] == '#') continue;
            if (!ReadLine(line, number)) return std::move(result_);
        }
        if (!Finish()) return std::move(result_);
        result_.layout = std::move(db_);
        return std::move(result_);
    }

private:
    using Setter = std::function<bool(std::string_view)>;

    bool ReadLine(std::string_view line, std::size_t number) {
        line_ = number;
        // A database's texts end at a NUL, so one inside a value would cut it or, in a
        // list, start the next item early.
        if (line.find('\0') != std::string_view::npos) return Refuse("the line holds a NUL byte");
        // The key ends at the first '='; everything after it, including any further '=', is the
        // value, which is unescaped before use.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return Refuse("there is no key=value");
        std::string key(line.substr(0, equals));
        auto value = UnescapeValue(line.substr(equals + 1));
        if (!value) return Refuse("the value of " + key + " has a malformed escape");
        // Keys starting with "field." go to FieldLine. All other keys must be in the TopLevel
        // table; an unknown one only warns.
        if (key.rfind("field.", 0) == 0) return FieldLine(key, *value);
        auto setter = TopLevel().find(key);
        if (setter == TopLevel().end()) {
            result_.warnings.push_back(Where() + "the key " + key + " is not known; the line is ignored");
            return true;
        }
        return setter->second(*value) || Refuse("\"" + *value + "\" is not a valid value of " + key);
    }

    template <typename T>
    Setter Number(T& target) {
        // The setter keeps a reference to its target, a member of db_ or of one of its fields, and
        // leaves the target unchanged when the text is not a number in T's range.
        return [&target](std::string_view v) {
            auto n = ParseNumber<T>(v);
            if (n) target = *n;
            return n.has_value();
        };
    }
    Setter Text(std::string& target) {
        return [&target](std::string_view v) {
            target = v;
            return true;
        };
    }

    const std::map<std::string, Setter>& TopLevel() {
        // The table is built on first use and kept in topLevel_. Its setters hold this and
        // references to db_'s members, so they act on this reader's database. Repeating a key
        // overwrites the earlier value, except group, which opens another group each time.
        if (!topLevel_.empty()) return topLevel_;
        // encoding only checks its value, since the text was converted before the reader ran.
        // group.item adds to the last group opened, and it is refused before any group exists or
        // when its value is empty.
        topLevel_ = {
            {"encoding", [](std::string_view v) { return v == kUtf8Name || v == kWindows1252Name; }},
            {"version", [this](std::string_view v) { return SetVersion(v); }},
            {"title", Text(db_.title)},
            {"databaseflags", Number(db_.databaseFlags)},
            {"marker", Number(db_.marker)},
            {"datawidth", Number(db_.dataWidth)},
            {"sort1", Number(db_.sortFields[0])},
            {"sort2", Number(db_.sortFields[1])},
            {"sort3", Number(db_.sortFields[2])},
            {"findfield", Number(db_.findField)},
            {"findstring", Text(db_.findString)},
            {"filterfield", Number(db_.filterField)},
            {"filterstring", Text(db_.filterString)},
            {"lockpassword", Number(db_.lockPassword)},
            {"flags", Number(db_.flags)},
            {"firstcolumn", Number(db_.firstColumn)},
            {"password", Text(db_.password)},
            {"fields", [this](std::string_view v) { return SetFieldCount(v); }},
            {"group", [this](std::string_view v) { return OpenGroup(v); }},
            {"group.item", [this](std::string_view v) { return AddGroupItem(v); }},
        };
        return topLevel_;
    }

    bool SetVersion(std::string_view v) {
        if (v == "2" || v == "3")
            db_.version = JFileVersion::V2;
        else if (v == "4")
            db_.version = JFileVersion::V4;
        else if (v == "5")
            db_.version = JFileVersion::V5;
        else
            return false;
        return true;
    }

    bool SetFieldCount(std::string_view v) {
        auto n = ParseNumber<int>(v);
        // The count may be 0 up to kMaxFieldsV4. It takes effect only in Finish, after every field
        // line has been read.
        if (!n || *n < 0 || *n > kMaxFieldsV4) return false;
        fieldCount_ = *n;
        return true;
    }

    bool OpenGroup(std::string_view v) {
        // The value is a 5-character tag and a field letter, such as calv1c; later group.item
        // lines fill the group it opens.
        if (v.size() != 6 || FieldOfLetter(v[5]) < 0) return false;
        db_.otherGroups.push_back({std::string(v.substr(0, 5)), v[5], {}});
        return true;
    }

    bool AddGroupItem(std::string_view v) {
        if (db_.otherGroups.empty() || v.empty()) return false;
        db_.otherGroups.back().items.emplace_back(v);
        return true;
    }

    bool FieldLine(const std::string& key, const std::string& value) {
        // For "field.2.name", rest is "2.name": the number before the first dot is 2, and what
        // follows the dot is name. A number outside 1 to kMaxFieldsV4, or a key with no second
        // dot, is refused.
        std::string_view rest = std::string_view(key).substr(6);
        std::size_t dot = rest.find('.');
        auto n = ParseNumber<int>(rest.substr(0, dot));
        if (!n || *n < 1 || *n > kMaxFieldsV4 || dot == std::string_view::npos)
            return Refuse("the key " + key + " names no field from 1 to " + std::to_string(kMaxFieldsV4));
        auto index = static_cast<std::size_t>(*n - 1);
        // Fields may appear in any order. A first line for field 5 creates fields 1 to 5 with
        // default values, which later lines fill in.
        if (db_.fields.size() <= index) db_.fields.resize(index + 1);
        JFileField& field = db_.fields[index];
        std::string_view what = rest.substr(dot + 1);
        bool ok = true;
        if (what == "name") {
            // Names are cut to kMaxFieldName (20) characters, the room a field name has in the
            // block.
            field.name = value.substr(0, std::min(value.size(), kMaxFieldName));
        } else if (what == "type") {
            auto code = ParseTypeText(value);
            ok = code.has_value();
            if (ok) field.type = *code;
        } else if (what == "width") {
            ok = Number(field.width)(value);
        } else if (what == "extra") {
            ok = Number(field.extra)(value);
        } else if (what == "extra2") {
            ok = Number(field.extra2)(value);
        } else if (what == "popup") {
            field.popup.push_back(value);
        } else if (what == "default") {
            field.defaultValue = value;
        } else {
            // An unknown sub-key only warns; ok stays true, so reading goes on.
            result_.warnings.push_back(Where() + "the key " + key + " is not known; the line is ignored");
        }
        return ok || Refuse("\"" + value + "\" is not a valid value of " + key);
    }

    bool Finish() {
        // line_ is cleared so that an error found after the last line carries no line number.
        line_ = 0;
        // With fields=3 and lines up to field.2, the list is padded to three default fields, while
        // a field.4 line would be refused. Without fields=, the count is the highest field number
        // seen.
        if (fieldCount_ && db_.fields.size() > static_cast<std::size_t>(*fieldCount_))
            return Refuse("the file describes field " + std::to_string(db_.fields.size()) +
                          " but gives fields=" + std::to_string(*fieldCount_));
        if (fieldCount_) db_.fields.resize(static_cast<std::size_t>(*fieldCount_));
        return true;
    }

    std::string Where() const { return line_ ? "line " + std::to_string(line_) + ": " : ""; }
    bool Refuse(const std::string& message) {
        result_.error = Where() + message;
        return false;
    }

    JFileDatabase db_;
    std::optional<int> fieldCount_;
    std::size_t line_ = 0;
    std::map<std::string, Setter> topLevel_;
    InformationRead result_;
};

// The encoding line is read before the rest, since it tells how to read the rest.
bool NamesUtf8(std::string_view text) {
    // Answers true only for a line that is exactly encoding=utf-8, wherever it stands in the file;
    // spaces or escapes in it stop the match.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == "encoding=utf-8") return true;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return false;
}

}  // namespace

std::string EscapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        // A space is escaped only as the first or last byte, so " a b " becomes "\x20a b\x20".
        // Bytes of 0x80 and above pass unchanged.
        bool edgeSpace = c == ' ' && (i == 0 || i + 1 == value.size());
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F || edgeSpace) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> UnescapeValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the end of the text has nothing to escape and is refused, as is any
        // letter after it other than \, n, r, t or x.
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                unsigned byte = 0;
                auto digits = text.substr(i + 1, 2);
                auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
                // \x needs exactly two hexadecimal digits, in either case, and may not give 0. So
                // "\x41" gives A, while "\x4" and "\x00" are refused, in line with ReadLine
                // refusing a raw NUL.
                if (digits.size() != 2 || error != std::errc() || end != digits.data() + 2 || byte == 0)
                    return std::nullopt;
                out += static_cast<char>(byte);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::string WriteInformationFile(const JFileDatabase& db, bool utf8) {
    Lines out;
    // Key order does not matter to the reader, because fields= is applied only after all lines are
    // read; these two comment lines are skipped on reading.
    out.Comment("jconv95 information file: the settings of a JFile database that its CSV file cannot hold.");
    out.Comment("One key=value a line; \"jconv95 1\" reads it back.");
    out.Add("encoding", utf8 ? kUtf8Name : kWindows1252Name);
    out.Add("version", VersionName(db.version));
    out.Add("title", db.title);
    out.Add("databaseflags", Hex16(db.databaseFlags));
    out.Add("marker", db.marker);
    out.Add("datawidth", db.dataWidth);
    for (std::size_t s = 0; s < db.sortFields.size(); ++s)
        out.Add("sort" + std::to_string(s + 1), db.sortFields[s]);
    out.Add("findfield", db.findField);
    out.Add("findstring", db.findString);
    out.Add("filterfield", db.filterField);
    out.Add("filterstring", db.filterString);
    out.Add("lockpassword", db.lockPassword);
    out.Add("flags", Hex16(db.flags));
    out.Add("firstcolumn", db.firstColumn);
    out.Add("password", db.password);
    out.Add("fields", static_cast<long long>(db.fields.size()));
    for (std::size_t f = 0; f < db.fields.size(); ++f) WriteField(out, db.fields[f], f);
    for (const auto& group : db.otherGroups) {
        out.Add("group", group.tag + group.letter);
        for (const auto& item : group.items) out.Add("group.item", item);
    }
    // The text is built in the database's own bytes and converted once at the end when UTF-8 is
    // chosen, which is the encoding the line above names.
    return utf8 ? Utf8File(out.Text()) : out.Text();
}

InformationRead ReadInformationFile(std::string_view text) {
    // converted owns the Windows-1252 text and keeps text valid while the reader uses it. A failed
    // conversion returns its error with no line number.
    std::string converted;
    if (ReadsAsUtf8(text, NamesUtf8(text))) {
        std::string error;
        auto windows1252 = FromUtf8File(text, error);
        if (!windows1252) return {std::nullopt, error, {}};
        converted = std::move(*windows1252);
        text = converted;
    }
    return InformationReader().Read(text);
}

}  // namespace jconv
