#pragma once
// The programs hold three kinds of 8-bit text side by side: text as a database stores
// it (Windows-1252), names as the file system takes them (UTF-8 here, yet any bytes
// may occur in a name made elsewhere), and UTF-8 for people (terminals, UTF-8 CSV
// files). Each kind is a type of its own, so a text of one kind cannot be handed on
// where another is meant; the conversions below are the only ways from one to another.
#include <compare>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vel {

template <class Kind>
class KindOfText {
public:
    KindOfText() = default;
    explicit KindOfText(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

    auto operator<=>(const KindOfText&) const = default;

private:
    std::string bytes_;
};

struct DatabaseTextKind;
struct FileNameKind;
struct Utf8Kind;

// Windows-1252, as a database's name, titles, field names and values hold it.
using DatabaseText = KindOfText<DatabaseTextKind>;
// A file or folder name, as open() and rename() take it.
using FileName = KindOfText<FileNameKind>;
// UTF-8 text.
using Utf8 = KindOfText<Utf8Kind>;

// Every Windows-1252 byte has a form in UTF-8, so nothing is lost.
Utf8 ToUtf8(const DatabaseText& text);

// A name for people: a name whose bytes are no UTF-8 was made on another system and is
// shown as Windows-1252.
Utf8 ToUtf8(const FileName& name);

// Each character the code page lacks becomes "?" and is added to `lacking`; bytes that
// are no UTF-8 at all are taken as Windows-1252 as they stand.
DatabaseText ToDatabaseText(const Utf8& text, std::vector<char32_t>& lacking);
DatabaseText ToDatabaseText(const FileName& name, std::vector<char32_t>& lacking);

}  // namespace vel
