# Fails unless LIBRARY defines exactly one dynamic symbol, CreateInterface, needs every
# library in NEEDED and carries no library search path.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorLibraryTables.cmake)
quellor_elf_exports(names ${LIBRARY})
if(NOT names STREQUAL "CreateInterface")
  message(FATAL_ERROR "exported: ${names}; expected CreateInterface only")
endif()

execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE dynamic)
# The server has tier0 and vstdlib loaded already; a search path would only carry a path of
# the build machine.
if(dynamic MATCHES "(RPATH|RUNPATH)[^\n]*")
  message(FATAL_ERROR "${LIBRARY} carries a search path: ${CMAKE_MATCH_0}")
endif()
string(REPLACE "," ";" needed "${NEEDED}")
foreach(library IN LISTS needed)
  if(NOT dynamic MATCHES "NEEDED[^\n]*\\[${library}\\]")
    message(FATAL_ERROR "${LIBRARY} does not need ${library}")
  endif()
endforeach()
message(STATUS "exports: ${names}")
