# Opens LIBRARY as a server opens a plug-in, with LOADER
# (tests/package/bindings/load_as_server) after the support libraries TIER0 and VSTDLIB,
# every symbol bound at once, and sets in the caller
# ${prefix}_BINDINGS: one entry a binding the dynamic linker made, "FROM|TO|NAME|VERSION"
# (FROM the file name without its folder, TO the path the loader opened; VERSION the one
# asked for, empty where none is). Fails when the loader cannot open it.
function(quellor_binding_trace prefix loader tier0 vstdlib library)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=bindings LD_BIND_NOW=1
      ${loader} ${tier0} ${vstdlib} ${library}
    OUTPUT_VARIABLE output ERROR_VARIABLE trace RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REGEX REPLACE "[ \t]*[0-9]+:[^\n]*\n" "" reason "${trace}")  # the trace's lines
    message(FATAL_ERROR "${loader} could not open ${library} after the support libraries: ${reason}")
  endif()
  # "binding file FROM [0] to TO [0]: normal symbol `NAME' [VERSION]", one a line.
  string(REGEX MATCHALL
    "binding file [^ ]+ \\[[0-9]+\\] to [^ ]+ \\[[0-9]+\\]: [a-z]+ symbol `[^']+'( \\[[^]\n]+\\])?"
    lines "${trace}")
  set(bindings "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^binding file ([^ ]+) .* to ([^ ]+) .*`([^']+)'( \\[([^]]+)\\])?$"
      matched "${line}")
    get_filename_component(from "${CMAKE_MATCH_1}" NAME)
    list(APPEND bindings "${from}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_5}")
  endforeach()
  set(${prefix}_BINDINGS "${bindings}" PARENT_SCOPE)
endfunction()
