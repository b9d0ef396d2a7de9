#include "velconv/logic/main/PathNames.h"

namespace vel {

namespace {

std::size_t NameStart(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension begins, or the end of the path when the name has none.
std::size_t ExtensionStart(const std::string& path) {
    auto dot = path.find_last_of('.');
    return dot == std::string::npos || dot < NameStart(path) ? path.size() : dot;
}

}  // namespace

std::string WithExtension(const std::string& path, const std::string& extension) {
    return path.substr(0, ExtensionStart(path)) + extension;
}

std::string BareName(const std::string& path) {
    std::size_t start = NameStart(path);
    return path.substr(start, ExtensionStart(path) - start);
}

std::string CutDatabaseName(const std::string& name) { return name.substr(0, kDatabaseNameLength); }

}  // namespace vel
