// tier0: the server console's message families, the spew functions behind the SDK's assert
// macros, and Error, which ends the server. Every text is printf-style.
#pragma once

#include "engine/platform.h"

// What a spewed text is, and what the spew function asks the caller to do next.
enum SpewType_t { SPEW_MESSAGE = 0, SPEW_WARNING, SPEW_ASSERT, SPEW_ERROR, SPEW_LOG };
// SPEW_DEBUGGER is 0, so a hook that returns a zeroed result asks for the debugger; one that wants
// the caller to carry on has to return SPEW_CONTINUE, which is 1.
enum SpewRetval_t { SPEW_DEBUGGER = 0, SPEW_CONTINUE, SPEW_ABORT };
// The hook gets no context argument, so any state it needs must be reachable from a global or
// static.
typedef SpewRetval_t (*SpewOutputFunc_t)(SpewType_t type, const char* text);

extern "C" {
// The first argument is read as a format: a text of unknown content goes in as the argument of
// "%s", or a percent sign in it would be taken for a conversion.
QL_TIER0_API void Msg(const char* format, ...) QL_PRINTF(1, 2);
QL_TIER0_API void Warning(const char* format, ...) QL_PRINTF(1, 2);
QL_TIER0_API void Log(const char* format, ...) QL_PRINTF(1, 2);
QL_TIER0_API void Error(const char* format, ...) QL_PRINTF(1, 2);
// The level comes first here, which moves the format to position 2 and its arguments to 3, hence
// QL_PRINTF(2, 3).
QL_TIER0_API void DevMsg(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void DevWarning(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void DevLog(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void ConMsg(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void ConWarning(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void ConLog(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void NetMsg(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void NetWarning(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void NetLog(int level, const char* format, ...) QL_PRINTF(2, 3);
QL_TIER0_API void DMsg(const char* group, int level, const char* format, ...) QL_PRINTF(3, 4);
QL_TIER0_API void DWarning(const char* group, int level, const char* format, ...) QL_PRINTF(3, 4);
QL_TIER0_API void DLog(const char* group, int level, const char* format, ...) QL_PRINTF(3, 4);

// Returns nothing, so a caller that means to put the former hook back must read it with
// GetSpewOutputFunc before this call.
QL_TIER0_API void SpewOutputFunc(SpewOutputFunc_t func);
QL_TIER0_API SpewOutputFunc_t GetSpewOutputFunc();
QL_TIER0_API void SpewActivate(const char* group, int level);
QL_TIER0_API bool IsSpewActive(const char* group, int level);
// Goes before _SpewMessage, which takes only the text: type, file and line are passed here.
QL_TIER0_API void _SpewInfo(SpewType_t type, const char* file, int line);
// Carries no QL_PRINTF, unlike the message families above, so matching the arguments to the format
// is left to the caller.
QL_TIER0_API SpewRetval_t _SpewMessage(const char* format, ...);
QL_TIER0_API SpewRetval_t _DSpewMessage(const char* group, int level, const char* format, ...);
QL_TIER0_API bool ShouldUseNewAssertDialog();
QL_TIER0_API bool DoNewAssertDialog(const char* file, int line, const char* expression);
QL_TIER0_API void _ExitOnFatalAssert(const char* file, int line);
QL_TIER0_API void _AssertValidReadPtr(void* pointer, int count);
QL_TIER0_API void _AssertValidWritePtr(void* pointer, int count);
QL_TIER0_API void _AssertValidReadWritePtr(void* pointer, int count);
QL_TIER0_API void AssertValidStringPtr(const char* pointer, int most_chars);
}

// Overloads without a level, exported under their C++ names.
QL_TIER0_API void DevMsg(const char* format, ...) QL_PRINTF(1, 2);
// The first argument picks the overload: DevWarning(1, "x") is the C function with a level,
// DevWarning("%d", 1) is this one.
QL_TIER0_API void DevWarning(const char* format, ...) QL_PRINTF(1, 2);
QL_TIER0_API void DevLog(const char* format, ...) QL_PRINTF(1, 2);
