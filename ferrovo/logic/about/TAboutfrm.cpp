/*
 * Fills the about box. The constructor sets the fixed captions and looks for the installed
 * documentation folder once. FormShow sets the title, version and maker, and shows the
 * documentation link only when that folder was found. A click on the link hands the folder to the
 * opener, which is the desktop's ShellOpen when none is given.
 */
#include "ferrovo/logic/about/TAboutfrm.h"

#include "platform/PathNames.h"
#include "platform/process/ShellOpen.h"

#ifndef FERROVO_VERSION
// Builds that do not define the version show "0".
#define FERROVO_VERSION "0"
#endif

namespace vel {

const char* ProgramVersion() { return FERROVO_VERSION; }

namespace {

// <prefix>/bin/ferrovo keeps its documents in <prefix>/share/doc/velmora.
std::string InstalledDocumentation(const std::string& programPath) {
    // For /usr/bin/ferrovo, bin is /usr/bin, and the folder tried is /usr/share/doc/velmora.
    std::string bin = RemoveBackslash(FolderPart(programPath));
    // A program path without a folder part gives no folder to search from.
    if (bin.empty()) return {};
    std::string folder = FolderPart(bin) + "share/doc/velmora";
    return FolderExists(folder) ? folder : std::string();
}

}  // namespace

TAboutfrm::TAboutfrm(const std::string& programPath, std::string title, Opener open)
    : DocumentationFolder(InstalledDocumentation(programPath)),
      title_(std::move(title)),
      open_(std::move(open)) {
    if (!open_) open_ = [](const std::string& document) { return ShellOpen(document); };
    ProductAddress.text = "Go to Ferrovo home";
    ProductEmail.text = "Email Ferrovo author";
    ProductEmail.visible = false;
    Label1.text =
        "(The supporting utilities makedoc, jconv95 and velconv belong to their respective authors and "
        "owning "
        "companies. See the utilities themselves for details.)";
    Okbtn.text = "OK";
}

void TAboutfrm::FormShow() {
    ProductName.text = ProductName2.text = title_;
    ProductVersion.text = std::string("Version ") + ProgramVersion();
    Maker.text = "Made by the Velmora desktop tools maintainers";
    // With no installed folder the link is hidden rather than disabled, and its hint shows the
    // folder's path.
    ProductAddress.visible = !DocumentationFolder.empty();
    ProductAddress.hint = DocumentationFolder;
}

void TAboutfrm::ProductAddressClick() {
    // The guard keeps a click from passing an empty path to the opener.
    if (!DocumentationFolder.empty()) open_(DocumentationFolder);
}

}  // namespace vel
