# Fails unless LIBRARY defines exactly one dynamic symbol, CreateInterface, and needs every
# library in NEEDED.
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
string(REPLACE "," ";" needed "${NEEDED}")
foreach(library IN LISTS needed)
  if(NOT dynamic MATCHES "NEEDED[^\n]*\\[${library}\\]")
    message(FATAL_ERROR "${LIBRARY} does not need ${library}")
  endif()
endforeach()
message(STATUS "exports: ${names}")
