#include "engine/CsvQuoting.h"

namespace vel {

CsvQuoting::CsvQuoting(const EngineOptions& options) : always_(options.quoteFields) {
    for (char c : {'"', '\r', '\n', options.separator}) quoted_[static_cast<unsigned char>(c)] = true;
}

bool CsvQuoting::Needed(std::string_view value) const {
    if (always_) return true;
    for (char c : value)
        if (quoted_[static_cast<unsigned char>(c)]) return true;
    return false;
}

void CsvQuoting::AppendQuoted(std::string& out, std::string_view value) {
    out += '"';
    // The runs between quotes and line feeds go in whole.
    for (std::size_t start = 0;;) {
        std::size_t special = value.find_first_of("\"\n", start);
        out.append(value.substr(start, special - start));
        if (special == std::string_view::npos) break;
        out += value[special] == '"' ? "\"\"" : "\r\n";
        start = special + 1;
    }
    out += '"';
}

}  // namespace vel
