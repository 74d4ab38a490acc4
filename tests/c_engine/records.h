// The records the engine and the plug-in share, field by field as the engine lays them out:
// KeyValues nodes, console variables and edicts. Where pointers are 4 bytes (the server's
// platforms) the offsets and sizes are checked against the engine's; elsewhere the same
// declarations give the natural layout of that platform.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform_abi.h"

// KeyValues value types, stored in one byte.
enum {
    KEYVALUES_TYPE_NONE = 0,
    KEYVALUES_TYPE_STRING = 1,
    KEYVALUES_TYPE_INT = 2,
    KEYVALUES_TYPE_FLOAT = 3,
    KEYVALUES_TYPE_PTR = 4,
    KEYVALUES_TYPE_WSTRING = 5,
    KEYVALUES_TYPE_COLOR = 6,
    KEYVALUES_TYPE_UINT64 = 7,
};

// The symbol of a node without a name.
#define KEYVALUES_INVALID_SYMBOL (-1)

struct key_values {
    int key_symbol;  // from the process-wide KeyValuesSystem, not a text
    char* string_value;
    void* wide_value;  // wide characters differ in size per platform; never read here
    union {
        int int_value;
        float float_value;
        void* pointer_value;
        unsigned char color[4];  // r, g, b, a
    } value;
    char data_type;
    char reserved[5];
    struct key_values* peer;  // next sibling
    struct key_values* sub;   // first child
    struct key_values* chain;
    char has_escape_sequences;
};

// Console variable flags.
#define FCVAR_NEVER_AS_STRING 0x1000
#define FCVAR_PLUGIN 0x40000

struct con_command_base {
    const slot_fn* vtable;
    struct con_command_base* next;
    bool registered;
    const char* name;
    const char* help;
    int flags;
};

struct con_var {
    struct con_command_base base;
    struct con_var* parent;  // itself unless another module's variable of the name came first
    const char* default_value;
    char* string;
    int string_length;  // allocated size, terminator included
    float float_value;
    int int_value;
    bool has_min;
    float min;
    bool has_max;
    float max;
    void (*change_callback)(struct con_var* variable, const char* old_value);
};

// Edict state flags.
#define EDICT_FREE 0x2
#define EDICT_FULL 0x4

struct edict {
    int state_flags;
    int network_serial;
    void* networkable;
    void* unknown;
    float free_time;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
_Static_assert(sizeof(struct key_values) == 40, "KeyValues is 40 bytes");
_Static_assert(offsetof(struct key_values, string_value) == 4, "m_sValue at 4");
_Static_assert(offsetof(struct key_values, wide_value) == 8, "m_wsValue at 8");
_Static_assert(offsetof(struct key_values, value) == 12, "value union at 12");
_Static_assert(offsetof(struct key_values, data_type) == 16, "m_iDataType at 16");
_Static_assert(offsetof(struct key_values, reserved) == 17, "reserved at 17");
_Static_assert(offsetof(struct key_values, peer) == 24, "m_pPeer at 24");
_Static_assert(offsetof(struct key_values, sub) == 28, "m_pSub at 28");
_Static_assert(offsetof(struct key_values, chain) == 32, "m_pChain at 32");
_Static_assert(offsetof(struct key_values, has_escape_sequences) == 36, "escapes at 36");

_Static_assert(sizeof(struct con_command_base) == 24, "ConCommandBase is 24 bytes");
_Static_assert(offsetof(struct con_command_base, next) == 4, "m_pNext at 4");
_Static_assert(offsetof(struct con_command_base, registered) == 8, "m_bRegistered at 8");
_Static_assert(offsetof(struct con_command_base, name) == 12, "m_pszName at 12");
_Static_assert(offsetof(struct con_command_base, help) == 16, "m_pszHelpString at 16");
_Static_assert(offsetof(struct con_command_base, flags) == 20, "m_nFlags at 20");

_Static_assert(sizeof(struct con_var) == 68, "ConVar is 68 bytes");
_Static_assert(offsetof(struct con_var, parent) == 24, "m_pParent at 24");
_Static_assert(offsetof(struct con_var, default_value) == 28, "m_pszDefaultValue at 28");
_Static_assert(offsetof(struct con_var, string) == 32, "m_pszString at 32");
_Static_assert(offsetof(struct con_var, string_length) == 36, "m_StringLength at 36");
_Static_assert(offsetof(struct con_var, float_value) == 40, "m_fValue at 40");
_Static_assert(offsetof(struct con_var, int_value) == 44, "m_nValue at 44");
_Static_assert(offsetof(struct con_var, has_min) == 48, "m_bHasMin at 48");
_Static_assert(offsetof(struct con_var, min) == 52, "m_fMinVal at 52");
_Static_assert(offsetof(struct con_var, has_max) == 56, "m_bHasMax at 56");
_Static_assert(offsetof(struct con_var, max) == 60, "m_fMaxVal at 60");
_Static_assert(offsetof(struct con_var, change_callback) == 64, "m_fnChangeCallback at 64");

_Static_assert(sizeof(struct edict) == 20, "edict_t is 20 bytes");
_Static_assert(offsetof(struct edict, networkable) == 8, "m_pNetworkable at 8");
_Static_assert(offsetof(struct edict, free_time) == 16, "freetime at 16");
#endif
