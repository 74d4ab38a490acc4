# Checks that the stand-in LIBRARY exports every name the server's REAL library exports, but
# for the SDK's tier1 names (cmake/QuellorSupportExports.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorLibraryTables.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorSupportExports.cmake)
quellor_elf_exports(real ${REAL})
quellor_elf_exports(ours ${LIBRARY})
set(missing "")
foreach(name IN LISTS real)
  # The linker's own marks of an object's layout.
  if(name MATCHES "^(_DYNAMIC|_GLOBAL_OFFSET_TABLE_|__bss_start|_edata|_end|_init|_fini)$"
     OR name MATCHES "${QUELLOR_TIER1_NAMES_REGEX}")
    continue()
  endif()
  list(FIND ours ${name} at)
  if(at EQUAL -1)
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(LENGTH missing count)
  string(REPLACE ";" "\n  " shown "${missing}")
  message(FATAL_ERROR "${LIBRARY} lacks ${count} names of ${REAL}:\n  ${shown}")
endif()
