// The interfaces the plug-in must obtain but never calls: VFileSystem012 (66 slots, and its
// IAppSystem table at +4), EngineTraceServer003 (18) and VEngineRandom001 (3). Every slot is
// stray.
#include "engine_interfaces.h"
#include "slot_names.h"

// Two table pointers in a row, as in a C++ object with two bases. The second sits one pointer
// further on, and its address serves as the object's IAppSystem part.
static struct {
    const slot_fn* vtable;
    const slot_fn* app_system_vtable;
} file_system;
static slot_fn file_system_table[FILE_SYSTEM_SLOTS];
static slot_fn app_system_table[APP_SYSTEM_SLOTS];

static struct { const slot_fn* vtable; } engine_trace, random_stream;
static slot_fn engine_trace_table[ENGINE_TRACE_SLOTS];
static slot_fn random_stream_table[RANDOM_STREAM_SLOTS];

// Only the first pointer shows whether the object is built, so both tables are set in the same
// block.
void* file_system_object(void) {
    if (!file_system.vtable) {
        stray_fill_table(file_system_table, FILE_SYSTEM_SLOTS);
        stray_fill_table(app_system_table, APP_SYSTEM_SLOTS);
        file_system.vtable = file_system_table;
        file_system.app_system_vtable = app_system_table;
        // Each part is registered under its own address with its own description, because a caller
        // may hold either one.
        stray_register_object(&file_system.vtable, &file_system_desc);
        stray_register_object(&file_system.app_system_vtable, &file_system_app_system_desc);
    }
    return &file_system;
}

// No slot is replaced after the fill, unlike in the interfaces with real methods, so every entry
// stays stray.
void* engine_trace_object(void) {
    if (!engine_trace.vtable) {
        stray_fill_table(engine_trace_table, ENGINE_TRACE_SLOTS);
        engine_trace.vtable = engine_trace_table;
        stray_register_object(&engine_trace, &engine_trace_desc);
    }
    return &engine_trace;
}

void* random_stream_object(void) {
    if (!random_stream.vtable) {
        stray_fill_table(random_stream_table, RANDOM_STREAM_SLOTS);
        random_stream.vtable = random_stream_table;
        stray_register_object(&random_stream, &random_stream_desc);
    }
    return &random_stream;
}
