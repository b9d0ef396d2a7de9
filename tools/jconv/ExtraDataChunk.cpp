/*
 * Reads and writes the extra-data chunk. Reading splits the bytes into strings with ChunkStrings,
 * collects them into tagged groups with Groups, and puts each group on its field through
 * PlaceOnField; every group left over goes to the database's otherGroups. ChunkProblem reports the
 * first item that cannot be written, and BuildExtraDataChunk writes each field's popup list and
 * default in field order, then the other groups. PopupBytes measures the popup part alone. For
 * JFileVersion::V2, both the check and the build cover popup lists only.
 */
#include "tools/jconv/ExtraDataChunk.h"

#include <array>
#include <optional>
#include <string_view>

#include "tools/jconv/JFileReader.h"

namespace jconv {
namespace {

constexpr std::array<std::string_view, 6> kTags{"popup", "deflt", "calv1", "calv2", "flllt", "soort"};
constexpr std::string_view kPopup = "popup";
constexpr std::string_view kDefault = "deflt";

// A group opening is exactly six characters: a known tag, then a field letter. "popupb" qualifies;
// "popup1" (no field letter) and "popupbb" (seven characters) do not, so they stay items.
bool IsGroupOpening(std::string_view text) {
    if (text.size() != 6 || FieldOfLetter(text[5]) < 0) return false;
    for (auto tag : kTags)
        if (text.substr(0, 5) == tag) return true;
    return false;
}

// The chunk's strings up to its first empty one (or its end).
std::vector<std::string> ChunkStrings(vel::ByteView chunk) {
    std::vector<std::string> strings;
    std::size_t at = 0;
    while (at < chunk.size()) {
        std::size_t end = at;
        while (end < chunk.size() && chunk[end] != 0) ++end;
        // An empty string, meaning a NUL straight after the previous terminator, ends the chunk. A
        // last string without its NUL runs to the chunk's end, which pushes at past size and
        // leaves the loop. For example, "popupb\0Red\0\0x" gives popupb and Red.
        if (end == at) break;
        strings.emplace_back(reinterpret_cast<const char*>(chunk.data()) + at, end - at);
        at = end + 1;
    }
    return strings;
}

std::vector<ChunkGroup> Groups(const std::vector<std::string>& strings, std::vector<std::string>& warnings) {
    std::vector<ChunkGroup> groups;
    // Counts the strings met before any opening; they belong to no group and are dropped.
    std::size_t loose = 0;
    for (const auto& s : strings) {
        if (IsGroupOpening(s))
            groups.push_back({s.substr(0, 5), s[5], {}});
        else if (!groups.empty())
            groups.back().items.push_back(s);
        else
            ++loose;
    }
    if (loose)
        warnings.push_back("the popup list area starts with " + std::to_string(loose) +
                           " text(s) outside any list; they are left out");
    return groups;
}

// Places a group on its field when it is the field's first list or default.
bool PlaceOnField(const ChunkGroup& group, JFileDatabase& database) {
    int f = FieldOfLetter(group.letter);
    if (f < 0 || f >= static_cast<int>(database.fields.size())) return false;
    JFileField& field = database.fields[static_cast<std::size_t>(f)];
    // Only the field's first non-empty popup group and first single-item default are placed. A
    // second list for the same field, an empty list, a default with other than one item, or a
    // letter past the last field returns false, and the group is kept whole in otherGroups.
    if (group.tag == kPopup && field.popup.empty() && !group.items.empty()) {
        field.popup = group.items;
        return true;
    }
    if (group.tag == kDefault && field.defaultValue.empty() && group.items.size() == 1) {
        field.defaultValue = group.items[0];
        return true;
    }
    return false;
}

// Why the string cannot be an item of the chunk, or nothing when it can.
std::optional<std::string> ItemProblem(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return "holds a NUL byte, which would end it there";
    if (IsGroupOpening(text)) return "would read as the opening of another list";
    return std::nullopt;
}

std::optional<std::string> GroupProblem(const std::string& what, const std::vector<std::string>& items) {
    for (const auto& item : items)
        if (auto problem = ItemProblem(item))
            return what + " \"" + Printable(item) + "\" " + *problem + "; a JFile database cannot hold it";
    return std::nullopt;
}

std::string FieldWhere(const JFileDatabase& db, std::size_t f) {
    return "field " + std::to_string(f + 1) + " (\"" + Printable(db.fields[f].name) + "\")";
}

void AddString(vel::Bytes& out, std::string_view text) {
    // An empty item is written as kBlankItem, so its terminator does not form the double NUL that
    // ends the chunk.
    if (text.empty()) text = std::string_view(&kBlankItem, 1);
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void AddGroup(vel::Bytes& out, std::string_view tag, char letter, const std::vector<std::string>& items) {
    std::string opening(tag);
    opening += letter;
    AddString(out, opening);
    for (const auto& item : items) AddString(out, item);
}

}  // namespace

void ReadExtraDataChunk(vel::ByteView chunk, JFileDatabase& database, std::vector<std::string>& warnings) {
    for (auto& group : Groups(ChunkStrings(chunk), warnings))
        if (!PlaceOnField(group, database)) database.otherGroups.push_back(std::move(group));
}

std::optional<std::string> ChunkProblem(const JFileDatabase& database, JFileVersion version) {
    // Only later versions store defaults and other groups, so only for them are those items
    // checked; this matches what BuildExtraDataChunk writes.
    const bool later = version != JFileVersion::V2;
    for (std::size_t f = 0; f < database.fields.size(); ++f) {
        const JFileField& field = database.fields[f];
        if (auto problem = GroupProblem(FieldWhere(database, f) + ", popup item", field.popup))
            return problem;
        if (later && !field.defaultValue.empty())
            if (auto problem =
                    GroupProblem(FieldWhere(database, f) + ", default value", {field.defaultValue}))
                return problem;
    }
    if (!later) return std::nullopt;
    for (const auto& group : database.otherGroups)
        if (auto problem = GroupProblem("the group " + group.tag + group.letter + ", item", group.items))
            return problem;
    return std::nullopt;
}

// Builds the same popup groups as BuildExtraDataChunk, in the same field order, only to count
// their bytes; the chunk's closing NUL is not counted.
std::size_t PopupBytes(const JFileDatabase& database) {
    vel::Bytes out;
    for (std::size_t f = 0; f < database.fields.size(); ++f)
        if (!database.fields[f].popup.empty())
            AddGroup(out, kPopup, FieldLetter(static_cast<int>(f)), database.fields[f].popup);
    return out.size();
}

vel::Bytes BuildExtraDataChunk(const JFileDatabase& database, JFileVersion version,
                               std::vector<std::string>& warnings) {
    vel::Bytes out;
    const bool later = version != JFileVersion::V2;
    bool left = false;
    for (std::size_t f = 0; f < database.fields.size(); ++f) {
        const JFileField& field = database.fields[f];
        char letter = FieldLetter(static_cast<int>(f));
        if (!field.popup.empty()) AddGroup(out, kPopup, letter, field.popup);
        // A default is written only for 4.x and 5.x. For V2 it just sets left, which produces the
        // single warning after the loops.
        if (field.defaultValue.empty()) continue;
        if (later)
            AddGroup(out, kDefault, letter, {field.defaultValue});
        else
            left = true;
    }
    for (const auto& group : database.otherGroups) {
        if (later)
            AddGroup(out, group.tag, group.letter, group.items);
        else
            left = true;
    }
    if (left)
        warnings.push_back(
            "JFile 2 and 3 keep only popup lists: default values, calculation constants and "
            "saved filters and sorts are left out");
    // When nothing is written, the result is the four-zero-byte empty chunk. Otherwise the extra
    // NUL after the last terminator forms the double NUL that ends the chunk: field 2 with Red and
    // Blue gives "popupb\0Red\0Blue\0\0".
    if (out.empty()) return vel::Bytes(4, 0);
    out.push_back(0);
    return out;
}

}  // namespace jconv
