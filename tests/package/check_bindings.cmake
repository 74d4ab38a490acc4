# Where a library's symbols bind when a server opens it. LOADER
# (tests/package/bindings/load_as_server) opens TIER0 and VSTDLIB for every later library to see, then LIBRARY, with the dynamic
# linker's trace of every binding (LD_DEBUG=bindings, all bound at once). Fails unless
# LIBRARY, and every library opened on its behalf, binds to TIER0 and VSTDLIB only the names
# of cmake/QuellorSupportImports.cmake, each to its own library; the support libraries' own
# bindings among themselves are theirs.
#
# With EXPECT=misbound, checks the check instead: LIBRARY (a library linked against a shared
# C++ runtime) must have runtime names bound to the support libraries, and a call of its
# function Probe must end in the stand-in's engine fault.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorSupportImports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuellorBindingTrace.cmake)

get_filename_component(library_name ${LIBRARY} NAME)
get_filename_component(tier0_name ${TIER0} NAME)
get_filename_component(vstdlib_name ${VSTDLIB} NAME)
set(tier0_intended ${QUELLOR_TIER0_IMPORTS})
set(vstdlib_intended ${QUELLOR_VSTDLIB_IMPORTS})

quellor_binding_trace(trace ${LOADER} ${TIER0} ${VSTDLIB} ${LIBRARY})
set(misbound "")
set(bound_by_library 0)
foreach(binding IN LISTS trace_BINDINGS)
  string(REPLACE "|" ";" parts "${binding}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  list(GET parts 2 name)
  get_filename_component(to ${to} NAME)
  if(from STREQUAL library_name)
    math(EXPR bound_by_library "${bound_by_library} + 1")
  endif()
  if(to STREQUAL tier0_name)
    set(support tier0)
  elseif(to STREQUAL vstdlib_name)
    set(support vstdlib)
  else()
    continue()
  endif()
  if(from STREQUAL tier0_name OR from STREQUAL vstdlib_name)
    continue()
  endif()
  if(from STREQUAL library_name AND name IN_LIST ${support}_intended)
    set(${name}_bound_to ${support})
  else()
    list(APPEND misbound "${from} binds ${name} to ${to}")
  endif()
endforeach()
if(bound_by_library EQUAL 0)
  message(FATAL_ERROR "the dynamic linker's trace shows no binding of ${library_name}")
endif()

if(EXPECT STREQUAL "misbound")
  if(NOT misbound MATCHES "binds _Znw[jm] to ${tier0_name}")
    message(FATAL_ERROR "a shared C++ runtime opened after the support libraries should bind "
      "operator new to ${tier0_name}; the bindings there: ${misbound}")
  endif()
  execute_process(COMMAND ${LOADER} --call Probe ${TIER0} ${VSTDLIB} ${LIBRARY}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT errors MATCHES "engine fault: tier0's copy of the C\\+\\+ runtime was called")
    message(FATAL_ERROR "a call through the stand-in's runtime should be an engine fault; "
      "status ${rc}: ${errors}")
  endif()
  message(STATUS "seen: ${misbound}")
  return()
endif()

if(misbound)
  list(JOIN misbound "\n  " text)
  message(FATAL_ERROR "bound to the support libraries beyond what the plug-in means to take "
    "from them (cmake/QuellorSupportImports.cmake):\n  ${text}")
endif()

# Each intended name that LIBRARY needs is bound, and to its own library.
execute_process(COMMAND nm -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
set(seen "")
foreach(support tier0 vstdlib)
  foreach(name IN LISTS ${support}_intended)
    if(NOT undefined MATCHES "[ \n]${name}(@[^\n]*)?\n")
      continue()
    endif()
    if(NOT ${name}_bound_to STREQUAL support)
      message(FATAL_ERROR "${library_name} needs ${name}, which is not bound to its ${support}")
    endif()
    list(APPEND seen "${name} (${support})")
  endforeach()
endforeach()
list(JOIN seen ", " seen)
message(STATUS "bound to the support libraries: ${seen}")
