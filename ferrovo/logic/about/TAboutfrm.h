#pragma once
// The about box's behaviour: the product's name (shown twice, the grey copy offset
// as its shadow), its version, its maker, a note on the converters it starts, and a
// link to the documentation installed with the program. There is no mail address
// of the maker to link to, so the mail link stays hidden. The Qt view is
// TAboutfrmWindow.
#include <functional>
#include <string>

#include "ferrovo/logic/Control.h"

namespace vel {

// The version of the program, as the build sets it ("1.0.0").
const char* ProgramVersion();

class TAboutfrm {
public:
    // Opens a document with the desktop's program for it; true when it started.
    using Opener = std::function<bool(const std::string&)>;

    // programPath: the running program; its documents lie in share/doc/velmora of the
    // folder above its own, where an install puts them. title: the application's.
    explicit TAboutfrm(const std::string& programPath, std::string title = "Ferrovo", Opener open = {});

    static constexpr int kShadowOffset = 2;  // pixels right and down

    void FormShow();
    // Opens the documentation folder.
    void ProductAddressClick();

    std::string Caption = "About";
    Control ProductName, ProductName2, ProductVersion, Maker, ProductAddress, ProductEmail, Label1, Okbtn;
    std::string DocumentationFolder;  // empty when the program runs from no install

private:
    std::string title_;
    Opener open_;
};

}  // namespace vel
