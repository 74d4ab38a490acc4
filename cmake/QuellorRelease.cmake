# The release the packages are made of: its version, the project's own (project() in the
# top CMakeLists.txt, the one place it is written), and its time, that of the commit it is
# packed from.
#   quellor_release_version(OUT_VAR SOURCE_DIR)
#   quellor_release_time(OUT_VAR SOURCE_DIR)   seconds since 1970, UTC
# The time is the last commit's (git log -1 --format=%ct), so that packing the same commit
# again gives the same bytes, and each newer release's files are dated newer. A source tree
# without git (an unpacked archive of the sources) takes SOURCE_DATE_EPOCH instead.
function(quellor_release_version out_var source_dir)
  file(STRINGS "${source_dir}/CMakeLists.txt" project_line REGEX "^project\\(Quellor VERSION")
  string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" version "${project_line}")
  set(${out_var} "${version}" PARENT_SCOPE)
endfunction()

function(quellor_release_time out_var source_dir)
  set(time "")
  find_program(GIT_PROGRAM git)
  if(GIT_PROGRAM)
    execute_process(COMMAND ${GIT_PROGRAM} -C "${source_dir}" log -1 --format=%ct
      OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0)
      set(time "")
    endif()
  endif()
  if(time STREQUAL "" AND DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  if(time STREQUAL "")
    message(FATAL_ERROR "the release time is unknown: ${source_dir} is no git checkout; set "
      "SOURCE_DATE_EPOCH to the release's time in seconds since 1970")
  endif()
  # A zip's dates start in 1980.
  if(NOT time MATCHES "^[0-9]+$" OR time LESS 315532800)
    message(FATAL_ERROR "the release time ${time} is no time from 1980 on, in seconds since 1970")
  endif()
  set(${out_var} "${time}" PARENT_SCOPE)
endfunction()
