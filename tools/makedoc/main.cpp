// makedoc: handheld doc files to text and back.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "platform/WriteError.h"
#include "tools/makedoc/MakedocProgram.h"

int main(int argc, char** argv) {
    // A write past the file size limit fails and is told, instead of ending the run.
    vel::IgnoreFileSizeSignal();
    // Running out of memory ends the run with a word, not an abort.
    try {
        return makedoc::RunMakedoc(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "makedoc: not enough memory; the conversion is stopped\n";
        return makedoc::kFailed;
    }
}
