# Makes the sound pack once more, into a folder beside the build's, and fails unless every
# file comes out byte for byte as the build made it: nothing of the time or a random seed
# may go in.
#   cmake -DMAKE_SOUNDS="cmake|-D...|-P|sounds/make_sounds.cmake" -DSOUND_DIR=build/.../sound
#         -DPATHS="misc/a.wav|..." -P tests/package/check_sounds_again.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" make_sounds "${MAKE_SOUNDS}")
string(REPLACE "|" ";" PATHS "${PATHS}")
set(again "${SOUND_DIR}-again")
file(REMOVE_RECURSE "${again}")
list(INSERT make_sounds 1 "-DOUTPUT_DIR=${again}")
execute_process(COMMAND ${make_sounds} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sound pack could not be made again:\n${out}")
endif()
set(differing "")
foreach(path IN LISTS PATHS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SOUND_DIR}/${path}" "${again}/${path}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND differing "${path}")
  endif()
endforeach()
file(REMOVE_RECURSE "${again}")
if(differing)
  message(FATAL_ERROR "made again, these files differ: ${differing}")
endif()
list(LENGTH PATHS count)
message(STATUS "${count} sound files made again, byte for byte the same")
