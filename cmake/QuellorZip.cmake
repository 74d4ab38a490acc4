# Writes a zip that is byte-reproducible: the same files give the same zip, whoever packs it
# and whenever. Every entry has a fixed time and the entries come in the order given.
#   quellor_write_zip(OUTPUT STAGE FILE...)   FILEs are paths relative to the folder STAGE
function(quellor_write_zip output stage)
  file(REMOVE "${output}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf "${output}" --format=zip "--mtime=2000-01-01 00:00:00 UTC"
      ${ARGN}
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot write ${output}")
  endif()
endfunction()
