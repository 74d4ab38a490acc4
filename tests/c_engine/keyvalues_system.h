// The process-wide KeyValuesSystem as the engine's vstdlib hands it out: an object whose first
// field is a table of seven members, the same on both compilers.
#pragma once

#include "platform_abi.h"

enum {
    KVS_SLOT_REGISTER_SIZEOF_KEYVALUES = 0,
    KVS_SLOT_ALLOC_KEYVALUES_MEMORY = 1,
    KVS_SLOT_FREE_KEYVALUES_MEMORY = 2,
    KVS_SLOT_GET_SYMBOL_FOR_STRING = 3,
    KVS_SLOT_GET_STRING_FOR_SYMBOL = 4,
    KVS_SLOT_ADD_TO_MEMORY_LEAK_LIST = 5,
    KVS_SLOT_REMOVE_FROM_MEMORY_LEAK_LIST = 6,
    KVS_SLOTS = 7
};

struct keyvalues_system {
    const slot_fn* vtable;
};

typedef void(MEMBER* kvs_register_sizeof_fn)(struct keyvalues_system* self, int size);
typedef void*(MEMBER* kvs_alloc_fn)(struct keyvalues_system* self, int size);
typedef void(MEMBER* kvs_free_fn)(struct keyvalues_system* self, void* memory);
typedef int(MEMBER* kvs_symbol_for_string_fn)(struct keyvalues_system* self, const char* name);
typedef const char*(MEMBER* kvs_string_for_symbol_fn)(struct keyvalues_system* self, int symbol);
typedef void(MEMBER* kvs_add_to_leak_list_fn)(struct keyvalues_system* self, void* memory,
                                              int size);
typedef void(MEMBER* kvs_remove_from_leak_list_fn)(struct keyvalues_system* self, void* memory);
