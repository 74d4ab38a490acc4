# The tools package, written by cmake/package.cmake beside the plug-in's: quellor-host for
# 32-bit Linux and for Windows, each beside the stand-in tier0 and vstdlib it runs with and
# the plug-in build it loads by default, with the sample match and log, so that an operator
# runs --check, plays a match and replays a log from the unzipped folder, with no build tree.
# The Linux host finds its libraries beside itself (its RUNPATH is $ORIGIN alone); the Windows
# one finds them as every program does, in its own folder.
#   TOOLS_OUTPUT: the zip to write (default: quellor-tools-<version>.zip beside OUTPUT)
# Uses what cmake/package.cmake set: source_dir, version, release_time, LINUX_BUILD,
# WINDOWS_BUILD, OUTPUT, STRIP_ELF, STRIP_PE and run().
if(NOT DEFINED TOOLS_OUTPUT)
  get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
  set(TOOLS_OUTPUT "${output_dir}/quellor-tools-${version}.zip")
endif()
get_filename_component(TOOLS_OUTPUT "${TOOLS_OUTPUT}" ABSOLUTE BASE_DIR "${source_dir}")

set(tools_stage "${TOOLS_OUTPUT}.contents")
file(REMOVE_RECURSE "${tools_stage}")
file(MAKE_DIRECTORY "${tools_stage}/quellor-tools/linux" "${tools_stage}/quellor-tools/windows")

set(tools_files "")
function(add_tool strip build platform)
  foreach(name IN LISTS ARGN)
    set(input "${build}/bin/${name}")
    if(NOT EXISTS "${input}")
      message(FATAL_ERROR "${input} is missing: build the presets linux32 and windows first")
    endif()
    run(${strip} --strip-debug -o "${tools_stage}/quellor-tools/${platform}/${name}" "${input}")
    list(APPEND tools_files "quellor-tools/${platform}/${name}")
  endforeach()
  set(tools_files "${tools_files}" PARENT_SCOPE)
endfunction()
add_tool(${STRIP_ELF} "${LINUX_BUILD}" linux
  quellor-host quellor_i486.so tier0_i486.so vstdlib_i486.so)
add_tool(${STRIP_PE} "${WINDOWS_BUILD}" windows
  quellor-host.exe quellor.dll tier0.dll vstdlib.dll)
file(COPY_FILE "${source_dir}/docs/operator/TOOLS.md" "${tools_stage}/quellor-tools/README.md")
file(COPY_FILE "${source_dir}/examples/match.txt" "${tools_stage}/quellor-tools/match.txt")
file(COPY_FILE "${source_dir}/examples/evening.log" "${tools_stage}/quellor-tools/evening.log")
file(COPY_FILE "${source_dir}/CHANGES.md" "${tools_stage}/quellor-tools/CHANGES.md")
file(COPY_FILE "${source_dir}/LICENSE" "${tools_stage}/quellor-tools/LICENSE.txt")
list(PREPEND tools_files quellor-tools/README.md quellor-tools/CHANGES.md
  quellor-tools/LICENSE.txt quellor-tools/match.txt quellor-tools/evening.log)

quellor_write_zip("${TOOLS_OUTPUT}" "${tools_stage}" ${release_time} ${tools_files})
file(REMOVE_RECURSE "${tools_stage}")
message(STATUS "tools package: ${TOOLS_OUTPUT}")
