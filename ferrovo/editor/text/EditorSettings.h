#pragma once
// The settings the editor keeps: text values of the front-end's section "Settings"
// (FontSize, FontFixed, SoftTabs, TabSize and the window positions). Numbers are stored
// as decimal text, booleans as "1" and "0"; a missing value or one that is not a whole
// number reads as the default. Failed writes are not reported.
#include <optional>
#include <string>

namespace vel {

class EditorSettings {
public:
    virtual ~EditorSettings() = default;

    virtual std::optional<std::string> ReadText(const std::string& name) const = 0;
    virtual void WriteText(const std::string& name, const std::string& value) = 0;

    int ReadInteger(const std::string& name, int defaultValue) const;
    bool ReadBool(const std::string& name, bool defaultValue) const;
    void WriteInteger(const std::string& name, int value) { WriteText(name, std::to_string(value)); }
    void WriteBool(const std::string& name, bool value) { WriteText(name, value ? "1" : "0"); }
};

// The settings in the shared registry store, under
// HKEY_CURRENT_USER\Software\Norrik\Ferrovo\Settings.
class RegistryEditorSettings : public EditorSettings {
public:
    // The registry file; empty for the usual one.
    explicit RegistryEditorSettings(std::string registryPath = {});

    static const char* const kSettingsKey;

    std::optional<std::string> ReadText(const std::string& name) const override;
    void WriteText(const std::string& name, const std::string& value) override;

private:
    std::string registryPath_;
};

}  // namespace vel
