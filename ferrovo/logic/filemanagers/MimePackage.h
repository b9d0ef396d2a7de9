#pragma once
// Teaching the desktop the handheld files: a shared-mime-info package in
// $XDG_DATA_HOME/mime/packages/ that tells the .pdb and .prc files apart by the
// type and creator at offset 60, written from the handheld files' one table
// (engine/HandheldSignature.h: Velmora databases, doc files, JFile databases of
// every version), so that the menus show on the right kind and not on other files
// that share the extension. Each type names a generic icon of the theme, and the
// package installs an icon of its own (packaging/icons). Programs that go by the
// file name before the content (Qt's, so KDE's) still see the desktop's own type of
// Palm files, application/vnd.palm, of which the databases are kinds; doc files
// are a kind of the desktop's own doc type, application/x-aportisdoc.
#include <string>

namespace vel {

// Relative to the data folder.
inline constexpr const char* kMimePackagePath = "mime/packages/ferrovo.xml";

std::string MimePackageText();

// Runs update-mime-database on dataHome/mime when it is installed, so the package
// takes effect. False when it ran and failed; true when it succeeded or is absent.
bool RefreshMimeDatabase(const std::string& dataHome);

}  // namespace vel
