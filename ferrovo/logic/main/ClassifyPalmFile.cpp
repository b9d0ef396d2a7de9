/*
 * Reads the eight bytes at offset 60 of a file and maps them to a FileKind through SignatureOf.
 * ClassifyPalmFile tells the user why a file yields fkUnknown, while KindOfFile reports nothing.
 * Both share ReadTypeAndCreator.
 */
#include "ferrovo/logic/main/ClassifyPalmFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "engine/HandheldSignature.h"
#include "ferrovo/logic/Quoted.h"
#include "platform/PathNames.h"
#include "platform/TextCase.h"

namespace vel {

namespace {

constexpr std::size_t kTypeOffset = 60;
constexpr std::size_t kTypeAndCreatorSize = 8;

// The bytes at offset 60 (up to eight; fewer when the file ends sooner), or nothing
// when the file cannot be opened or read.
std::optional<std::string> ReadTypeAndCreator(const std::string& fileName) {
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // A 68-byte buffer, filled by repeated reads until it is full or the file ends, since one read
    // may return fewer bytes.
    std::string bytes(kTypeOffset + kTypeAndCreatorSize, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // An interrupted read is retried; any other error makes the file unreadable.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) return std::nullopt;
    // A short file gives an empty string, not nothing, so it is reported as another kind rather
    // than as unreadable.
    if (got <= kTypeOffset) return std::string();
    // For example, a 64-byte file gives the four bytes at offsets 60 to 63.
    return bytes.substr(kTypeOffset, got - kTypeOffset);
}

}  // namespace

FileKind KindOfTypeAndCreator(std::string_view typeAndCreator) {
    const HandheldSignature* known = SignatureOf(typeAndCreator);
    return known ? known->kind : fkUnknown;
}

FileKind KindOfFile(const std::string& fileName) {
    auto typeAndCreator = ReadTypeAndCreator(fileName);
    return typeAndCreator ? KindOfTypeAndCreator(*typeAndCreator) : fkUnknown;
}

FileKind ClassifyPalmFile(const std::string& fileName, Messages& messages) {
    auto typeAndCreator = ReadTypeAndCreator(fileName);
    if (!typeAndCreator) {
        messages.ErrorMsg("Unable to read " + Quoted(fileName) + ".");
        return fkUnknown;
    }
    FileKind kind = KindOfTypeAndCreator(*typeAndCreator);
    if (kind != fkUnknown) return kind;
    // The extension is compared ignoring case, so "a.prc" takes this branch.
    if (EqualsNoCase(ExtOf(fileName), ".PRC"))
        messages.ErrorMsg(Quoted(fileName) +
                          " is not a pilot doc or DB file. Perhaps it is a pilot application...");
    else
        messages.ErrorMsg(
            Quoted(fileName) +
            " is not a pilot doc or DB file. Perhaps it belongs to another pilot application...");
    return fkUnknown;
}

}  // namespace vel
