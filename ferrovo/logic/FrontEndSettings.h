#pragma once
// The front-end's settings: text values in sections, kept in the registry store
// under HKEY_CURRENT_USER\Software\Norrik\Ferrovo. A section is a key below it, a
// setting a string value in that key.
//
// Every value is stored as text: an integer as its decimal digits ("12", "-1"), a
// boolean as "1" or "0". Reading falls back to the caller's default when the value
// or its section is missing, when it is not text, or, for a number, when the text is
// not a whole number; a boolean is a number, true when not zero. Writing creates the
// section. Failed writes are not shown to the user but told once on standard error.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ferrovo/logic/SilentFailures.h"
#include "platform/Registry.h"
#include "platform/SectionStore.h"

namespace vel {

class FrontEndSettings : public SectionStore {
public:
    static constexpr const char* kTitle = "Ferrovo";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kTitles = "Titles";

    // Opens the store of the program with this title, creating its key when missing.
    FrontEndSettings(Registry& registry, SilentFailures& failures, const std::string& title = kTitle);

    // "HKEY_CURRENT_USER\Software\Norrik\<title>".
    const std::string& Key() const { return key_; }
    Registry& Store() { return registry_; }
    SilentFailures& Failures() { return failures_; }

    bool ValueExists(const std::string& section, const std::string& name) const;
    std::optional<std::string> ReadText(const std::string& section, const std::string& name) const;

    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& def) const override;
    int ReadInteger(const std::string& section, const std::string& name, int def) const;
    bool ReadBool(const std::string& section, const std::string& name, bool def) const;

    void WriteString(const std::string& section, const std::string& name, const std::string& value) override;
    // The same, telling whether the value was written (a failure is told as well).
    bool WriteChecked(const std::string& section, const std::string& name, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& name, int value);
    void WriteBool(const std::string& section, const std::string& name, bool value);
    // Several values of a section in one change of the registry file.
    void WriteStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& values);
    // True when the value is gone (or was never there).
    bool DeleteValue(const std::string& section, const std::string& name);

    // The handheld title last used for files of this base name (the name without
    // folder and extension); empty when none was kept.
    std::string Title(const std::string& baseName) const;
    void SetTitle(const std::string& baseName, const std::string& title);

private:
    std::string SectionKey(const std::string& section) const;

    Registry& registry_;
    SilentFailures& failures_;
    std::string key_;
};

// A whole number in decimal with an optional sign, or nothing.
std::optional<int> ParseWholeNumber(const std::string& text);

}  // namespace vel
