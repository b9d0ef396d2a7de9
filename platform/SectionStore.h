#pragma once
// Settings kept as text values in named sections, as a program's settings store
// keeps them. Code that only reads and writes a few values of the store (window
// positions, for one) takes this instead of the whole store.
#include <string>

namespace vel {

class SectionStore {
public:
    virtual ~SectionStore() = default;

    // The value, or `def` when it or its section is missing.
    virtual std::string ReadString(const std::string& section, const std::string& name,
                                   const std::string& def) const = 0;
    // Creates the section when missing. A failure is the store's to report.
    virtual void WriteString(const std::string& section, const std::string& name,
                             const std::string& value) = 0;
};

}  // namespace vel
