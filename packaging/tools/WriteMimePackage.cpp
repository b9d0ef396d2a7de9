// Writes the shared-mime-info package that the front-end installs for each user, so
// the system-wide copy is built from the same text:
//   write_mime_package OUT.xml
#include <iostream>

#include "ferrovo/logic/filemanagers/MimePackage.h"
#include "platform/ReplacingFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_mime_package OUT.xml\n";
        return 2;
    }
    if (!vel::ReplaceFileContents(argv[1], vel::MimePackageText())) {
        std::cerr << "write_mime_package: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
