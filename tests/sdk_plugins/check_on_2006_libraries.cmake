# Lays PLUGIN beside the SDK's 2006 tier0 and vstdlib in FOLDER and opens the three as a
# server does (LOADER): fails when a name the plug-in imports is not there.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
get_filename_component(plugin_name ${PLUGIN} NAME)
file(COPY ${SDK}/linux_sdk/tier0_i486.so ${SDK}/linux_sdk/vstdlib_i486.so ${PLUGIN}
  DESTINATION ${FOLDER})
# As the server's launcher runs it, with its bin/ folder on the library path.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${FOLDER}
    ${LOADER} ${FOLDER}/tier0_i486.so ${FOLDER}/vstdlib_i486.so ${FOLDER}/${plugin_name}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${plugin_name} does not load on the 2006 libraries: ${err}")
endif()
