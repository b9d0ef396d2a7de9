// Runs the suites with HOME, the configuration folder, the registry file and the
// temporary folder pointed at a private folder, so no test touches the user's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    IsolateEnvironment();
    return RUN_ALL_TESTS();
}
