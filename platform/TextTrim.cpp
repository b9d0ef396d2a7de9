/*
 * Trims with find_first_not_of and find_last_not_of; a text made only of the rule's characters
 * gives an empty view: Trim(" ab ", kSpaces) is "ab", and Trim("  ", kSpaces) is "".
 */
#include "platform/TextTrim.h"

namespace vel {

std::string_view TrimStart(std::string_view text, std::string_view rule) {
    const std::size_t first = text.find_first_not_of(rule);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view rule) {
    const std::size_t last = text.find_last_not_of(rule);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text, std::string_view rule) {
    return TrimEnd(TrimStart(text, rule), rule);
}

}  // namespace vel
