# Header-only packages of the build machine for a cross build. Their own package files put
# all of /usr/include on the include path, where the build machine's C library would shadow
# the target's; these make a folder in the build tree that holds only the package's headers.
function(quellor_header_only_package target header_folder)
  if(TARGET ${target})
    return()
  endif()
  set(headers ${CMAKE_BINARY_DIR}/cross-headers/${header_folder})
  if(NOT EXISTS /usr/include/${header_folder})
    message(FATAL_ERROR "/usr/include/${header_folder} is missing (bash .ci/install-deps)")
  endif()
  if(NOT EXISTS ${headers})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cross-headers)
    file(CREATE_LINK /usr/include/${header_folder} ${headers} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/cross-headers)
endfunction()
