# AddressSanitizer and UndefinedBehaviorSanitizer on every target (the asan and fuzz presets);
# libFuzzer's coverage goes on the plug-in alone (fuzz/CMakeLists.txt). The vptr check stays
# off: it needs type information that hidden visibility keeps inside each library.
option(QUELLOR_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUELLOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer $<$<COMPILE_LANGUAGE:CXX>:-fno-sanitize=vptr>)
  add_link_options(-fsanitize=address,undefined)
endif()
