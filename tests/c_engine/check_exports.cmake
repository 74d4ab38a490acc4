# Fails unless LIBRARY exports exactly the names in EXPORTS (comma-separated), so that a
# plug-in needing any name the engine's own libraries lack fails to load beside it. With
# OBJDUMP (the one that reads PE files) LIBRARY is a DLL, which must also import nothing but
# the DLLs in IMPORTS and those every Windows has: no MinGW runtime DLL.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorLibraryTables.cmake)
string(REPLACE "," ";" expected "${EXPORTS}")
list(SORT expected)

if(NOT OBJDUMP)
  quellor_elf_exports(names ${LIBRARY})
else()
  quellor_pe_tables(dll ${LIBRARY} ${OBJDUMP})
  set(names "${dll_EXPORTS}")
  string(REPLACE "," ";" allowed "${IMPORTS}")
  list(APPEND allowed kernel32.dll msvcrt.dll)
  string(TOLOWER "${allowed}" allowed)
  foreach(dll IN LISTS dll_IMPORTS)
    if(NOT dll IN_LIST allowed)
      message(FATAL_ERROR "${LIBRARY} imports ${dll}, which a server need not have")
    endif()
  endforeach()
endif()

list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports ${names}; expected ${expected}")
endif()
message(STATUS "exports: ${names}")
