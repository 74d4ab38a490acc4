// The stand-in tier0's console output: the message families, the spew functions the SDK's
// assert macros call, and Error. Each text is formatted once and handed to the hook.
#include "engine/tier0/dbg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/standin/tier0/console_hook.h"

namespace {

ConsoleOutputHook g_hook = nullptr;
FatalErrorHook g_fatal = nullptr;
UnmodelledCallHook g_unmodelled = nullptr;

SpewOutputFunc_t g_spew = nullptr;
// What the last _SpewInfo told: the kind of the coming _SpewMessage and where it comes from.
SpewType_t g_spew_type = SPEW_MESSAGE;
const char* g_spew_file = "";
int g_spew_line = 0;

// The spew groups a plug-in switched on, each with its level; any other group is at level 0.
struct SpewGroup {
    char name[48];
    int level;
};
SpewGroup g_groups[32];
int g_group_count = 0;

bool IsWarning(SpewType_t type) { return type != SPEW_MESSAGE && type != SPEW_LOG; }

// Hands text to the plug-in's own spew function when it installed one, else to the hook.
SpewRetval_t Output(SpewType_t type, const char* text) {
    if (g_spew) return g_spew(type, text);
    if (g_hook) {
        g_hook(IsWarning(type) ? CONSOLE_WARNING : CONSOLE_MSG, text);
    } else {
        std::fputs(text, stderr);
    }
    return SPEW_CONTINUE;
}

[[noreturn]] void Fatal(const char* text) {
    if (g_fatal) g_fatal(text);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(nullptr);
    std::exit(1);
}

// Formats into small, or into the heap when it does not fit; the caller frees a result that
// is not small. Null on a format error or without memory.
char* Format(char (&small)[1024], const char* prefix, const char* format, va_list args) {
    const size_t prefix_length = std::strlen(prefix);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format ? format : "", measure);
    va_end(measure);
    if (length < 0) return nullptr;
    const size_t size = prefix_length + static_cast<size_t>(length) + 1;
    char* text = size <= sizeof(small) ? small : static_cast<char*>(std::malloc(size));
    if (!text) return nullptr;
    std::memcpy(text, prefix, prefix_length);
    std::vsnprintf(text + prefix_length, size - prefix_length, format ? format : "", args);
    return text;
}

SpewRetval_t Emit(SpewType_t type, const char* prefix, const char* format, va_list args) {
    char small[1024];
    char* text = Format(small, prefix, format, args);
    if (!text) return SPEW_CONTINUE;
    const SpewRetval_t result = Output(type, text);
    if (text != small) std::free(text);
    if (result == SPEW_ABORT) Fatal("the plug-in's spew function asked to end the run");
    return result;
}

int GroupLevel(const char* name) {
    for (int i = 0; i < g_group_count; ++i) {
        if (name && std::strcmp(g_groups[i].name, name) == 0) return g_groups[i].level;
    }
    return 0;
}

}  // namespace

#define QL_EMIT(type, prefix, format) \
    va_list args;                     \
    va_start(args, format);           \
    Emit(type, prefix, format, args); \
    va_end(args)

extern "C" {

void Msg(const char* format, ...) { QL_EMIT(SPEW_MESSAGE, "", format); }
void Warning(const char* format, ...) { QL_EMIT(SPEW_WARNING, "", format); }
void Log(const char* format, ...) { QL_EMIT(SPEW_LOG, "", format); }

// The developer families print at every level: the stand-in runs as a developer's server.
void DevMsg(int, const char* format, ...) { QL_EMIT(SPEW_MESSAGE, "", format); }
void DevWarning(int, const char* format, ...) { QL_EMIT(SPEW_WARNING, "", format); }
void DevLog(int, const char* format, ...) { QL_EMIT(SPEW_LOG, "", format); }
void ConMsg(int, const char* format, ...) { QL_EMIT(SPEW_MESSAGE, "", format); }
void ConWarning(int, const char* format, ...) { QL_EMIT(SPEW_WARNING, "", format); }
void ConLog(int, const char* format, ...) { QL_EMIT(SPEW_LOG, "", format); }
void NetMsg(int, const char* format, ...) { QL_EMIT(SPEW_MESSAGE, "", format); }
void NetWarning(int, const char* format, ...) { QL_EMIT(SPEW_WARNING, "", format); }
void NetLog(int, const char* format, ...) { QL_EMIT(SPEW_LOG, "", format); }

// A group's message prints when the group is switched on to its level (SpewActivate).
void DMsg(const char* group, int level, const char* format, ...) {
    if (!IsSpewActive(group, level)) return;
    QL_EMIT(SPEW_MESSAGE, "", format);
}
void DWarning(const char* group, int level, const char* format, ...) {
    if (!IsSpewActive(group, level)) return;
    QL_EMIT(SPEW_WARNING, "", format);
}
void DLog(const char* group, int level, const char* format, ...) {
    if (!IsSpewActive(group, level)) return;
    QL_EMIT(SPEW_LOG, "", format);
}

void Error(const char* format, ...) {
    char small[1024];
    va_list args;
    va_start(args, format);
    char* text = Format(small, "", format, args);
    va_end(args);
    Fatal(text ? text : "Error called with a text that cannot be formatted");
}

void SpewOutputFunc(SpewOutputFunc_t func) { g_spew = func; }
SpewOutputFunc_t GetSpewOutputFunc() { return g_spew; }

void SpewActivate(const char* group, int level) {
    if (!group) return;
    for (int i = 0; i < g_group_count; ++i) {
        if (std::strcmp(g_groups[i].name, group) == 0) {
            g_groups[i].level = level;
            return;
        }
    }
    if (g_group_count == static_cast<int>(sizeof(g_groups) / sizeof(g_groups[0]))) return;
    SpewGroup& added = g_groups[g_group_count++];
    std::snprintf(added.name, sizeof(added.name), "%s", group);
    added.level = level;
}

bool IsSpewActive(const char* group, int level) { return level <= GroupLevel(group); }

void _SpewInfo(SpewType_t type, const char* file, int line) {
    g_spew_type = type;
    g_spew_file = file ? file : "";
    g_spew_line = line;
}

SpewRetval_t _SpewMessage(const char* format, ...) {
    char prefix[512] = "";
    if (g_spew_type == SPEW_ASSERT) {
        const char* base = std::strrchr(g_spew_file, '/');
        std::snprintf(prefix, sizeof(prefix), "%s:%d: ", base ? base + 1 : g_spew_file,
                      g_spew_line);
    }
    va_list args;
    va_start(args, format);
    SpewRetval_t result = Emit(g_spew_type, prefix, format, args);
    va_end(args);
    if (g_spew_type == SPEW_ASSERT) {
        const bool needs_newline = !format || !*format || format[std::strlen(format) - 1] != '\n';
        if (needs_newline) Output(SPEW_ASSERT, "\n");
    }
    g_spew_type = SPEW_MESSAGE;
    return result;
}

SpewRetval_t _DSpewMessage(const char* group, int level, const char* format, ...) {
    if (!IsSpewActive(group, level)) return SPEW_CONTINUE;
    va_list args;
    va_start(args, format);
    SpewRetval_t result = Emit(g_spew_type, "", format, args);
    va_end(args);
    g_spew_type = SPEW_MESSAGE;
    return result;
}

// An assert's text is printed and the run goes on; one the plug-in's own spew function sends
// to the debugger is taken to the dialog, which declines, so that nothing stops at a
// breakpoint. A fatal assert ends the run.
bool ShouldUseNewAssertDialog() { return true; }
bool DoNewAssertDialog(const char*, int, const char*) { return false; }

void _ExitOnFatalAssert(const char* file, int line) {
    char text[600];
    std::snprintf(text, sizeof(text), "fatal assert at %s:%d", file ? file : "", line);
    Fatal(text);
}

void _AssertValidReadPtr(void*, int) {}
void _AssertValidWritePtr(void*, int) {}
void _AssertValidReadWritePtr(void*, int) {}
void AssertValidStringPtr(const char*, int) {}

void SetConsoleOutputHook(ConsoleOutputHook hook) { g_hook = hook; }
void SetFatalErrorHook(FatalErrorHook hook) { g_fatal = hook; }
void SetUnmodelledCallHook(UnmodelledCallHook hook) { g_unmodelled = hook; }

void ReportUnmodelledCall(const char* library, const char* name) {
    if (g_unmodelled) {
        g_unmodelled(library, name);
    } else {
        std::fprintf(stderr, "engine fault: %s's %s called, which the stand-in does not model\n",
                     library, name);
    }
}
}

// The developer families' overloads without a level, under their C++ names.
void DevMsg(const char* format, ...) { QL_EMIT(SPEW_MESSAGE, "", format); }
void DevWarning(const char* format, ...) { QL_EMIT(SPEW_WARNING, "", format); }
void DevLog(const char* format, ...) { QL_EMIT(SPEW_LOG, "", format); }
