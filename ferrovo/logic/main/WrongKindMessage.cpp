#include "ferrovo/logic/main/WrongKindMessage.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/PathNames.h"
#include "platform/TextCase.h"

namespace vel {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What the file is by its extension.
std::string WhatItIs(const std::string& ext) {
    if (EqualsNoCase(ext, ".txt")) return "a text file";
    if (EqualsNoCase(ext, ".csv")) return "a CSV file";
    if (ext.empty() || ext == ".") return "a file without an extension";
    return "a " + ext + " file";
}

// As much of a text as tells it from binary data.
constexpr std::size_t kLookedAt = std::size_t{64} * 1024;

// The start of the file; nothing when it cannot be read.
std::string LeadingBytes(const std::string& fileName) {
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    std::string bytes(kLookedAt, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace

// Texts hold tabs, line breaks, form feeds and a DOS end-of-file mark among the
// controls; a NUL byte, or more than a few others, is binary data.
bool HoldsBinaryData(std::string_view bytes) {
    std::size_t controls = 0;
    for (unsigned char c : bytes) {
        if (c == 0) return true;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A &&
            c != 0x1B)
            ++controls;
    }
    return controls > 0 && controls * 100 >= bytes.size();
}

std::string WrongKindMessage(const std::string& fileName, bool docMode, bool updateMode) {
    std::string ext = ExtOf(fileName);
    std::string start = Quoted(fileName) + " is " + WhatItIs(ext);
    if (updateMode)
        return start +
               ", not a pilot doc or DB file (.pdb or .prc): \"Update Pilot PDB...\" and \"Update Pilot "
               "PRC...\" update handheld files.";
    if (docMode && EqualsNoCase(ext, ".csv"))
        return start +
               ", not a text file (.txt) or a pilot doc file (.pdb or .prc): \"Make Pilot Doc...\" and "
               "\"Make Text File...\" convert those. \"Make Pilot DB...\" makes a database of a CSV file.";
    if (!docMode && EqualsNoCase(ext, ".txt"))
        return start +
               ", not a CSV file (.csv) or a pilot DB file (.pdb or .prc): \"Make Pilot DB...\" and "
               "\"Make CSV File...\" convert those. \"Make Pilot Doc...\" makes a doc of a text file.";
    if (HoldsBinaryData(LeadingBytes(fileName))) {
        return Quoted(fileName) +
               (docMode
                    ? " holds binary data: it is not a text file (.txt) or a pilot doc file (.pdb or .prc). "
                      "\"Make Pilot Doc...\" and \"Make Text File...\" convert those."
                    : " holds binary data: it is not a CSV file (.csv) or a pilot DB file (.pdb or .prc). "
                      "\"Make Pilot DB...\" and \"Make CSV File...\" convert those.");
    }
    return "";
}

}  // namespace vel
