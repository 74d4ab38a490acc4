# Fails unless the release is told alike everywhere: CHANGES.md's newest entry is the
# project's version, and every package name the README and the operator's docs give
# (quellor-N.N.zip, quellor-tools-N.N.zip) carries it.
#   cmake -P tests/package/check_release_version.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include(${source_dir}/cmake/QuellorRelease.cmake)
quellor_release_version(version "${source_dir}")

file(STRINGS "${source_dir}/CHANGES.md" entries REGEX "^## ")
list(GET entries 0 newest)
if(NOT newest MATCHES "^## ${version}( |$)")
  message(FATAL_ERROR "CHANGES.md's newest entry is \"${newest}\", not the release ${version}")
endif()

set(wrong "")
file(GLOB docs RELATIVE "${source_dir}" "${source_dir}/README.md" "${source_dir}/docs/*.md"
  "${source_dir}/docs/operator/*.md")
foreach(doc IN LISTS docs)
  file(READ "${source_dir}/${doc}" text)
  string(REGEX MATCHALL "quellor-(tools-)?[0-9][0-9.]*[0-9]" names "${text}")
  foreach(name IN LISTS names)
    if(NOT name MATCHES "-${version}$")
      list(APPEND wrong "${doc}: ${name}")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "not the release ${version}: ${wrong}")
endif()
message(STATUS "release ${version}: CHANGES.md and the docs agree")
