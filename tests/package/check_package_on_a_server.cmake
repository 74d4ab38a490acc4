# Fails unless the operator's package, unpacked into a server's game folder, loads as the
# server loads it: a server tree is made of bin/ (each platform's quellor-host with the
# stand-in tier0 and vstdlib, from the tools package, and no plug-in) and the game folder,
# into which the package is unpacked; quellor-host --game then finds the plug-in only
# through the shipped addons/quellor.vdf, and plays the sample match with it. By the loader's
# rule (bin/ first, then the name as given from the server's folder; slashes of either kind),
# a loader file naming cstrike/addons/quellor or ..\cstrike\addons\quellor loads too, and one
# that names the library as from the game folder, addons/quellor, does not.
#   cmake -P tests/package/check_package_on_a_server.cmake [-DZIP=build/quellor-<version>.zip]
#         [-DTOOLS_ZIP=build/quellor-tools-<version>.zip] [-DQUELLOR_GAME_FOLDER=cstrike]
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
if(NOT DEFINED ZIP)
  set(ZIP build/quellor-${version}.zip)
endif()
if(NOT DEFINED TOOLS_ZIP)
  set(TOOLS_ZIP build/quellor-tools-${version}.zip)
endif()
if(NOT DEFINED QUELLOR_GAME_FOLDER)
  set(QUELLOR_GAME_FOLDER cstrike)
endif()
get_filename_component(ZIP "${ZIP}" ABSOLUTE BASE_DIR "${source_dir}")
get_filename_component(TOOLS_ZIP "${TOOLS_ZIP}" ABSOLUTE BASE_DIR "${source_dir}")

set(dir "${ZIP}.server")
quellor_unzip("${TOOLS_ZIP}" "${dir}/tools")
set(match "${dir}/tools/quellor-tools/match.txt")

foreach(platform linux windows)
  set(server "${dir}/${platform}")
  set(game "${server}/${QUELLOR_GAME_FOLDER}")
  quellor_unzip("${ZIP}" "${game}")
  file(RENAME "${dir}/tools/quellor-tools/${platform}" "${server}/bin")
  set(library quellor_i486.so)
  if(platform STREQUAL "windows")
    set(library quellor.dll)
  endif()
  file(REMOVE "${server}/bin/${library}")

  quellor_run_host(${platform} "${server}/bin" "${server}" --json --game "${game}" "${match}")
  if(NOT host_status EQUAL 0 OR NOT host_err STREQUAL "")
    message(FATAL_ERROR "${platform}: the package's loader file does not load the plug-in "
      "(status ${host_status}):\n${host_err}${host_out}")
  endif()
  string(REGEX MATCH "{\"type\":\"load\",\"path\":\"[^\"]*\",\"ok\":true}" load "${host_out}")
  # Either separator, as the platform writes it (a backslash escaped in JSON).
  set(sep "[/\\\\]+")
  if(NOT load MATCHES "${sep}bin${sep}\\.\\.${sep}${QUELLOR_GAME_FOLDER}${sep}addons${sep}${library}\"")
    message(FATAL_ERROR "${platform}: the plug-in loaded from elsewhere: ${load}")
  endif()
  if(NOT host_out MATCHES "\"type\":\"hud\"")
    message(FATAL_ERROR "${platform}: the match showed no HUD message")
  endif()
  quellor_same_records(${platform}_records "${host_out}")

  # Found as given, from the server's folder, after bin/; and with backslashes.
  foreach(name "${QUELLOR_GAME_FOLDER}/addons/quellor" "..\\${QUELLOR_GAME_FOLDER}\\addons\\quellor")
    file(WRITE "${game}/addons/quellor.vdf" "\"Plugin\"\n{\n\t\"file\"\t\"${name}\"\n}\n")
    quellor_run_host(${platform} "${server}/bin" "${server}" --json --game "${game}" "${match}")
    if(NOT host_status EQUAL 0 OR NOT host_out MATCHES "\"ok\":true")
      message(FATAL_ERROR "${platform}: ${name} does not load (status ${host_status}):\n${host_out}")
    endif()
  endforeach()

  # The form of later engine generations, taken from the game folder: not found in bin/, nor
  # in the server's own addons/.
  file(WRITE "${game}/addons/quellor.vdf" "\"Plugin\"\n{\n\t\"file\"\t\"addons/quellor\"\n}\n")
  quellor_run_host(${platform} "${server}/bin" "${server}" --json --game "${game}" "${match}")
  if(NOT host_status EQUAL 1 OR host_out MATCHES "\"ok\":true"
     OR NOT host_out MATCHES "${sep}bin${sep}addons${sep}${library}")
    message(FATAL_ERROR "${platform}: addons/quellor loaded or failed otherwise "
      "(status ${host_status}):\n${host_out}")
  endif()
endforeach()
if(NOT linux_records STREQUAL windows_records)
  message(FATAL_ERROR "the Linux and the Windows server play the match differently")
endif()

file(REMOVE_RECURSE "${dir}")
message(STATUS "${ZIP}: loads through addons/quellor.vdf on both servers, and by the loader's "
  "rule; addons/quellor does not")
