# Fails unless the DLL LIBRARY exports exactly one function, CreateInterface, by name, imports
# every DLL in NEEDED and nothing but those, kernel32 and msvcrt (no MinGW runtime DLL may be
# needed beside it), takes from tier0 and vstdlib only the names of
# cmake/QuellorSupportImports.cmake, and from kernel32 only those of
# tests/package/kernel32_imports.txt, which the Windows of a server has. OBJDUMP is the objdump that reads PE files.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorLibraryTables.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorSupportImports.cmake)
quellor_pe_tables(dll ${LIBRARY} ${OBJDUMP})
set(names "${dll_EXPORTS}")
set(imports "${dll_IMPORTS}")
if(NOT dll_COUNT EQUAL 1 OR NOT names STREQUAL "CreateInterface")
  message(FATAL_ERROR "exported ${dll_COUNT}: ${names}; expected CreateInterface only")
endif()

# Imports, compared without regard to case as Windows resolves them.
set(system_dlls kernel32.dll msvcrt.dll)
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

# The names taken from each DLL whose names are kept in a list.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/kernel32_imports.txt kernel32_allowed REGEX "^[A-Za-z]")
set(tier0.dll_allowed ${QUELLOR_TIER0_IMPORTS})
set(vstdlib.dll_allowed ${QUELLOR_VSTDLIB_IMPORTS})
set(beyond "")
foreach(dll kernel32.dll tier0.dll vstdlib.dll)
  if(dll STREQUAL "kernel32.dll")
    set(allowed ${kernel32_allowed})
  else()
    set(allowed ${${dll}_allowed})
  endif()
  foreach(name IN LISTS dll_FROM_${dll})
    if(NOT name IN_LIST allowed)
      list(APPEND beyond "${name} (${dll})")
    endif()
  endforeach()
endforeach()
if(beyond)
  list(JOIN beyond ", " beyond)
  message(FATAL_ERROR "${LIBRARY} imports what is not on its lists (tests/package/kernel32_imports.txt, "
    "cmake/QuellorSupportImports.cmake): ${beyond}")
endif()
list(LENGTH dll_FROM_kernel32.dll kernel32_count)
message(STATUS "exports: ${names}; imports: ${imports}; ${kernel32_count} from kernel32.dll")
