#include "velconv/logic/main/SettingsFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/ReplacingFile.h"
#include "platform/TextCase.h"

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

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

std::vector<std::string> ReadSettingLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (std::string piece : Pieces(WithoutCarriageReturnsBeforeLineFeeds(ReadAll(file)))) {
        if (piece.starts_with('[')) continue;
        piece = piece.substr(0, piece.find_first_of("\r\n"));
        lines.push_back(piece);
    }
    return lines;
}

std::string SettingValue(const std::string& line) {
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

bool SettingIsOn(const std::string& value) { return !ContainsNoCase(value, "FALSE"); }

bool ReplaceFile(const std::filesystem::path& file, const std::string& content) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return ReplaceFileContents(file.string(), content);
}

}  // namespace vel
