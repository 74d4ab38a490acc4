# Writes a zip that is byte-reproducible: the same files give the same zip, whoever packs it
# and whenever. Every entry gets the same fixed time, and the entries come in the order given.
# Written with Info-ZIP's zip: -X leaves out the extra fields (owner, access and change
# times) that CMake's own archiver fills from the file system, where the change time of a
# freshly written file cannot be set; the time is stored as UTC.
#   quellor_write_zip(OUTPUT STAGE FILE...)   FILEs are paths relative to the folder STAGE
find_program(ZIP_PROGRAM zip REQUIRED)
find_program(TOUCH_PROGRAM touch REQUIRED)

function(quellor_write_zip output stage)
  file(REMOVE "${output}")
  execute_process(COMMAND ${TOUCH_PROGRAM} -d "2000-01-01 00:00:00 UTC" ${ARGN}
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE touched)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D "${output}"
      ${ARGN}
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE zipped)
  if(NOT touched EQUAL 0 OR NOT zipped EQUAL 0)
    message(FATAL_ERROR "cannot write ${output}")
  endif()
endfunction()
