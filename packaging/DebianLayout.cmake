# Run by CPack on the staging tree just before the Debian package is packed: what a
# Debian package has that a plain install does not. Manual pages are compressed, the
# changelog goes in compressed (both with gzip -9n, so the same sources give the same
# package), and a package is refused whose changelog does not describe its version.
if(NOT CPACK_VELMORA_RELEASE_VERSION STREQUAL CPACK_PACKAGE_VERSION)
  message(FATAL_ERROR "packaging/changelog's top entry is ${CPACK_VELMORA_RELEASE_VERSION}, the package is "
                      "${CPACK_PACKAGE_VERSION}: add an entry for this version first")
endif()

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}")
  message(FATAL_ERROR "no staging tree at ${root}")
endif()

find_program(GZIP gzip REQUIRED)
file(GLOB_RECURSE pages "${root}/${CPACK_VELMORA_MANDIR}/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    execute_process(COMMAND ${GZIP} -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

file(MAKE_DIRECTORY "${root}/${CPACK_VELMORA_DOCDIR}")
configure_file("${CPACK_VELMORA_CHANGELOG}" "${root}/${CPACK_VELMORA_DOCDIR}/changelog" COPYONLY)
execute_process(COMMAND ${GZIP} -9nf "${root}/${CPACK_VELMORA_DOCDIR}/changelog" COMMAND_ERROR_IS_FATAL ANY)
