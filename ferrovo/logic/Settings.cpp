#include "ferrovo/logic/Settings.h"

#include <type_traits>
#include <variant>

#include "platform/PathNames.h"

namespace vel {
namespace {

constexpr const char* kSection = FrontEndSettings::kSettings;

void MigrateConverterPath(FrontEndSettings& store) {
    if (store.ReadInteger(kSection, "Control", 0) == 1) return;
    store.WriteInteger(kSection, "Control", 1);
    std::string makedoc = store.ReadString(kSection, "Makedoc", "");
    if (!makedoc.empty()) store.WriteString(kSection, "ConvPath", RemoveBackslash(FolderPart(makedoc)));
}

}  // namespace

ConverterLocations ConvertersIn(const std::string& convPath) {
    std::string folder = AddBackslash(convPath);
    return {folder + "makedoc", folder + "jconv95", folder + "velconv"};
}

ConverterLocations FindConverters(const std::string& convPath) {
    ConverterLocations found = ConvertersIn(convPath);
    for (std::string* location : {&found.makedoc, &found.jconv95, &found.velconv})
        if (!ExistsAsNonFolder(*location)) location->clear();
    return found;
}

namespace {

// One stored setting: its name, the member that holds it, its default, and whether
// SaveSettings writes it (the others are written where they change).
struct Field {
    const char* name;
    std::variant<bool Settings::*, int Settings::*, std::string Settings::*> member;
    bool saved;
};

// Setup first: a run that stops half-way has written nothing else before it.
const Field kFields[] = {
    {"Setup", &Settings::Setup, true},
    {"MenusUpdated", &Settings::MenusUpdated, false},
    {"ConvPath", &Settings::ConvPath, true},
    {"InstallDef", &Settings::InstallDef, true},
    {"IFODef", &Settings::IFODef, true},
    {"VFODef", &Settings::VFODef, true},
    {"EditDef", &Settings::EditDef, true},
    {"EditMeType", &Settings::EditMeType, true},
    {"EditMeType2", &Settings::EditMeType2, true},
    {"EditMeProg", &Settings::EditMeProg, true},
    {"EditMeProg2", &Settings::EditMeProg2, true},
    {"SoundOnly", &Settings::SoundOnly, true},
    {"SourceFolder", &Settings::SourceFolder, true},
    {"LastDBType", &Settings::LastDBType, false},
};

// Every value is read over the default it has in `s`.
void Read(const FrontEndSettings& store, const Field& field, Settings& s) {
    std::visit(
        [&](auto member) {
            auto& value = s.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>)
                value = store.ReadBool(kSection, field.name, value);
            else if constexpr (std::is_same_v<Value, int>)
                value = store.ReadInteger(kSection, field.name, value);
            else
                value = store.ReadString(kSection, field.name, value);
        },
        field.member);
}

bool Same(const Field& field, const Settings& a, const Settings& b) {
    return std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
}

// The stored form: a boolean as 1 or 0, a number in decimal.
std::string StoredText(const Field& field, const Settings& s) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = s.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>)
                return value ? "1" : "0";
            else if constexpr (std::is_same_v<Value, int>)
                return std::to_string(value);
            else
                return value;
        },
        field.member);
}

}  // namespace

Settings LoadSettings(FrontEndSettings& store, const std::string& programPath) {
    MigrateConverterPath(store);

    Settings s;
    s.ConvPath = RemoveBackslash(FolderPart(programPath));
    for (const Field& field : kFields) Read(store, field, s);
    s.converters = FindConverters(s.ConvPath);
    return s;
}

void SaveSettings(FrontEndSettings& store, const Settings& s, const Settings* stored) {
    if (!s.Setup) return;
    std::vector<std::pair<std::string, std::string>> values;
    for (const Field& field : kFields) {
        if (!field.saved) continue;
        // A value another window saved meanwhile stays unless this one changed it.
        if (stored && Same(field, s, *stored) && store.ValueExists(kSection, field.name)) continue;
        values.emplace_back(field.name, StoredText(field, s));
    }
    // One change of the registry file: closing the dialog does not wait for a synced
    // rewrite of it for every value.
    store.WriteStrings(kSection, values);
}

void SetConvPath(Settings& settings, const std::string& entered) {
    settings.ConvPath = RemoveBackslash(entered);
    settings.converters = ConvertersIn(settings.ConvPath);
}

}  // namespace vel
