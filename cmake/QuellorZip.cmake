# Writes a zip that is byte-reproducible: the same files and the same time give the same zip,
# whoever packs it and whenever. Every entry is dated by the time given (the release commit's,
# cmake/QuellorReleaseTime.cmake), so that a newer release carries newer files, and the
# entries come in the order given. Written with Info-ZIP's zip: -X leaves out the extra
# fields (owner, access and change times) that CMake's own archiver fills from the file
# system, where the change time of a freshly written file cannot be set; the time is stored
# as UTC.
#   quellor_write_zip(OUTPUT STAGE EPOCH FILE...)   FILEs are paths relative to the folder
#   STAGE; EPOCH is the entries' time in seconds since 1970 (UTC)
find_program(ZIP_PROGRAM zip REQUIRED)
find_program(TOUCH_PROGRAM touch REQUIRED)

function(quellor_write_zip output stage epoch)
  file(REMOVE "${output}")
  execute_process(COMMAND ${TOUCH_PROGRAM} -d "@${epoch}" ${ARGN}
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE touched)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D "${output}"
      ${ARGN}
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE zipped)
  if(NOT touched EQUAL 0 OR NOT zipped EQUAL 0)
    message(FATAL_ERROR "cannot write ${output}")
  endif()
endfunction()
