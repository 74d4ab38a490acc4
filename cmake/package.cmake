# Assembles the operator's package from the two deliverable builds: a zip laid out as the
# server's game folder; and beside it the tools package (cmake/tools_package.cmake). Run from
# anywhere:
#   cmake -P cmake/package.cmake [-DLINUX_BUILD=build/linux32] [-DWINDOWS_BUILD=build/windows]
#         [-DOUTPUT=build/quellor-<version>.zip] [-DQUELLOR_GAME_FOLDER=cstrike]
# Relative paths are taken from the source folder. The libraries go in without their debug
# information; the cfg is written by the 32-bit Linux build's quellor-host from the
# variables its plug-in registers, and must equal examples/quellor.cfg; it goes in as
# cfg/quellor.cfg.default, so that unzipping a new version keeps an edited cfg/quellor.cfg.
# The sound pack is the one the 32-bit Linux build made (its target sounds, sounds/pack.txt).
# Our stand-in tier0 and vstdlib never go in: the server brings its own.
#
# The loader file names the library as the server's loader takes it: from the server's bin/
# folder, beside the game folder, so ../<game folder>/addons/quellor (the loader adds the
# ending). QUELLOR_GAME_FOLDER is that game folder's name.
#
# The zip is written here rather than by CPack because it must be byte-reproducible: the
# same two builds of one commit give the same zip, whoever packs it and whenever, so that an
# operator (or a later release) can compare it byte for byte. CPack stamps every entry with
# the time of packing and takes files in the order it finds them; here every entry carries
# the release commit's time (cmake/QuellorRelease.cmake) and the order is given
# (cmake/QuellorZip.cmake). It also packs from two build folders of two platforms at once,
# which a CPack run of one build does not see.
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/QuellorRelease.cmake)
quellor_release_version(version "${source_dir}")
quellor_release_time(release_time "${source_dir}")
if(NOT DEFINED LINUX_BUILD)
  set(LINUX_BUILD build/linux32)
endif()
if(NOT DEFINED WINDOWS_BUILD)
  set(WINDOWS_BUILD build/windows)
endif()
if(NOT DEFINED OUTPUT)
  set(OUTPUT build/quellor-${version}.zip)
endif()
if(NOT DEFINED QUELLOR_GAME_FOLDER)
  set(QUELLOR_GAME_FOLDER cstrike)
endif()
if(NOT QUELLOR_GAME_FOLDER MATCHES "^[A-Za-z0-9_.-]+$" OR QUELLOR_GAME_FOLDER MATCHES "^\\.+$")
  message(FATAL_ERROR "QUELLOR_GAME_FOLDER is the name of one folder, not ${QUELLOR_GAME_FOLDER}")
endif()
foreach(path LINUX_BUILD WINDOWS_BUILD OUTPUT)
  get_filename_component(${path} "${${path}}" ABSOLUTE BASE_DIR "${source_dir}")
endforeach()

set(so "${LINUX_BUILD}/bin/quellor_i486.so")
set(dll "${WINDOWS_BUILD}/bin/quellor.dll")
set(host "${LINUX_BUILD}/bin/quellor-host")
foreach(input IN ITEMS "${so}" "${dll}" "${host}")
  if(NOT EXISTS "${input}")
    message(FATAL_ERROR "${input} is missing: build the presets linux32 and windows first")
  endif()
endforeach()
find_program(STRIP_ELF strip REQUIRED)
find_program(STRIP_PE i686-w64-mingw32-strip REQUIRED)

set(stage "${OUTPUT}.contents")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/addons" "${stage}/cfg")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE error)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${error}")
  endif()
endfunction()
# strip stamps a PE file with the time it writes it, unless told a time of its own.
set(ENV{SOURCE_DATE_EPOCH} ${release_time})
run(${STRIP_ELF} --strip-debug -o "${stage}/addons/quellor_i486.so" "${so}")
run(${STRIP_PE} --strip-debug -o "${stage}/addons/quellor.dll" "${dll}")

file(WRITE "${stage}/addons/quellor.vdf"
  "\"Plugin\"\n{\n\t\"file\"\t\"../${QUELLOR_GAME_FOLDER}/addons/quellor\"\n}\n")

run("${host}" --write-cfg "${stage}/cfg/quellor.cfg.default")
file(READ "${stage}/cfg/quellor.cfg.default" written)
file(READ "${source_dir}/examples/quellor.cfg" committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "examples/quellor.cfg differs from what the plug-in registers: "
    "quellor-host --write-cfg examples/quellor.cfg")
endif()

file(COPY_FILE "${source_dir}/docs/operator/README.md" "${stage}/addons/quellor_README.md")
file(COPY_FILE "${source_dir}/CHANGES.md" "${stage}/addons/quellor_CHANGES.md")
file(COPY_FILE "${source_dir}/LICENSE" "${stage}/addons/quellor_LICENSE.txt")

# The sound pack, under sound/ as the game folder holds it.
include(${source_dir}/sounds/sound_pack.cmake)
quellor_read_sound_pack("${source_dir}/sounds/pack.txt" pack)
set(sounds "")
foreach(path IN LISTS pack_paths)
  if(NOT EXISTS "${LINUX_BUILD}/sound/${path}")
    message(FATAL_ERROR "${LINUX_BUILD}/sound/${path} is missing: the linux32 build makes the "
      "sound pack when espeak-ng, sox and ffmpeg are installed (bash .ci/install-deps)")
  endif()
  get_filename_component(folder "${stage}/sound/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${LINUX_BUILD}/sound/${path}" "${stage}/sound/${path}")
  list(APPEND sounds "sound/${path}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/QuellorZip.cmake)
set(files addons/quellor.dll addons/quellor_i486.so addons/quellor.vdf
  addons/quellor_README.md addons/quellor_CHANGES.md addons/quellor_LICENSE.txt
  cfg/quellor.cfg.default ${sounds})
quellor_write_zip("${OUTPUT}" "${stage}" ${release_time} ${files})
file(REMOVE_RECURSE "${stage}")
message(STATUS "package: ${OUTPUT}")

include(${CMAKE_CURRENT_LIST_DIR}/tools_package.cmake)
