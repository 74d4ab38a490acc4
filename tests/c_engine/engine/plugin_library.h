// Opening and closing the plug-in library as the server does.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#include "factories.h"

// Opens the library at path; null with a reason in error (error_size bytes) when it fails.
void* plugin_library_open(const char* path, char* error, size_t error_size);

// The library's export CreateInterface, or null.
factory_fn plugin_library_create_interface(void* library);

void plugin_library_close(void* library);

// The folder of this program, without a trailing separator; false when it cannot be told.
bool executable_folder(char* out, size_t size);

// The separator between a folder and a file name.
extern const char path_separator;
