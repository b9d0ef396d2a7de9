# The initial cache of the Debian package's own build (scripts/package.sh): no tests,
# benchmarks or fuzz targets, so that everything it builds, which is what cpack's
# install step builds, is what the package installs and the tools that make its files.
set(VELMORA_WITH_TESTS OFF CACHE BOOL "")
set(VELMORA_WITH_BENCH OFF CACHE BOOL "")
set(VELMORA_FUZZ OFF CACHE BOOL "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
