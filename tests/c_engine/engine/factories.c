// The engine factory (VEngineServer021, GAMEEVENTSMANAGER001, ISERVERPLUGINHELPERS001,
// VEngineCvar002 and the inert ones) and the game factory (PlayerInfoManager001).
#include "factories.h"

#include <stdio.h>
#include <string.h>

#include "engine_interfaces.h"
#include "report.h"

#define MAX_REQUESTS 32

// The first MAX_REQUESTS requests in order of arrival, from both factories in one list, so their
// relative order can be checked. Names are cut to 63 characters.
static struct {
    bool game;
    char name[64];
} requests[MAX_REQUESTS];
static int request_count;

struct offer {
    const char* name;
    void* (*object)(void);
};

// Holds functions rather than objects, so an interface is built only when it is asked for by name.
static const struct offer engine_offers[] = {
    {"VEngineServer021", engine_server_object},
    {"GAMEEVENTSMANAGER001", event_manager_object},
    {"ISERVERPLUGINHELPERS001", plugin_helpers_object},
    {"VEngineCvar002", cvar_object},
    {"VFileSystem012", file_system_object},
    {"EngineTraceServer003", engine_trace_object},
    {"VEngineRandom001", random_stream_object},
};

static const struct offer game_offers[] = {
    {"PlayerInfoManager001", player_info_manager_object},
};

// Logs the request before looking it up, so unknown and null names are recorded as well. Names
// must match exactly, including case.
static void* answer(bool game, const struct offer* offers, int count, const char* name,
                    int* return_code) {
    if (request_count < MAX_REQUESTS) {
        requests[request_count].game = game;
        snprintf(requests[request_count].name, sizeof requests[request_count].name, "%s",
                 name ? name : "(null)");
    }
    // Counts on past the array's end, which lets factories_check tell that requests were lost.
    ++request_count;
    void* object = NULL;
    // The test of name keeps a null out of strcmp; such a request finds nothing and gets null with
    // return code 1.
    for (int i = 0; name && i < count; ++i)
        if (strcmp(offers[i].name, name) == 0) object = offers[i].object();
    // The caller may pass null when it does not want the code.
    if (return_code) *return_code = object ? 0 : 1;
    return object;
}

void* engine_factory(const char* name, int* return_code) {
    return answer(false, engine_offers, sizeof engine_offers / sizeof engine_offers[0], name,
                  return_code);
}

void* game_factory(const char* name, int* return_code) {
    return answer(true, game_offers, sizeof game_offers / sizeof game_offers[0], name, return_code);
}

static const char* factory_name(bool game) { return game ? "game" : "engine"; }

// Walks to the end of the longer list and compares by position. With 2 expected and 3 made, the
// third is reported as not expected.
void factories_check(int count, const bool* game, const char* const* names) {
    for (int i = 0; i < count || i < request_count; ++i) {
        // Stops at index 32, before reading past the array; 33 requests give one line stating the
        // total instead of a comparison of the last one.
        if (i >= MAX_REQUESTS) {
            report("%d requests, more than could be kept", request_count);
            break;
        }
        // The two length tests come first, so the comparison below reads only entries that both
        // lists have.
        if (i >= request_count)
            report("request %d missing: %s factory \"%s\"", i + 1, factory_name(game[i]), names[i]);
        else if (i >= count)
            report("request %d not expected: %s factory \"%s\"", i + 1,
                   factory_name(requests[i].game), requests[i].name);
        else if (requests[i].game != game[i] || strcmp(requests[i].name, names[i]) != 0)
            report("request %d: expected %s factory \"%s\", got %s factory \"%s\"", i + 1,
                   factory_name(game[i]), names[i], factory_name(requests[i].game),
                   requests[i].name);
    }
    request_count = 0;
}
