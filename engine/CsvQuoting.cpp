/*
 * Quoting is decided with a 256-entry byte table built from the options, quoted values are
 * appended to the output, and formula-like values are told apart from signed numbers for the
 * spreadsheet-safe guard.
 */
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

bool RunsAsFormula(std::string_view value) {
    if (value.empty() || std::string_view("=+-@\t\r").find(value.front()) == std::string_view::npos)
        return false;
    // A signed number is a number in every spreadsheet, and harmless.
    std::string_view digits = value.substr(1);
    // A lone sign, or a leading =, @, tab or CR, always counts as a formula.
    if (digits.empty() || (value.front() != '-' && value.front() != '+')) return true;
    bool point = false;
    for (char c : digits) {
        if (c == '.' && !point) {
            point = true;
        } else if (c < '0' || c > '9') {
            return true;
        }
    }
    // "-1.5" gives false, "-1.2.3" gives true at the second point, and "-." gives true because no
    // digit follows the sign.
    return digits == ".";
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
