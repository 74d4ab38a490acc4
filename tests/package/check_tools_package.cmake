# Fails unless the tools package holds quellor-host for 32-bit Linux and for Windows, each
# with the stand-in tier0 and vstdlib and the plug-in it loads, and each runs from the
# unpacked folder alone: it checks the shipped cfg clean and plays the sample match, both
# platforms alike. The Linux host may look for libraries beside itself only, and ask its C
# and C++ runtimes for nothing newer than docs/operator/TOOLS.md names.
#   cmake -P tests/package/check_tools_package.cmake [-DZIP=build/quellor-tools-<version>.zip]
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
if(NOT DEFINED ZIP)
  set(ZIP build/quellor-tools-${version}.zip)
endif()
get_filename_component(ZIP "${ZIP}" ABSOLUTE BASE_DIR "${source_dir}")
# glibc 2.34 and the libstdc++ of GCC 11, as docs/operator/TOOLS.md says.
set(host_runtime_limits "GLIBC=2.34,GLIBCXX=3.4.29,CXXABI=1.3.9,GCC=3.0")

quellor_zip_entries(entries "${ZIP}")
set(expected quellor-tools/README.md quellor-tools/CHANGES.md quellor-tools/LICENSE.txt
  quellor-tools/match.txt quellor-tools/evening.log
  quellor-tools/linux/quellor-host quellor-tools/linux/quellor_i486.so
  quellor-tools/linux/tier0_i486.so quellor-tools/linux/vstdlib_i486.so
  quellor-tools/windows/quellor-host.exe quellor-tools/windows/quellor.dll
  quellor-tools/windows/tier0.dll quellor-tools/windows/vstdlib.dll)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${ZIP} holds: ${entries}\nexpected exactly: ${expected}")
endif()
quellor_expect_release_dates("${ZIP}")

set(dir "${ZIP}.check")
quellor_unzip("${ZIP}" "${dir}")
set(tools "${dir}/quellor-tools")

execute_process(COMMAND readelf -d "${tools}/linux/quellor-host" OUTPUT_VARIABLE dynamic)
string(REGEX MATCHALL "(RPATH|RUNPATH)[^\n]*" search_paths "${dynamic}")
if(NOT search_paths MATCHES "^RUNPATH\\)[ \t]+Library runpath: \\[\\$ORIGIN\\]$")
  message(FATAL_ERROR "linux/quellor-host looks for libraries elsewhere than beside itself: "
    "${search_paths}")
endif()
quellor_expect_success("linux/quellor-host needs a runtime newer than TOOLS.md names"
  ${CMAKE_COMMAND} -DLIBRARY=${tools}/linux/quellor-host -DLIMITS=${host_runtime_limits}
    -P ${source_dir}/tests/package/check_runtime_versions.cmake)

# From the unpacked folder, as the README's commands run: each host with the plug-in beside it.
foreach(platform linux windows)
  quellor_run_host(${platform} ${platform} "${tools}" --check "${source_dir}/examples/quellor.cfg")
  # The defaults' HUD time and colour are noted, no findings.
  if(NOT host_status EQUAL 0 OR NOT host_out MATCHES "\nchecked 1 cfg, 42 settings of the plug-in's variables: no findings; 2 notes\n$")
    message(FATAL_ERROR "${platform}/quellor-host --check (status ${host_status}):\n"
      "${host_out}${host_err}")
  endif()
  quellor_run_host(${platform} ${platform} "${tools}" --json --seed 7 match.txt)
  if(NOT host_status EQUAL 0 OR NOT host_out MATCHES "\"type\":\"hud\"" OR NOT host_err STREQUAL "")
    message(FATAL_ERROR "${platform}/quellor-host match.txt (status ${host_status}):\n${host_err}")
  endif()
  quellor_same_records(${platform}_records "${host_out}")
  quellor_run_host(${platform} ${platform} "${tools}" --json --seed 7 --log evening.log)
  if(NOT host_status EQUAL 0 OR NOT host_out MATCHES "\"type\":\"log\"" OR NOT host_err STREQUAL "")
    message(FATAL_ERROR "${platform}/quellor-host --log evening.log (status ${host_status}):\n"
      "${host_err}")
  endif()
  quellor_same_records(${platform}_log_records "${host_out}")
endforeach()
if(NOT linux_records STREQUAL windows_records)
  message(FATAL_ERROR "the Linux and the Windows host play match.txt differently")
endif()
if(NOT linux_log_records STREQUAL windows_log_records)
  message(FATAL_ERROR "the Linux and the Windows host replay evening.log differently")
endif()

file(REMOVE_RECURSE "${dir}")
message(STATUS "${ZIP}: both hosts check and play from the unpacked folder")
