# Fails unless the operator's package ZIP holds exactly the files a server's game folder
# needs, and each is what it should be: the two 32-bit plug-ins with their export and import
# checks, the loader file (naming the library from the server's bin/ folder), the cfg of the
# plug-in's variables at their defaults, the operator's README listing those same variables
# and defaults, and a sound file in the clients' format for each sound path of the cfg.
# Nothing of our stand-in tier0 and vstdlib may be in it.
#   cmake -P tests/package/check_package.cmake [-DZIP=build/quellor-<version>.zip]
#         [-DQUELLOR_GAME_FOLDER=cstrike]
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
include(${source_dir}/cmake/QuellorServerRuntime.cmake)
include(${source_dir}/cmake/QuellorTextMatches.cmake)
if(NOT DEFINED ZIP)
  set(ZIP build/quellor-${version}.zip)
endif()
get_filename_component(ZIP "${ZIP}" ABSOLUTE BASE_DIR "${source_dir}")
if(NOT DEFINED QUELLOR_GAME_FOLDER)
  set(QUELLOR_GAME_FOLDER cstrike)
endif()

# Exactly these files, no folder entries, nothing else.
quellor_zip_entries(entries "${ZIP}")
list(SORT entries)
set(dir "${ZIP}.check")
quellor_unzip("${ZIP}" "${dir}")
# The cfg only as cfg/quellor.cfg.default, so that unzipping a new version keeps an edited
# cfg; the sounds it names come with it.
file(READ "${dir}/cfg/quellor.cfg.default" cfg)
quellor_rewrite_matches(sounds "${cfg}" "\nql_[a-z0-9_]+ \"[^\"\n]*\\.wav\""
  "^\nql_[a-z0-9_]+ \"([^\"\n]*)\"$" "sound/\\1")
if(sounds STREQUAL "")
  message(FATAL_ERROR "cfg/quellor.cfg.default names no sound")
endif()
set(expected addons/quellor.dll addons/quellor.vdf addons/quellor_README.md
  addons/quellor_CHANGES.md addons/quellor_LICENSE.txt addons/quellor_i486.so
  cfg/quellor.cfg.default ${sounds})
list(SORT expected)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${ZIP} holds: ${entries}\nexpected exactly: ${expected}")
endif()
quellor_expect_release_dates("${ZIP}")

# The two libraries: their formats, exports and imports.
find_program(OBJDUMP_ELF objdump REQUIRED)
find_program(OBJDUMP_PE i686-w64-mingw32-objdump REQUIRED)
execute_process(COMMAND ${OBJDUMP_ELF} -f "${dir}/addons/quellor_i486.so" OUTPUT_VARIABLE so_format)
execute_process(COMMAND ${OBJDUMP_PE} -f "${dir}/addons/quellor.dll" OUTPUT_VARIABLE dll_format)
if(NOT so_format MATCHES "file format elf32-i386")
  message(FATAL_ERROR "addons/quellor_i486.so is no 32-bit x86 ELF object: ${so_format}")
endif()
if(NOT dll_format MATCHES "file format pei-i386")
  message(FATAL_ERROR "addons/quellor.dll is no 32-bit x86 PE file: ${dll_format}")
endif()
quellor_expect_success("addons/quellor_i486.so exports or needs the wrong things"
  ${CMAKE_COMMAND} -DLIBRARY=${dir}/addons/quellor_i486.so
    -DNEEDED=tier0_i486.so,vstdlib_i486.so -P ${source_dir}/tests/package/check_exports.cmake)
quellor_expect_success("addons/quellor_i486.so needs a runtime newer than the README promises"
  ${CMAKE_COMMAND} -DLIBRARY=${dir}/addons/quellor_i486.so
    -DLIMITS=${QUELLOR_LINUX_RUNTIME_LIMITS} -P ${source_dir}/tests/package/check_runtime_versions.cmake)
quellor_expect_success("addons/quellor.dll exports or imports the wrong things"
  ${CMAKE_COMMAND} -DLIBRARY=${dir}/addons/quellor.dll -DOBJDUMP=${OBJDUMP_PE}
    -DNEEDED=tier0.dll,vstdlib.dll -P ${source_dir}/tests/package/check_dll_exports.cmake)

file(READ "${dir}/addons/quellor.vdf" vdf)
if(NOT vdf STREQUAL
   "\"Plugin\"\n{\n\t\"file\"\t\"../${QUELLOR_GAME_FOLDER}/addons/quellor\"\n}\n")
  message(FATAL_ERROR "addons/quellor.vdf holds:\n${vdf}")
endif()

# The cfg is the plug-in's own (the packaging wrote it with quellor-host); the README's
# table must name the same variables with the same defaults, in the same order.
file(READ "${source_dir}/examples/quellor.cfg" committed)
if(NOT cfg STREQUAL committed)
  message(FATAL_ERROR "cfg/quellor.cfg.default differs from examples/quellor.cfg")
endif()
quellor_rewrite_matches(cfg_variables "${cfg}" "\nql_[a-z0-9_]+ \"[^\"\n]*\""
  "^\n(ql_[a-z0-9_]+) \"([^\"\n]*)\"$" "\\1=\\2")
file(READ "${dir}/addons/quellor_README.md" readme)
quellor_rewrite_matches(readme_variables "${readme}" "\n\\| `ql_[a-z0-9_]+` \\| `[^`\n]*` \\|"
  "^\n\\| `(ql_[a-z0-9_]+)` \\| `([^`\n]*)` \\|$" "\\1=\\2")
list(LENGTH cfg_variables count)
if(count EQUAL 0 OR NOT readme_variables STREQUAL cfg_variables)
  message(FATAL_ERROR "the README's variables differ from the plug-in's:\n"
    "README: ${readme_variables}\nplug-in: ${cfg_variables}")
endif()

# Each sound: RIFF WAVE, a 16-byte "fmt " chunk of PCM 16-bit mono 22,050 Hz, then the
# "data" chunk to the end of the file.
foreach(sound IN LISTS sounds)
  file(READ "${dir}/${sound}" header LIMIT 44 HEX)
  file(SIZE "${dir}/${sound}" size)
  string(SUBSTRING "${header}" 0 80 layout)
  string(SUBSTRING "${header}" 80 8 data_size)
  string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" data_size "${data_size}")
  math(EXPR file_size "0x${data_size} + 44")
  # "RIFF" size "WAVE" "fmt " 16, PCM, 1 channel, 22050, 44100 bytes/s, 2, 16 bits, "data".
  if(NOT layout MATCHES "^52494646........57415645666d742010000000010001002256000044ac00000200100064617461$"
      OR NOT size EQUAL file_size)
    message(FATAL_ERROR "${sound} is not PCM 16-bit mono 22050 Hz in a plain RIFF WAVE: ${header}")
  endif()
endforeach()

file(REMOVE_RECURSE "${dir}")
list(LENGTH sounds sound_count)
message(STATUS "${ZIP}: ${entries}; ${count} variables, ${sound_count} sounds")
