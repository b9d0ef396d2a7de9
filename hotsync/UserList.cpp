/*
 * Parses users.dat with a forward cursor that starts at the first entry and refuses any read past
 * the end. The entry count is the first byte. Each entry yields an identifier, a name and a
 * folder, and every entry but the last is followed by a skip past its end marker. Any short read
 * discards the entries already read and reports where the file ended.
 */
#include "hotsync/UserList.h"

#include <cstddef>
#include <optional>

namespace vel {
namespace {

constexpr std::size_t kFirstEntry = 13;
constexpr std::size_t kTextField = 31;

// Reads forward through the file; every read fails once past its end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint8_t> Byte() {
        if (pos_ >= bytes_.size()) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::optional<std::string_view> Text(std::size_t length) {
        if (Remaining() < length) return std::nullopt;
        std::string_view text = bytes_.substr(pos_, length);
        pos_ += length;
        return text;
    }
    // A length byte and that many bytes of text.
    std::optional<std::string_view> CountedText() {
        auto length = Byte();
        return length ? Text(*length) : std::nullopt;
    }
    bool Skip(std::size_t count) {
        if (Remaining() < count) return false;
        pos_ += count;
        return true;
    }
    // Moves past the next 01 80 pair.
    bool SkipPastMarker() {
        while (auto b = Byte()) {
            if (*b != 0x01) continue;
            auto next = Byte();
            if (!next) return false;
            if (*next == 0x80) return true;
        }
        return false;
    }

private:
    std::size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }

    std::string_view bytes_;
    // Starts past the 13-byte header. When that start already lies beyond a short file, Remaining
    // answers 0 instead of wrapping around.
    std::size_t pos_ = kFirstEntry;
};

// Text read into a zero-terminated field ends at its first NUL.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string EndsInside(std::size_t size, int entry, int count) {
    return "the file ends after " + std::to_string(size) + " bytes, inside user entry " +
           std::to_string(entry + 1) + " of " + std::to_string(count);
}

}  // namespace

UserList ReadUserList(std::string_view bytes, std::string_view lastUserName) {
    UserList list;
    if (bytes.empty()) {
        list.error = "the file is empty";
        return list;
    }
    // The count is read as unsigned, so 0xFF means 255 entries; a count of 0 gives an empty list
    // with no error.
    const int count = static_cast<std::uint8_t>(bytes[0]);
    Cursor at(bytes);
    for (int i = 0; i < count; ++i) {
        TUserEntry entry;
        auto low = at.Byte();
        auto high = at.Byte();
        std::optional<std::string_view> name, folder;
        bool read = low && high && at.Skip(2) && (name = at.CountedText()) && (folder = at.CountedText()) &&
                    at.Skip(1) && (i == count - 1 || at.SkipPastMarker());
        if (!read) {
            list.users.clear();
            list.currentUser = 0;
            list.error = EndsInside(bytes.size(), i, count);
            return list;
        }
        // The low byte comes first: 0x34 then 0x12 give identifier 0x1234.
        entry.id = static_cast<std::uint16_t>(*low | *high << 8);
        // The whole name is compared, so a long name never matches by its first 31 bytes.
        entry.name = UpToNul(*name).substr(0, kTextField);
        entry.folder = UpToNul(*folder).substr(0, kTextField);
        // A later match overwrites an earlier one, so the last entry with the name becomes
        // current.
        if (UpToNul(*name) == lastUserName) list.currentUser = i;
        list.users.push_back(std::move(entry));
    }
    return list;
}

}  // namespace vel
