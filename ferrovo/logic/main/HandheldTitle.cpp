/*
 * Derives handheld titles from file names and from database headers, and builds the messages that
 * list the characters a title cannot hold. TitleFromFileName records those characters in
 * NameTitle.lacking. The note builders render that list back as UTF-8, giving each character's
 * name.
 */
#include "ferrovo/logic/main/HandheldTitle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/PathNames.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

constexpr std::size_t kNameField = 32;

// Encodes one code point as one to four UTF-8 bytes, chosen by its range; for example, U+00E4
// gives 0xC3 0xA4 and U+20AC gives 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

NameTitle TitleFromFileName(const std::string& fileName) {
    NameTitle result;
    // The conversion fills result.lacking through its second argument, and proper case runs on the
    // converted Windows-1252 text.
    result.title = ProperCase(NameToWindows1252(NameWithoutExt(fileName), result.lacking));
    return result;
}

std::string LackingList(const std::vector<char32_t>& lacking) {
    std::string list;
    // Each character appears as itself, followed by its name in parentheses, and the entries are
    // separated by ", ".
    for (char32_t c : lacking) {
        if (!list.empty()) list += ", ";
        AppendUtf8(list, c);
        list += " (" + CodePointName(c) + ")";
    }
    return list;
}

std::string TypedTitleNote(const std::string& typed, const std::vector<char32_t>& lacking) {
    if (lacking.empty()) return {};
    return "The title \"" + typed +
           "\" has characters that a handheld title cannot hold: " + LackingList(lacking) +
           ". Type another title.";
}

std::string LackingCharactersNote(const std::string& fileName, const NameTitle& title) {
    if (title.lacking.empty()) return {};
    std::string list = LackingList(title.lacking);
    return "The name \"" + NameWithoutExt(fileName) +
           "\" has characters that a handheld title cannot hold: " + list + ". Type a title for it.";
}

std::string StoredDatabaseName(const std::string& fileName) {
    // O_CLOEXEC keeps the descriptor from being inherited by any program started later through
    // exec.
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes(kNameField, '\0');
    std::size_t got = 0;
    // Reads until all kNameField bytes arrive, retrying a read that a signal interrupted and
    // stopping at end of file or on an error.
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A header cut short holds no name to trust.
    if (got < bytes.size()) return {};
    // When none of the 32 bytes is zero, find gives npos and the whole field is kept before
    // trimming.
    return std::string(Trim(bytes.substr(0, bytes.find('\0')), kSpaces));
}

}  // namespace vel
