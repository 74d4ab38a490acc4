# What the package checks share: the version, a zip's entries, unpacking it, a command that
# must succeed, and running an unpacked quellor-host of either platform as an operator would
# (the Windows one under Wine, through cmake/wine-run.sh, in the prefix WINEPREFIX names or
# else build/windows/wine).
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include(${source_dir}/cmake/QuellorRelease.cmake)
quellor_release_version(version "${source_dir}")

# The entries of zip, in their order.
function(quellor_zip_entries out_var zip)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${zip}" OUTPUT_VARIABLE listing
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${zip}")
  endif()
  string(REGEX MATCHALL "[^\n]+" entries "${listing}")
  set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()

# Fails unless every entry of zip is dated by the release commit's time (as a zip keeps it:
# in UTC, to the even second at or after it), so that a newer release's files are newer.
function(quellor_expect_release_dates zip)
  quellor_release_time(release_time "${source_dir}")
  math(EXPR stored "${release_time} + ${release_time} % 2")
  set(ENV{SOURCE_DATE_EPOCH} ${stored})
  string(TIMESTAMP expected "%Y%m%d.%H%M%S" UTC)
  find_program(ZIPINFO_PROGRAM zipinfo REQUIRED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIPINFO_PROGRAM} -T "${zip}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
  set(digit "[0-9]")
  string(REGEX MATCHALL "${digit}${digit}${digit}${digit}${digit}${digit}${digit}${digit}\\.[0-9]+ [^\n]+"
    dated "${listing}")
  list(FILTER dated EXCLUDE REGEX "^${expected} ")
  if(NOT rc EQUAL 0 OR dated)
    message(FATAL_ERROR "${zip}: entries not dated by the release commit (${expected}): ${dated}")
  endif()
endfunction()

# Unpacks zip into the new folder dir.
function(quellor_unzip zip dir)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}" WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${zip}")
  endif()
endfunction()

# Fails with what, and the command's output, unless the command succeeds.
function(quellor_expect_success what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}:\n${out}")
  endif()
endfunction()

# Runs the quellor-host of platform (linux or windows) in folder with the arguments, from
# the folder workdir, without any library path of the environment; sets host_status,
# host_out and host_err.
function(quellor_run_host platform folder workdir)
  if(platform STREQUAL "linux")
    set(command env -u LD_LIBRARY_PATH "${folder}/quellor-host")
  else()
    set(command bash "${source_dir}/cmake/wine-run.sh" "${source_dir}/build/windows/wine"
      "${folder}/quellor-host.exe")
  endif()
  execute_process(COMMAND ${command} ${ARGN} WORKING_DIRECTORY "${workdir}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(host_status "${status}" PARENT_SCOPE)
  set(host_out "${out}" PARENT_SCOPE)
  set(host_err "${err}" PARENT_SCOPE)
endfunction()

# The --json records of a run with the plug-in's path in the load record replaced by a
# fixed word, so that the records of the two platforms compare.
function(quellor_same_records out_var records)
  string(REGEX REPLACE "{\"type\":\"load\",\"path\":\"[^\"]*\"" "{\"type\":\"load\",\"path\":\"PLUGIN\""
    records "${records}")
  set(${out_var} "${records}" PARENT_SCOPE)
endfunction()
