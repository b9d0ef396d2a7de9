// jconv95: converts JFile databases to CSV files and back (tools/jconv/Jconv95Program.h).
#include <iostream>
#include <new>

#include "platform/WriteError.h"
#include "tools/jconv/Jconv95Program.h"

int main(int argc, char** argv) {
    // A write past the file size limit fails and is told, instead of ending the run.
    vel::IgnoreFileSizeSignal();
    // Running out of memory ends the run with a word, not an abort.
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return jconv::RunJconv95(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "jconv95: not enough memory; the conversion is stopped\n";
        return jconv::kFailed;
    }
}
