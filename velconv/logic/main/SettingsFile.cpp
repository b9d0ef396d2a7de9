#include "velconv/logic/main/SettingsFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/ReplacingFile.h"
#include "platform/TextCase.h"
#include "platform/WholeFile.h"

namespace vel {

namespace {

constexpr std::size_t kMaxLinePiece = 1023;
constexpr const char* kFileName = "VX.INI";

std::filesystem::path ConfigurationFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config";
}

// A settings file holds some twenty short lines; one of a megabyte is none.
constexpr std::uint64_t kLargestSettingsFile = 1 << 20;

// Text-mode reading: a CR LF pair arrives as one LF.
std::string WithoutCarriageReturnsBeforeLineFeeds(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return text;
}

// Pieces as a reader with a buffer of 1024 bytes sees them: up to and including a
// line feed, but never more than 1023 characters.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        end = std::min(end, start + kMaxLinePiece);
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& executable) {
    auto beside = executable.parent_path() / kFileName;
    if (std::filesystem::exists(beside) && access(beside.c_str(), W_OK) == 0) return beside;
    return ConfigurationFolder() / "velconv" / kFileName;
}

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    auto path = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

SettingLines ReadSettingLines(const std::filesystem::path& file) {
    SettingLines read;
    std::string bytes;
    if (int error = ReadWholeFile(file.string(), bytes, kLargestSettingsFile)) {
        if (error != ENOENT)
            read.problem = "The settings file " + file.string() + " cannot be read (" + ReadErrorText(error) +
                           "); the settings start from their defaults.";
        return read;
    }
    for (std::string piece : Pieces(WithoutCarriageReturnsBeforeLineFeeds(bytes))) {
        if (piece.starts_with('[')) continue;
        piece = piece.substr(0, piece.find_first_of("\r\n"));
        read.lines.push_back(piece);
    }
    return read;
}

std::string SettingValue(const std::string& line) {
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

bool SettingIsOn(const std::string& value) { return !ContainsNoCase(value, "FALSE"); }

bool ReplaceFile(const std::filesystem::path& file, const std::string& content) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The folder's own failure (no permission, say) is the reason, not the missing
    // folder the write would meet.
    if (ec) {
        errno = ec.value();
        return false;
    }
    return ReplaceFileContents(file.string(), content);
}

}  // namespace vel
