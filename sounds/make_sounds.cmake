# Makes every file of the sound pack from its row in sounds/pack.txt: espeak-ng speaks the
# words, sox shapes them, ffmpeg's loudness meter tells the gain that sets them all to one
# loudness. The same table and tools give the same bytes: nothing of the time, the machine
# or a random seed goes in (sox runs repeatable and without dither).
#   cmake -DESPEAK=espeak-ng -DSOX=sox -DFFMPEG=ffmpeg -DTABLE=sounds/pack.txt
#         -DOUTPUT_DIR=DIR/sound -P sounds/make_sounds.cmake
# Each file goes to OUTPUT_DIR/<path>; any warning of sox (a clipped sample) stops the build,
# and so does a true peak of -1 dBTP or more.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/sound_pack.cmake)
foreach(input ESPEAK SOX FFMPEG TABLE OUTPUT_DIR)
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
# Every file is set to this integrated loudness (EBU R128), in tenths of a LUFS (the
# loudness meter's own precision; CMake counts in whole numbers), its peaks held at -3 dBFS
# by a limiter that looks ahead, which keeps the true peak below -1 dBTP.
set(loudness -180)
set(ceiling 0.708)
# Room for the reverb's tail after the words; what of it stays above -50 dBFS is kept.
set(tail 0.8)

# The integrated loudness and true peak of a file as ffmpeg's EBU R128 meter gives them; a
# .raw file is the limiter's 32-bit floating point samples.
function(measure file loudness_var peak_var)
  set(format "")
  if(file MATCHES "[.]raw$")
    set(format -f f32le -ar 22050 -ac 1)
  endif()
  execute_process(COMMAND "${FFMPEG}" -nostats -hide_banner -nostdin ${format} -i "${file}"
    -af ebur128=peak=true -f null - RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR
      NOT out MATCHES "Summary:.*I: +(-?[0-9]+)\\.([0-9]) LUFS.*Peak: +(-?[0-9]+)\\.([0-9]) dBFS")
    message(FATAL_ERROR "ffmpeg cannot measure the loudness of ${file}:\n${out}")
  endif()
  set(${loudness_var} "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" PARENT_SCOPE)
  set(${peak_var} "${CMAKE_MATCH_3}${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

# Tenths of a dB as sox writes them: -25 is -2.5.
function(decibels tenths out)
  set(sign "")
  if(tenths LESS 0)
    set(sign -)
    math(EXPR tenths "-(${tenths})")
  endif()
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  set(${out} "${sign}${whole}.${tenth}" PARENT_SCOPE)
endfunction()

foreach(path IN LISTS pack_paths)
  separate_arguments(effects UNIX_COMMAND "${pack_effects_${path}}")
  run("espeak-ng cannot say the words of ${path}" "${ESPEAK}" -v "${pack_voice_${path}}"
    -p "${pack_pitch_${path}}" -s "${pack_speed_${path}}" -w "${work}/spoken.wav"
    "${pack_words_${path}}")
  # Silence trimmed at both ends, room for the tail, headroom for the effects; then the peak
  # at -1 dBFS, the tail cut where it falls under -50 dBFS and faded over its last 150 ms to
  # nothing, so that it dies away inside the file.
  run("sox cannot shape ${path}" ${sox} "${work}/spoken.wav" -e floating-point -b 32 -r 22050
    "${work}/shaped.wav" silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse
    pad 0 ${tail} gain -12 ${effects} norm -1
    reverse silence 1 0.005 -50d fade h 0.15 reverse fade h 0.01)
  # The finish: the gain that gives the loudness, the peaks limited; again with the gain
  # raised by what the limiting took away, until that is next to nothing (four passes
  # bring every file within 0.2 LU); then PCM 16-bit mono.
  measure("${work}/shaped.wav" measured peak)
  math(EXPR gain "${loudness} - (${measured})")
  foreach(pass 1 2 3 4)
    decibels(${gain} decibels)
    run("ffmpeg cannot limit ${path}" "${FFMPEG}" -y -nostats -hide_banner -nostdin -loglevel error
      -i "${work}/shaped.wav" -af
      "volume=${decibels}dB,alimiter=limit=${ceiling}:attack=5:release=50:level=0:latency=1"
      -bitexact -f f32le "${work}/limited.raw")
    measure("${work}/limited.raw" measured peak)
    math(EXPR gain "${gain} + ${loudness} - (${measured})")
  endforeach()
  get_filename_component(folder "${OUTPUT_DIR}/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  run("sox cannot finish ${path}" ${sox} -t raw -e floating-point -b 32 -r 22050 -c 1
    "${work}/limited.raw" -e signed-integer -b 16 "${work}/finished.wav")
  measure("${work}/finished.wav" measured peak)
  if(NOT peak LESS -10)
    decibels(${peak} peak)
    message(FATAL_ERROR "${path} reaches a true peak of ${peak} dBTP; it must stay below -1")
  endif()
  file(RENAME "${work}/finished.wav" "${OUTPUT_DIR}/${path}")
endforeach()
file(REMOVE_RECURSE "${work}")
list(LENGTH pack_paths count)
message(STATUS "sounds: ${count} files in ${OUTPUT_DIR}")
