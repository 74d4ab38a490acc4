# AddressSanitizer and UndefinedBehaviorSanitizer on every target (the asan and fuzz presets),
# and libFuzzer's coverage where the fuzz targets are built. The vptr check stays off: it
# needs type information that hidden visibility keeps inside each library.
option(QUELLOR_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUELLOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer $<$<COMPILE_LANGUAGE:CXX>:-fno-sanitize=vptr>)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUELLOR_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
