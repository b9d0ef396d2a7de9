// jconv95: converts JFile databases to CSV files and back (tools/jconv/Jconv95Program.h).
#include <iostream>

#include "tools/jconv/Jconv95Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return jconv::RunJconv95(args, std::cout, std::cerr);
}
