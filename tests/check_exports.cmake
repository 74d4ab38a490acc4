# Fails unless LIBRARY defines exactly one dynamic symbol, CreateInterface, needs every
# library in NEEDED and carries no library search path.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/QuellorTextMatches.cmake)
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
# Each line ends in the symbol's name.
quellor_rewrite_matches(names "${symbols}" "[^\n]+" "^.* " "")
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
