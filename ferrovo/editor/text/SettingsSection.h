#pragma once
// The editor's settings seen as a section store, for code that keeps values in named
// sections (window places): the section "Settings" is the editor's settings, and no
// other section holds anything.
#include "ferrovo/editor/text/EditorSettings.h"
#include "platform/SectionStore.h"

namespace vel {

class SettingsSection : public SectionStore {
public:
    explicit SettingsSection(EditorSettings& settings) : settings_(settings) {}

    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& def) const override {
        if (section != kSection) return def;
        return settings_.ReadText(name).value_or(def);
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override {
        if (section == kSection) settings_.WriteText(name, value);
    }

private:
    static constexpr const char* kSection = "Settings";
    EditorSettings& settings_;
};

}  // namespace vel
