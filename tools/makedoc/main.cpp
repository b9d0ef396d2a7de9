// makedoc: handheld doc files to text and back.
#include <iostream>
#include <string>
#include <vector>

#include "tools/makedoc/MakedocProgram.h"

int main(int argc, char** argv) {
    return makedoc::RunMakedoc(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
