// The engine's binary conventions where the two compilers differ: how a member is called and
// the slot numbers that are not the same in both tables. Everything else is shared.
#pragma once

#if defined(_WIN32)

#define ABI_NAME "MSVC"
// Non-variadic members: this in ECX, the other arguments on the stack, the callee pops them.
// Variadic members are plain cdecl with this first on the stack (no macro).
#define MEMBER __attribute__((thiscall))
// A thiscall callee pops its arguments, and a stray slot cannot know how many there were:
// after such a call the caller's stack is off, so the run has to stop there.
#define STRAY_CALL_CAN_RETURN 0
// One deleting destructor with a flags argument.
#define DESTRUCTOR_SLOTS 1

#define SLOT_LISTENER_FIRE_GAME_EVENT 1

#define EVENT_MANAGER_SLOTS 12
#define SLOT_EVENT_MANAGER_ADD_LISTENER 4
#define SLOT_EVENT_MANAGER_ADD_LISTENER_FOR_EVENT 5
#define SLOT_EVENT_MANAGER_REMOVE_LISTENER 6

#define SLOT_CONVAR_IS_COMMAND 1
#define SLOT_CONVAR_IS_BIT_SET 2
#define SLOT_CONVAR_GET_NAME 4
#define SLOT_CONVAR_GET_HELP_TEXT 5
#define SLOT_CONVAR_IS_REGISTERED 6
#define SLOT_CONVAR_SET_TEXT 11
#define SLOT_CONVAR_SET_FLOAT 10
#define SLOT_CONVAR_SET_INT 9

#define SLOT_CVAR_FIND_VAR 3
#define SLOT_CVAR_FIND_VAR_CONST 2
#define SLOT_FILE_SYSTEM_SIZE_OF_HANDLE 7
#define SLOT_FILE_SYSTEM_SIZE_OF_NAME 6
#define SLOT_TRACE_ENUMERATE_ALONG_RAY 10
#define SLOT_TRACE_ENUMERATE_IN_BOX 9

#else

#define ABI_NAME "GCC"
// Every member is an ordinary function with this as its first argument.
#define MEMBER
#define STRAY_CALL_CAN_RETURN 1
// A complete-object and a deleting destructor.
#define DESTRUCTOR_SLOTS 2

#define SLOT_LISTENER_FIRE_GAME_EVENT 2

#define EVENT_MANAGER_SLOTS 13
#define SLOT_EVENT_MANAGER_ADD_LISTENER 6
#define SLOT_EVENT_MANAGER_ADD_LISTENER_FOR_EVENT 5
#define SLOT_EVENT_MANAGER_REMOVE_LISTENER 7

#define SLOT_CONVAR_IS_COMMAND 2
#define SLOT_CONVAR_IS_BIT_SET 3
#define SLOT_CONVAR_GET_NAME 5
#define SLOT_CONVAR_GET_HELP_TEXT 6
#define SLOT_CONVAR_IS_REGISTERED 7
#define SLOT_CONVAR_SET_TEXT 10
#define SLOT_CONVAR_SET_FLOAT 11
#define SLOT_CONVAR_SET_INT 12

#define SLOT_CVAR_FIND_VAR 2
#define SLOT_CVAR_FIND_VAR_CONST 3
#define SLOT_FILE_SYSTEM_SIZE_OF_HANDLE 6
#define SLOT_FILE_SYSTEM_SIZE_OF_NAME 7
#define SLOT_TRACE_ENUMERATE_ALONG_RAY 9
#define SLOT_TRACE_ENUMERATE_IN_BOX 10

#endif

// Any entry of a virtual table; cast to the slot's own type before the call.
typedef void (*slot_fn)(void);
