# Library names as the server expects them: no "lib" prefix, and on 32-bit Linux the
# "_i486" suffix ("quellor_i486.so", "tier0_i486.so"). A toolchain file may set the suffix.
if(NOT DEFINED QUELLOR_LIBRARY_SUFFIX)
  set(QUELLOR_LIBRARY_SUFFIX "")
endif()

function(quellor_library_name target base_name)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${base_name}${QUELLOR_LIBRARY_SUFFIX}"
    IMPORT_PREFIX "")
endfunction()
