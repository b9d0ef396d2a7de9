#include "ferrovo/logic/Settings.h"

#include <sys/stat.h>

#include "platform/PathNames.h"

namespace vel {
namespace {

constexpr const char* kSection = FrontEndSettings::kSettings;

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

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
        if (!IsFile(*location)) location->clear();
    return found;
}

Settings LoadSettings(FrontEndSettings& store, const std::string& programPath) {
    MigrateConverterPath(store);

    Settings s;
    s.Setup = store.ReadBool(kSection, "Setup", false);
    s.MenusUpdated = store.ReadInteger(kSection, "MenusUpdated", 0);
    s.ConvPath = store.ReadString(kSection, "ConvPath", RemoveBackslash(FolderPart(programPath)));
    s.converters = FindConverters(s.ConvPath);

    s.EditDef = store.ReadBool(kSection, "EditDef", false);
    s.EditMeType = store.ReadInteger(kSection, "EditMeType", 0);
    s.EditMeType2 = store.ReadInteger(kSection, "EditMeType2", 0);
    s.EditMeProg = store.ReadString(kSection, "EditMeProg", "");
    s.EditMeProg2 = store.ReadString(kSection, "EditMeProg2", "");
    s.InstallDef = store.ReadBool(kSection, "InstallDef", false);
    s.IFODef = store.ReadBool(kSection, "IFODef", false);
    s.VFODef = store.ReadBool(kSection, "VFODef", false);
    s.SoundOnly = store.ReadBool(kSection, "SoundOnly", false);
    s.SourceFolder = store.ReadString(kSection, "SourceFolder", "");
    s.LastDBType = store.ReadInteger(kSection, "LastDBType", 0);
    return s;
}

void SaveSettings(FrontEndSettings& store, const Settings& s) {
    if (!s.Setup) return;
    store.WriteBool(kSection, "Setup", s.Setup);
    store.WriteString(kSection, "ConvPath", s.ConvPath);
    store.WriteBool(kSection, "InstallDef", s.InstallDef);
    store.WriteBool(kSection, "IFODef", s.IFODef);
    store.WriteBool(kSection, "VFODef", s.VFODef);
    store.WriteBool(kSection, "EditDef", s.EditDef);
    store.WriteInteger(kSection, "EditMeType", s.EditMeType);
    store.WriteInteger(kSection, "EditMeType2", s.EditMeType2);
    store.WriteString(kSection, "EditMeProg", s.EditMeProg);
    store.WriteString(kSection, "EditMeProg2", s.EditMeProg2);
    store.WriteBool(kSection, "SoundOnly", s.SoundOnly);
    store.WriteString(kSection, "SourceFolder", s.SourceFolder);
}

void SetConvPath(Settings& settings, const std::string& entered) {
    settings.ConvPath = RemoveBackslash(entered);
    settings.converters = ConvertersIn(settings.ConvPath);
}

}  // namespace vel
