#include "engine/TextRules.h"

#include <algorithm>
#include <limits>

namespace vel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale's white space; the texts come from files, never from a locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<std::string_view> TokenOf(std::string_view text, int k, char separator) {
    if (k < 0) return std::nullopt;
    std::size_t begin = text.find_first_not_of(separator);
    for (int i = 0; begin != std::string_view::npos; ++i) {
        std::size_t end = std::min(text.find(separator, begin), text.size());
        if (i == k) return text.substr(begin, end - begin);
        begin = text.find_first_not_of(separator, end);
    }
    return std::nullopt;
}

std::int32_t LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Collected as a magnitude that stops growing just past the 32-bit range, so any
    // number of digits is safe.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(kCap, magnitude * 10 + (text[i] - '0'));
    std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vel
