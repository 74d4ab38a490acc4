# Makes every file of the sound pack from its row in sounds/pack.txt: espeak-ng speaks the
# words, sox shapes them. The same table and tools give the same bytes: nothing of the time,
# the machine or a random seed goes in (sox runs repeatable and without dither).
#   cmake -DESPEAK=espeak-ng -DSOX=sox -DTABLE=sounds/pack.txt -DOUTPUT_DIR=DIR/sound
#         -P sounds/make_sounds.cmake
# Each file goes to OUTPUT_DIR/<path>; any warning of sox (a clipped sample) stops the build.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/sound_pack.cmake)
foreach(input ESPEAK SOX TABLE OUTPUT_DIR)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "make_sounds.cmake needs -D${input}=...")
  endif()
endforeach()
quellor_read_sound_pack("${TABLE}" pack)

set(work "${OUTPUT_DIR}.making")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "WARN|FAIL")
    message(FATAL_ERROR "${what}: ${ARGN}\n${out}")
  endif()
endfunction()

# sox's global options: repeatable, no dither, no progress.
set(sox "${SOX}" -R -D -q)
foreach(path IN LISTS pack_paths)
  separate_arguments(effects UNIX_COMMAND "${pack_effects_${path}}")
  run("espeak-ng cannot say the words of ${path}" "${ESPEAK}" -v "${pack_voice_${path}}"
    -p "${pack_pitch_${path}}" -s "${pack_speed_${path}}" -w "${work}/spoken.wav"
    "${pack_words_${path}}")
  # Silence trimmed at both ends, room for the tail, headroom for the effects; in floating
  # point, so nothing clips before the level is set.
  run("sox cannot shape ${path}" ${sox} "${work}/spoken.wav" -e floating-point -b 32
    "${work}/shaped.wav" silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse
    pad 0 0.25 gain -6 ${effects})
  # The finish: fades out (on the reversed sound) and in, then the peak at -1 dBFS.
  get_filename_component(folder "${OUTPUT_DIR}/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  run("sox cannot finish ${path}" ${sox} "${work}/shaped.wav" -e signed-integer -b 16 -c 1
    -r 22050 "${work}/finished.wav" reverse fade h 0.08 reverse fade h 0.01 norm -1)
  file(RENAME "${work}/finished.wav" "${OUTPUT_DIR}/${path}")
endforeach()
file(REMOVE_RECURSE "${work}")
list(LENGTH pack_paths count)
message(STATUS "sounds: ${count} files in ${OUTPUT_DIR}")
