#pragma once
// The front-end's settings as the program works on them: read once at start from
// the section "Settings" of the store, written back by SaveSettings.
//
// Stored names, kinds and defaults:
//   Setup        boolean  false   the first-use setup has been confirmed
//   ConvPath     text     the running program's folder   where makedoc, jconv95
//                                 and velconv lie; empty means the search path
//   SourceFolder text     ""      default folder for made files; empty: beside the source
//   InstallDef, EditDef, IFODef, VFODef, SoundOnly   boolean  false
//   EditMeType, EditMeType2   integer 0   TXT / CSV editor: 0 internal, 1 system, 2 the user's
//   EditMeProg, EditMeProg2   text    ""  the user's TXT / CSV editor
//   LastDBType   integer  1       database kind last made from CSV: 0 JFile, 1 Velmora;
//                                 Velmora until one is made (velconv comes with the
//                                 program, jconv95 may not be there)
//   MenusUpdated integer  0       1 once the obsolete menus are gone
//   Control      integer  0       1 once the converter path of earlier versions was taken over
//   Makedoc      text     ""      that earlier converter path (the full name of makedoc)
// OldInstaller, the window positions and the editor's font and tabs are read and
// written where they are used.
#include <string>

#include "ferrovo/logic/FrontEndSettings.h"

namespace vel {

// Where each converter is started from; an empty location means the bare program
// name, found on the search path.
struct ConverterLocations {
    std::string makedoc;
    std::string jconv95;
    std::string velconv;
};

struct Settings {
    bool Setup = false;
    std::string ConvPath;
    std::string SourceFolder;
    bool InstallDef = false;
    bool EditDef = false;
    bool IFODef = false;
    bool VFODef = false;
    bool SoundOnly = false;
    int EditMeType = 0;
    std::string EditMeProg;
    int EditMeType2 = 0;
    std::string EditMeProg2;
    int LastDBType = 1;
    int MenusUpdated = 0;

    ConverterLocations converters;
};

// Takes over an earlier version's converter path once, then reads every setting.
// programPath is the running program's full name; its folder is the default ConvPath.
Settings LoadSettings(FrontEndSettings& store, const std::string& programPath);

// Writes the settings back, but only once the first-use setup is confirmed: before
// that nothing is written. With `stored`, the settings as this run last read or wrote
// them, only what differs from them (or is not stored at all) is written, so a value
// another window saved meanwhile is not put back to this run's older copy.
void SaveSettings(FrontEndSettings& store, const Settings& settings, const Settings* stored = nullptr);

// The converters that exist in convPath; a missing one gets an empty location.
ConverterLocations FindConverters(const std::string& convPath);
// The converters' names in convPath, whether they exist or not.
ConverterLocations ConvertersIn(const std::string& convPath);

// A utilities folder entered by the user: kept without a trailing separator (the
// root keeps its own), and the converters are expected in it from then on.
void SetConvPath(Settings& settings, const std::string& entered);

}  // namespace vel
