// The match: load, a level with a round start, first blood, a headshot, a streak of three and a
// suicide that ends it, variables changed between rounds, a level change with other clients,
// unload.
#include "match.h"

#include <stdio.h>
#include <string.h>

#include "convar_calls.h"
#include "engine_interfaces.h"
#include "event_manager.h"
#include "factories.h"
#include "keyvalues_records.h"
#include "plugin_callbacks.h"
#include "plugin_library.h"
#include "report.h"
#include "server_state.h"
#include "support_hooks.h"
#include "variables.h"

// Asked for twice: match_play expects an object with return code 0, and check_create_interface
// expects the same pointer again.
#define CALLBACKS_VERSION "ISERVERPLUGINCALLBACKS001"
// The console text expected during Load, newline included. It is not DESCRIPTION plus a newline:
// the version and the punctuation differ, so each is compared on its own.
#define BANNER "Quellor V0.2b Alpha 1 By Vexmire\n"
#define DESCRIPTION "Quellor V0.2 Alpha 1, by Vexmire"

// Level one: six slots; slot 3 has a record that reports not connected, slots 4 and 6 none.
static const struct player first_level[] = {
    [1] = {true, true, 2, "Alice"}, [2] = {true, true, 3, "Bob"},  [3] = {true, false, 4, "Carol"},
    [4] = {false, false, 0, NULL},  [5] = {true, true, 7, "Dave"}, [6] = {false, false, 0, NULL},
};
// Slots, not user ids: the connected players of first_level. Slot 3 is left out because its record
// reports not connected. The closing 0 is what stops the loops in expect_sound and expect_hud.
static const int first_level_clients[] = {1, 2, 5, 0};

// Level two: three slots, all connected.
static const struct player second_level[] = {
    [1] = {true, true, 2, "Alice"},
    [2] = {true, true, 9, "Erin"},
    [3] = {true, true, 3, "Bob"},
};
// Slot 2 now holds user id 9 and user id 3 has moved to slot 3, so a plug-in that kept the first
// level's slots or names gives itself away.
static const int second_level_clients[] = {1, 2, 3, 0};

// The look before any variable is changed. Red 255, green 0, alpha 100 and time 1 are the former
// texts that change_variables expects in its notices.
static const struct hud_look default_look = {{255, 0, 0, 100}, 2, 1};

// The caller owns the record until it passes it to fire_event, which frees it; a fresh one is
// needed for each round.
static struct key_values* round_start(void) {
    struct key_values* event = event_record_new("round_start");
    event_record_add_int(event, "timelimit", 0);
    event_record_add_int(event, "fraglimit", 0);
    event_record_add_text(event, "objective", "");
    return event;
}

// A death as the server types it: user ids and the headshot flag integers, the weapon a text.
static struct key_values* player_death(int victim, int attacker, const char* weapon,
                                       bool headshot) {
    // victim and attacker are user ids, not slots: 7 is the player in slot 5 of the first level.
    // An attacker of 0 stands for the world.
    struct key_values* event = event_record_new("player_death");
    event_record_add_int(event, "userid", victim);
    event_record_add_int(event, "attacker", attacker);
    event_record_add_text(event, "weapon", weapon);
    event_record_add_int(event, "headshot", headshot);
    return event;
}

// The same death with every value a text.
static struct key_values* player_death_as_texts(const char* victim, const char* attacker,
                                                const char* weapon, const char* headshot) {
    // Only the value types differ from player_death, so the plug-in must read "2" and the integer
    // 2 as the same attacker.
    struct key_values* event = event_record_new("player_death");
    event_record_add_text(event, "userid", victim);
    event_record_add_text(event, "attacker", attacker);
    event_record_add_text(event, "weapon", weapon);
    event_record_add_text(event, "headshot", headshot);
    return event;
}

// Runs before Load, so the factory has to answer without the plug-in having been started.
static void check_create_interface(factory_fn create_interface, void* plugin) {
    report_step("CreateInterface");
    // The first name differs from CALLBACKS_VERSION in its last digit and the second only in case,
    // so a comparison by prefix or without regard to case is caught.
    static const char* const unknown[] = {"ISERVERPLUGINCALLBACKS002", "iserverplugincallbacks001",
                                          "VEngineServer021", ""};
    for (size_t i = 0; i < sizeof unknown / sizeof unknown[0]; ++i) {
        // Set afresh for each name to a value that is neither 0 nor 1, so a return code left
        // unwritten is reported too.
        int code = 12345;
        void* object = create_interface(unknown[i], &code);
        if (object || code != 1)
            report("\"%s\" gave %p with return code %d; expected null and 1", unknown[i], object,
                   code);
    }
    // The return-code pointer is optional: null must be accepted for an unknown name here and for
    // the known one below.
    if (create_interface("NoSuchInterface", NULL))
        report("an unknown name with a null return-code pointer gave an object");
    if (create_interface(CALLBACKS_VERSION, NULL) != plugin)
        report("a second request (null return-code pointer) gave another object");
}

// Load is judged by its traces: the interfaces it asked for, what it printed, the variables it
// registered and that it has not subscribed to events yet.
static void check_load(void* plugin, struct match_tally* tally) {
    report_step("Load");
    // A false result is reported but does not end the step, so the checks below still show how far
    // Load came.
    if (!callbacks_load(plugin, engine_factory, game_factory)) report("Load returned false");
    // Runs parallel to names, eight entries each, the count given to factories_check. Only the
    // first, PlayerInfoManager001, is marked as the game's; the other seven are the engine's.
    static const bool game[] = {true, false, false, false, false, false, false, false};
    static const char* const names[] = {"PlayerInfoManager001",    "VEngineServer021",
                                        "GAMEEVENTSMANAGER001",    "VFileSystem012",
                                        "ISERVERPLUGINHELPERS001", "EngineTraceServer003",
                                        "VEngineRandom001",        "VEngineCvar002"};
    factories_check(8, game, names);
    static const enum console_level banner_level[] = {CONSOLE_MSG};
    static const char* const banner[] = {BANNER};
    // Has to come before finish_step, which expects an empty console.
    console_check(1, banner_level, banner);
    tally->variables = variables_check_registered();
    // No subscription yet: it is expected from LevelInit, as start_level checks.
    event_manager_check(0, 0, false);
    finish_step(tally, false, 0, 0);

    report_step("GetPluginDescription");
    char text[128];
    // May be null, from the plug-in or because the slot gave no entry, so it is tested before
    // strcmp and printed as "(null)".
    const char* description = callbacks_get_plugin_description(plugin);
    if (!description || strcmp(description, DESCRIPTION) != 0)
        report("got \"%s\"; expected \"%s\"",
               description ? escaped(description, text, sizeof text) : "(null)", DESCRIPTION);
}

// The callbacks a client's arrival brings; none of them may do anything.
static void clients_arrive(void* plugin) {
    // Indexed by client slot directly, so edicts[1] is the first client; the loop therefore starts
    // at 1.
    struct edict* edicts = server_edicts();
    for (int slot = 1; slot <= server_max_clients(); ++slot) {
        const struct player* player = server_player(slot);
        if (!player->has_record) continue;
        if (!player->connected) {
            // On the first level this is slot 3: a player with a record who is not connected only
            // gets ClientDisconnect, and none of the arrival callbacks.
            callbacks_client_disconnect(plugin, &edicts[slot]);
            continue;
        }
        // allow and reject start with known values, so that a write through either pointer shows
        // after the call.
        bool allow = true;
        char reject[64] = "untouched";
        char address[32], network_id[32];
        snprintf(address, sizeof address, "192.0.2.%d:27005", slot);
        // The user id padded to eight digits: 7 gives ID_00000007.
        snprintf(network_id, sizeof network_id, "ID_%08d", player->user_id);
        const int result = callbacks_client_connect(plugin, &allow, &edicts[slot], player->name,
                                                    address, reject, (int)sizeof reject);
        // A missing slot entry is caught here as well, since the wrapper then returns -1.
        if (result != PLUGIN_CONTINUE) report("ClientConnect returned %d; expected 0", result);
        if (!allow || strcmp(reject, "untouched") != 0)
            report("ClientConnect wrote through its pointers");
        callbacks_client_put_in_server(plugin, &edicts[slot], player->name);
        const int validated = callbacks_network_id_validated(plugin, player->name, network_id);
        if (validated != PLUGIN_CONTINUE)
            report("NetworkIDValidated returned %d; expected 0", validated);
        callbacks_client_active(plugin, &edicts[slot]);
        callbacks_client_settings_changed(plugin, &edicts[slot]);
        // SetCommandClient takes an index from 0, so slot 5 is passed as 4. It precedes
        // ClientCommand, which it applies to.
        callbacks_set_command_client(plugin, slot - 1);
        const int command = callbacks_client_command(plugin, &edicts[slot]);
        if (command != PLUGIN_CONTINUE) report("ClientCommand returned %d; expected 0", command);
    }
    callbacks_game_frame(plugin, true);
}

// Adds two steps to the tally: one for LevelInit with the early death, one for activation and the
// arrivals, so a stray delivery can be placed in either half.
static void start_level(void* plugin, const char* map, int max_clients,
                        const struct player* players, struct match_tally* tally) {
    report_step(map);
    callbacks_level_init(plugin, map);
    // The plug-in must be subscribed when LevelInit returns, not only at ServerActivate; without a
    // listener the fire_event below would report.
    event_manager_check(1, 0, true);
    // Subscribed, but the level has no edict list yet: a death (by the world, which starts no
    // streak) reaches nobody, and a plug-in still walking the last level's list is reported.
    fire_event(tally, player_death(3, 0, "", false));
    finish_step(tally, false, 0, 0);
    // Must come before ServerActivate, whose arguments are read from the new level's edict list,
    // and before clients_arrive, which walks its players.
    server_new_level(max_clients, players);
    callbacks_server_activate(plugin, server_edicts(), server_edict_count(), max_clients);
    clients_arrive(plugin);
    finish_step(tally, false, 0, 0);
}

// The steps build on each other: user id 2 (slot 1) is the attacker in every kill, so its streak
// runs 1, 2, 3 up to the suicide. Adding, dropping or moving a death shifts where the multi-kill
// is due.
static void first_level_rounds(void* plugin, struct match_tally* tally) {
    report_step("Pause and UnPause");
    callbacks_pause(plugin);
    callbacks_unpause(plugin);
    // Neither call may add or drop a subscription; the one made in LevelInit stays.
    event_manager_check(0, 0, true);
    finish_step(tally, false, 0, 0);

    report_step("round start 1");
    // Expectations are set before the event and settled by finish_step, which reports whatever is
    // missing or extra.
    expect_sound(first_level_clients, "misc/prepare.wav");
    expect_hud(first_level_clients, "[QL] PREPARE TO FIGHT !!! Round 1", default_look);
    fire_event(tally, round_start());
    finish_step(tally, false, 0, 0);

    report_step("an event of another name");
    // Carries the same victim and attacker as the next death. A plug-in that ignored the event's
    // name would announce something here, where nothing is expected.
    struct key_values* hurt = event_record_new("player_hurt");
    event_record_add_int(hurt, "userid", 3);
    event_record_add_int(hurt, "attacker", 2);
    event_record_add_int(hurt, "health", 40);
    fire_event(tally, hurt);
    finish_step(tally, false, 0, 0);

    report_step("first blood");
    expect_sound(first_level_clients, "misc/firstblood.wav");
    // Kill 1 of the streak. First blood brings a sound but no HUD message.
    fire_event(tally, player_death(3, 2, "knife", false));
    finish_step(tally, false, 0, 0);

    report_step("headshot");
    // Sets the answer RandomInt will give, so it must precede the event. The plug-in has to ask
    // for 1 to 7, as finish_step checks, and the title below is the wording that goes with 2.
    random_script(2);
    expect_sound(first_level_clients, "misc/headshot.wav");
    expect_hud(first_level_clients, "[QL] Alice removed Dave's head", default_look);
    // Kill 2 of the streak, so no multi-kill is due yet.
    fire_event(tally, player_death(7, 2, "deagle", true));
    finish_step(tally, true, 1, 7);

    report_step("streak of 3 (values as texts)");
    expect_sound(first_level_clients, "misc/multikill.wav");
    expect_hud(first_level_clients, "[QL] Alice : MULTI-KILL", default_look);
    // Kill 3. The count only gets here if the text "2" is taken for the attacker of the two
    // integer events before; the text "0" must not count as a headshot, or RandomInt would be
    // asked.
    fire_event(tally, player_death_as_texts("3", "2", "ak47", "0"));
    finish_step(tally, false, 0, 0);

    // Alice's own grenade: announced as a headshot, her streak ends and nothing is added.
    report_step("a suicide by headshot in the middle of a streak");
    random_script(2);
    expect_sound(first_level_clients, "misc/headshot.wav");
    expect_hud(first_level_clients, "[QL] Alice removed Alice's head", default_look);
    fire_event(tally, player_death(2, 2, "hegrenade", true));
    finish_step(tally, true, 1, 7);

    report_step("two kills after the suicide");
    // These are kills 1 and 2 of a new streak. Had the suicide counted as a kill of it, the second
    // would be the third and its multi-kill would be reported as unexpected.
    fire_event(tally, player_death(3, 2, "ak47", false));
    fire_event(tally, player_death(7, 2, "ak47", false));
    finish_step(tally, false, 0, 0);

    report_step("the third kill after the suicide");
    expect_sound(first_level_clients, "misc/multikill.wav");
    expect_hud(first_level_clients, "[QL] Alice : MULTI-KILL", default_look);
    fire_event(tally, player_death(3, 2, "ak47", false));
    finish_step(tally, false, 0, 0);
}

// Sets through the variable's own SetValue slots, then reads the fields back by offsets. Each
// change of the text tells the console once, with the text before; setting the number a
// variable already holds changes nothing and tells nobody, while a text set is always told.
static void change_variables(struct match_tally* tally) {
    report_step("variables set at the console");
    struct con_var* red = variables_find("ql_hudmsg_red");
    struct con_var* time = variables_find("ql_hudmsg_time");
    struct con_var* alpha = variables_find("ql_hudmsg_alpha");
    struct con_var* green = variables_find("ql_hudmsg_green");
    // 300 does not fit a colour byte, but the variable keeps it as set; only the message is
    // affected, as changed_look shows.
    if (red) convar_set_text(red, "300");
    variables_check_notice(red, "ql_hudmsg_red", "255");
    if (red) convar_set_text(red, "300");
    variables_check_notice(red, "ql_hudmsg_red (the same text)", "300");
    if (time) convar_set_int(time, 3);
    variables_check_notice(time, "ql_hudmsg_time", "1");
    if (time) convar_set_int(time, 3);
    // A null variable here means that no notice is expected at all.
    variables_check_notice(NULL, "ql_hudmsg_time (the same number)", NULL);
    if (alpha) convar_set_float(alpha, 50.0f);
    variables_check_notice(alpha, "ql_hudmsg_alpha", "100");
    if (alpha) convar_set_float(alpha, 50.0f);
    variables_check_notice(NULL, "ql_hudmsg_alpha (the same number)", NULL);
    // One value, three readings, checked below: the text is "2.900000", the float 2.9 and the
    // integer 2, cut off rather than rounded.
    if (green) convar_set_float(green, 2.9f);
    variables_check_notice(green, "ql_hudmsg_green", "0");
    variables_check_value(red, "ql_hudmsg_red", "300", 300, 300.0f);
    variables_check_value(time, "ql_hudmsg_time", "3", 3, 3.0f);
    variables_check_value(alpha, "ql_hudmsg_alpha", "50.000000", 50, 50.0f);
    variables_check_value(green, "ql_hudmsg_green", "2.900000", 2, 2.9f);
    finish_step(tally, false, 0, 0);
}

// The look after change_variables: red 300 wraps in a byte to 300 - 256 = 44, green 2.9 becomes 2,
// alpha is 50 and time 3. Blue was not touched. Change these together with the values set there.
static const struct hud_look changed_look = {{44, 2, 0, 50}, 2, 3};

// The title says Round 2 because only round starts are counted, not the deaths in between.
static void second_round(struct match_tally* tally) {
    report_step("round start 2 (changed colour, alpha and time)");
    expect_sound(first_level_clients, "misc/prepare.wav");
    expect_hud(first_level_clients, "[QL] PREPARE TO FIGHT !!! Round 2", changed_look);
    fire_event(tally, round_start());
    finish_step(tally, false, 0, 0);

    report_step("sound set at the console");
    struct con_var* sound = variables_find("ql_prepare_sound");
    // Set after this round's event, so the new sound is first due in round 3.
    if (sound) convar_set_text(sound, "misc/go.wav");
    variables_check_notice(sound, "ql_prepare_sound", "misc/prepare.wav");
    // A text that is no number reads as 0 in both numeric fields.
    variables_check_value(sound, "ql_prepare_sound", "misc/go.wav", 0, 0.0f);
    finish_step(tally, false, 0, 0);
}

static void second_level_rounds(void* plugin, struct match_tally* tally) {
    report_step("LevelShutdown");
    // Called while the old edict list still exists; server_end_level takes it away afterwards. The
    // plug-in must have unsubscribed once by then.
    callbacks_level_shutdown(plugin);
    server_end_level();
    event_manager_check(0, 1, false);
    finish_step(tally, false, 0, 0);

    start_level(plugin, "second level", 3, second_level, tally);

    // The round number and the changed variables carry over the level change, while the recipients
    // are the new level's clients.
    report_step("round start 3 (other clients)");
    expect_sound(second_level_clients, "misc/go.wav");
    expect_hud(second_level_clients, "[QL] PREPARE TO FIGHT !!! Round 3", changed_look);
    fire_event(tally, round_start());
    finish_step(tally, false, 0, 0);

    report_step("first blood on the second level");
    expect_sound(second_level_clients, "misc/firstblood.wav");
    // First blood is due again on a new level. The headshot flag is set, yet only the first-blood
    // sound is expected and no RandomInt call: first blood takes precedence.
    fire_event(tally, player_death(3, 9, "awp", true));
    finish_step(tally, false, 0, 0);
}

// True means the match was played to its end, not that it went well; mismatches are only in the
// report count, which main checks as well.
bool match_play(const char* path, struct match_tally* tally) {
    // Cleared first, so the caller holds defined numbers even when this returns early.
    memset(tally, 0, sizeof *tally);
    report_step("loading the library");
    char error[512];
    void* library = plugin_library_open(path, error, sizeof error);
    if (!library) {
        report("cannot load %s: %s", path, error);
        return false;
    }
    const factory_fn create_interface = plugin_library_create_interface(library);
    int code = 12345;
    void* plugin = NULL;
    // The lookup may find this program's own CreateInterface instead of the library's; calling
    // that would test the engine against itself.
    if (!create_interface || create_interface == CreateInterface)
        report("the library exports no CreateInterface of its own");
    else
        plugin = create_interface(CALLBACKS_VERSION, &code);
    // Also reached with plugin still null and code still 12345 when no factory was called.
    if (!plugin || code != 0) {
        report("CreateInterface(\"%s\") gave %p with return code %d", CALLBACKS_VERSION, plugin,
               code);
        plugin_library_close(library);
        return false;
    }
    plugin_helpers_expect_sender(plugin);
    check_create_interface(create_interface, plugin);
    check_load(plugin, tally);
    // The order matters: rounds 1 and 2 belong to the first level and round 3 to the second, and
    // the settings made between them shape the later expectations.
    start_level(plugin, "first level", 6, first_level, tally);
    first_level_rounds(plugin, tally);
    change_variables(tally);
    second_round(tally);
    second_level_rounds(plugin, tally);

    report_step("Unload");
    // Follows without a LevelShutdown for the second level, so Unload itself has to drop the
    // subscription.
    callbacks_unload(plugin);
    event_manager_check(0, 1, false);
    // Nothing but the console's settings above changed a variable.
    variables_check_notice(NULL, "any variable", NULL);
    finish_step(tally, false, 0, 0);

    report_step("closing the library");
    // The variables were registered by the plug-in, so the engine lets go of them before the
    // library is closed.
    variables_forget();
    plugin_library_close(library);
    finish_step(tally, false, 0, 0);
    // Counted after closing, so that nodes freed while the library unloads are not reported.
    const int left = support_control()->keyvalues_outstanding();
    if (left) report("%d KeyValues node(s) still allocated", left);
    return true;
}
