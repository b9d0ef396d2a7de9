#include "ferrovo/logic/Settings.h"

#include <sys/stat.h>

namespace vel {
namespace {

constexpr const char* kSection = FrontEndSettings::kSettings;

// The path without one trailing '/'; the root keeps it.
std::string WithoutTrailingSeparator(const std::string& path) {
    if (path.size() > 1 && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

// The path with a trailing '/'; an empty path stays empty.
std::string WithTrailingSeparator(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

// The folder part of a full name, with its trailing '/' ("" when there is none).
std::string FolderPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void MigrateConverterPath(FrontEndSettings& store) {
    if (store.ReadInteger(kSection, "Control", 0) == 1) return;
    store.WriteInteger(kSection, "Control", 1);
    std::string makedoc = store.ReadString(kSection, "Makedoc", "");
    if (!makedoc.empty()) store.WriteString(kSection, "ConvPath", WithoutTrailingSeparator(FolderPart(makedoc)));
}

}  // namespace

ConverterLocations ConvertersIn(const std::string& convPath) {
    std::string folder = WithTrailingSeparator(convPath);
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
    s.ConvPath = store.ReadString(kSection, "ConvPath", WithoutTrailingSeparator(FolderPart(programPath)));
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
    settings.ConvPath = WithoutTrailingSeparator(entered);
    settings.converters = ConvertersIn(settings.ConvPath);
}

}  // namespace vel
