/*
 * Walks the text line by line, using the parity of its quote characters to tell whether a break
 * lies inside a quoted value; such breaks pass through unchanged, while every other line loses a
 * trailing CR, is dropped when blank, or ends in CR LF.
 */
#include "ferrovo/logic/main/JFileCsvLines.h"

#include <algorithm>

namespace vel {

namespace {

// Any byte up to a space counts as blank, so a line of only tabs is dropped.
bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

std::string WithoutEmptyLinesBetweenRecords(const std::string& csv) {
    std::string kept;
    bool inQuotes = false;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find('\n', start);
        bool broken = end != std::string::npos;
        if (!broken) end = csv.size();
        std::string line = csv.substr(start, end - start);
        bool startedInQuotes = inQuotes;
        // A doubled quote inside a value toggles twice and so changes nothing.
        inQuotes ^= std::count(line.begin(), line.end(), '"') % 2 != 0;
        start = end + 1;
        if (inQuotes) {
            kept += line;
            if (broken) kept += '\n';
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!startedInQuotes && Blank(line)) continue;
        kept += line + "\r\n";
    }
    return kept;
}

}  // namespace vel
