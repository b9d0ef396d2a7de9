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
    for (char c : value) {
        if (c == '\n') out += '\r';
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
}

}  // namespace vel
