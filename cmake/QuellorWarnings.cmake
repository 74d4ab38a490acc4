# Warnings every target of ours is built with.
add_library(quellor_warnings INTERFACE)
target_compile_options(quellor_warnings INTERFACE -Wall -Wextra)
if(QUELLOR_WERROR)
  target_compile_options(quellor_warnings INTERFACE -Werror)
endif()
