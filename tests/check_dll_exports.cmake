# Fails unless the DLL LIBRARY exports exactly one function, CreateInterface, by name, imports
# every DLL in NEEDED, and imports nothing but those and the DLLs every Windows has: no MinGW
# runtime DLL may be needed beside it. OBJDUMP is the objdump that reads PE files.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/QuellorLibraryTables.cmake)
quellor_pe_tables(dll ${LIBRARY} ${OBJDUMP})
set(names "${dll_EXPORTS}")
set(imports "${dll_IMPORTS}")
if(NOT dll_COUNT EQUAL 1 OR NOT names STREQUAL "CreateInterface")
  message(FATAL_ERROR "exported ${dll_COUNT}: ${names}; expected CreateInterface only")
endif()

# Imports, compared without regard to case as Windows resolves them.
set(system_dlls kernel32.dll msvcrt.dll user32.dll advapi32.dll)
string(REPLACE "," ";" needed "${NEEDED}")
string(TOLOWER "${needed}" needed)
foreach(dll IN LISTS imports)
  if(NOT dll IN_LIST needed AND NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${LIBRARY} imports ${dll}, which a server need not have")
  endif()
endforeach()
foreach(dll IN LISTS needed)
  if(NOT dll IN_LIST imports)
    message(FATAL_ERROR "${LIBRARY} does not import ${dll}")
  endif()
endforeach()
message(STATUS "exports: ${names}; imports: ${imports}")
