# Helpers that keep the rooms of the source tree apart.

# A library made of every .cpp file under the given folder (its subfolders included,
# unless FLAT is given). A room that holds no source yet is an empty library, so the
# rooms of a program can be laid out before they are filled.
function(velmora_room_library name folder)
  cmake_parse_arguments(room "FLAT" "" "" ${ARGN})
  if(room_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  if(NOT sources)
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "// This room holds no source yet.\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# Fails the configuration when a target, directly or through the libraries it
# links, links a Qt module it must not use.
function(velmora_forbid_qt target)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      if(link MATCHES "^Qt6::(${ARGN})$")
        message(FATAL_ERROR "${target} must not link ${link} (through ${current})")
      endif()
      if(link AND NOT link MATCHES "NOTFOUND" AND NOT link MATCHES "^Qt6::")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
endfunction()
