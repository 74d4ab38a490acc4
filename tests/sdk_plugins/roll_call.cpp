// A small third-party plug-in built from the SDK's headers and tier1, as a plug-in author
// writes one: console variables and commands of tier1, game events by name, the debug
// messages, client commands and HUD messages. It prints what reaches it, so that a run of the
// host shows every callback and frame.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "eiface.h"
#include "engine/iserverplugin.h"
#include "igameevents.h"
#include "tier0/dbg.h"
#include "tier1/KeyValues.h"
#include "tier1/convar.h"
#include "tier1/strtools.h"

// Prints each callback and event that reaches it, and answers players with a greeting, an echo and
// an event of its own. Load fills these four pointers before it registers the console variables
// and subscribes to events, and the callbacks and commands rely on them afterwards. A joining
// player's name goes through Remember into the one object's counters, which the "roll" client
// command and the roll_call_list console command read back. Unload ends the subscriptions.
static IVEngineServer* g_engine = NULL;
static IGameEventManager2* g_events = NULL;
static IServerPluginHelpers* g_helpers = NULL;
static ICvar* g_console = NULL;

static ConVar roll_call_greeting("roll_call_greeting", "welcome", FCVAR_PLUGIN,
                                 "What the roll call greets a new player with");
// Each true switches on the bound after it, so values are held between 1 and 8: setting 12 gives
// 8.
static ConVar roll_call_limit("roll_call_limit", "3", FCVAR_PLUGIN, "How many names it keeps", true,
                              1.0f, true, 8.0f);

// Declared ahead because the command needs its address here, while the body needs g_plugin, which
// is defined at the end.
static void ListNames();
static ConCommand roll_call_list("roll_call_list", ListNames, "Prints the names heard so far",
                                 FCVAR_PLUGIN);

// Ways for a plug-in to fail, for the tests of how a run ends: Error, a crash, an abort, and a
// call of a slot past the end of the engine's table.
static void GiveUp() { Error("roll call gives up: %s\n", g_engine->Cmd_Argv(1)); }
// The first argument of the command becomes part of the error text.
static ConCommand roll_call_give_up("roll_call_give_up", GiveUp, "Ends the server", FCVAR_PLUGIN);
// The pointer's target is volatile so that the compiler keeps the write instead of dropping it as
// having no effect.
static void Crash() {
    volatile int* nowhere = NULL;
    *nowhere = 1;
}
static ConCommand roll_call_crash("roll_call_crash", Crash, "Crashes", FCVAR_PLUGIN);
static void Abort() { abort(); }
static ConCommand roll_call_abort("roll_call_abort", Abort, "Aborts", FCVAR_PLUGIN);
// The first word of the interface object points to its table of virtuals. The call takes entry 100
// from there and passes the object as the explicit self argument.
static void Overrun() {
    typedef int (*Slot)(void* self);
    Slot* table = *(Slot**)g_engine;
    table[100](g_engine);
}
static ConCommand roll_call_overrun("roll_call_overrun", Overrun,
                                    "Calls one slot past the server interface", FCVAR_PLUGIN);

// Hands each of this library's variables to the engine's console.
class ConsoleAccessor : public IConCommandBaseAccessor {
public:
    // tier1 calls this for each variable and command of the library. The link to the library's own
    // list is cleared first, because the engine chains the entry into its list. g_console must
    // already be set.
    virtual bool RegisterConCommandBase(ConCommandBase* variable) {
        variable->AddFlags(FCVAR_PLUGIN);
        variable->SetNext(NULL);
        g_console->RegisterConCommandBase(variable);
        return true;
    }
};
static ConsoleAccessor g_accessor;

// One object serves the engine in two roles, as plug-in callbacks and as event listener; where it
// passes this, the compiler picks the matching base.
class RollCall : public IServerPluginCallbacks, public IGameEventListener2 {
public:
    // Emptying the name lets List print it before anyone has joined; -1 marks that no command
    // client has been set yet.
    RollCall() : m_Frames(0), m_Deaths(0), m_Heard(0), m_Client(-1) { m_Names[0][0] = '\0'; }

    virtual bool Load(CreateInterfaceFn engine_factory, CreateInterfaceFn game_factory) {
        g_engine = (IVEngineServer*)engine_factory(INTERFACEVERSION_VENGINESERVER, NULL);
        g_events = (IGameEventManager2*)engine_factory(INTERFACEVERSION_GAMEEVENTSMANAGER2, NULL);
        g_helpers =
            (IServerPluginHelpers*)engine_factory(INTERFACEVERSION_ISERVERPLUGINHELPERS, NULL);
        g_console = (ICvar*)engine_factory(VENGINE_CVAR_INTERFACE_VERSION, NULL);
        // Checked before anything is registered or subscribed, so a refused load has nothing to
        // undo.
        if (!g_engine || !g_events || !g_helpers || !g_console) {
            Warning("roll call: the engine lacks an interface\n");
            return false;
        }
        // Hands over the variables built during static initialisation. It has to follow the lookup
        // of g_console, which the accessor uses.
        ConCommandBaseMgr::OneTimeInit(&g_accessor);
        g_events->AddListener(this, "player_death", true);
        g_events->AddListener(this, "round_start", true);
        g_events->AddListener(this, "roll_call_heard", true);
        Msg("roll call: loaded, greeting \"%s\"\n", roll_call_greeting.GetString());
        // The engine's own variables, as plug-ins read them without a second thought.
        Msg("roll call: on \"%s\", cheats %d, gravity %g, password \"%s\"\n",
            g_console->FindVar("hostname")->GetString(), g_console->FindVar("sv_cheats")->GetInt(),
            g_console->FindVar("sv_gravity")->GetFloat(),
            g_console->FindVar("sv_password")->GetString());
        DevMsg("roll call: developer message at level %d\n", 1);
        return true;
    }
    // One call drops all three subscriptions. It has to happen before the library goes, or the
    // engine would keep a pointer to a vanished listener.
    virtual void Unload() {
        g_events->RemoveListener(this);
        Msg("roll call: unloaded after %d frames\n", m_Frames);
    }
    virtual void Pause() { Msg("roll call: paused\n"); }
    virtual void UnPause() { Msg("roll call: unpaused\n"); }
    virtual const char* GetPluginDescription() { return "Roll call, a test plug-in"; }
    virtual void LevelInit(char const* map) { Msg("roll call: level %s\n", map); }
    // Prints only whether there are edicts, not how many: a count of 2048 shows as 1.
    virtual void ServerActivate(edict_t*, int count, int max_clients) {
        Msg("roll call: %d edicts, %d clients at most\n", count > 0 ? 1 : 0, max_clients);
    }
    // The count is never reset, so the figures printed at a level's end and at a round start run
    // on across levels.
    virtual void GameFrame(bool) { ++m_Frames; }
    virtual void LevelShutdown() { Msg("roll call: level over after %d frames\n", m_Frames); }
    virtual void ClientActive(edict_t* entity) {
        Msg("roll call: active, entity %d\n", g_engine->IndexOfEdict(entity));
    }
    virtual void ClientDisconnect(edict_t* entity) {
        Msg("roll call: left, entity %d\n", g_engine->IndexOfEdict(entity));
    }
    virtual void ClientPutInServer(edict_t* entity, char const* name) {
        Msg("roll call: %s put in, entity %d\n", name, g_engine->IndexOfEdict(entity));
        Remember(name);
        // Allocated here and still owned here after CreateMessage, so this method releases it.
        // KeyValues is freed through deleteThis, not delete.
        KeyValues* message = new KeyValues("msg");
        message->SetString("title", roll_call_greeting.GetString());
        message->SetString("msg", name);
        message->SetColor("color", Color(0, 255, 0, 255));
        message->SetInt("level", 1);
        message->SetInt("time", 10);
        g_helpers->CreateMessage(entity, DIALOG_MSG, message, this);
        message->deleteThis();
    }
    virtual void SetCommandClient(int index) { m_Client = index; }
    virtual void ClientSettingsChanged(edict_t* entity) {
        Msg("roll call: settings of entity %d changed\n", g_engine->IndexOfEdict(entity));
    }
    // Refuses a name that contains the word in any letter case, so "xMALLORY1" is turned away too.
    // The reason is cut to the engine's buffer length, and PLUGIN_STOP keeps later plug-ins from
    // handling the call. For other names *allow stays as the engine set it.
    virtual PLUGIN_RESULT ClientConnect(bool* allow, edict_t*, const char* name, const char*,
                                        char* reject, int reject_length) {
        Msg("roll call: %s connects\n", name);
        if (Q_stristr(name, "mallory")) {
            *allow = false;
            Q_strncpy(reject, "no Mallory on the roll", reject_length);
            return PLUGIN_STOP;
        }
        return PLUGIN_CONTINUE;
    }
    // "say" is printed and passed on, so chat still works; "roll" is answered and stopped here;
    // other commands pass unprinted. With two names heard, "roll ann" echoes "2 names" to the
    // client and fires an event with count 2 and by "ann".
    virtual PLUGIN_RESULT ClientCommand(edict_t* entity) {
        const char* command = g_engine->Cmd_Argv(0);
        if (Q_stricmp(command, "say") != 0 && Q_stricmp(command, "roll") != 0) {
            return PLUGIN_CONTINUE;
        }
        Msg("roll call: client %d (%d words): %s %s\n", m_Client, g_engine->Cmd_Argc(), command,
            g_engine->Cmd_Args());
        if (Q_stricmp(command, "roll") != 0) return PLUGIN_CONTINUE;
        g_engine->ClientCommand(entity, "echo \"%d names\"\n", m_Heard);
        // True asks for the event even if nobody listens. The result can still be null, hence the
        // check. FireEvent takes over the event, so it must not be freed or used afterwards.
        IGameEvent* heard = g_events->CreateEvent("roll_call_heard", true);
        if (heard) {
            heard->SetInt("count", m_Heard);
            heard->SetString("by", g_engine->Cmd_Argv(1));
            g_events->FireEvent(heard);
        }
        return PLUGIN_STOP;
    }
    virtual PLUGIN_RESULT NetworkIDValidated(const char* name, const char* network_id) {
        Msg("roll call: %s is %s\n", name, network_id);
        return PLUGIN_CONTINUE;
    }
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t, edict_t*, EQueryCvarValueStatus,
                                          const char*, const char*) {}

    // The comparison is case-sensitive. The last branch tests no name: it relies on Load
    // subscribing to just three events, so a fourth would need its own branch before it.
    virtual void FireGameEvent(IGameEvent* event) {
        const char* name = event->GetName();
        if (Q_strcmp(name, "player_death") == 0) {
            ++m_Deaths;
            Msg("roll call: death %d, user %d by user %d with %s\n", m_Deaths,
                event->GetInt("userid"), event->GetInt("attacker"), event->GetString("weapon"));
        } else if (Q_strcmp(name, "round_start") == 0) {
            Msg("roll call: round starts at frame %d\n", m_Frames);
        } else {
            Msg("roll call: heard its own event, %d names, asked by %s\n", event->GetInt("count"),
                event->GetString("by"));
        }
    }

    void List() {
        Msg("roll call: %d names, the last %s\n", m_Heard, m_Names[0]);
        // The argument count includes the command itself, so more than 1 means that something was
        // typed after it.
        if (g_engine->Cmd_Argc() > 1) Msg("roll call: asked for %s\n", g_engine->Cmd_Argv(1));
    }

private:
    // The array has a single row, so each name replaces the one before while the count rises:
    // after "ann" and "bob", m_Heard is 2 and "bob" is kept. Names longer than 63 characters are
    // cut to leave room for the terminator.
    void Remember(const char* name) {
        ++m_Heard;
        char joined[sizeof(m_Names[0])];
        V_snprintf(joined, sizeof(joined), "%s", name);
        V_strncpy(m_Names[0], joined, sizeof(m_Names[0]));
    }

    int m_Frames;
    int m_Deaths;
    // Counts joins, not distinct names: a player who comes back is counted again.
    int m_Heard;
    int m_Client;
    char m_Names[1][64];
};

static RollCall g_plugin;
// Exports the factory through which the engine asks for this version of the callbacks interface,
// and has it return g_plugin.
EXPOSE_SINGLE_INTERFACE_GLOBALVAR(RollCall, IServerPluginCallbacks,
                                  INTERFACEVERSION_ISERVERPLUGINCALLBACKS, g_plugin);

static void ListNames() { g_plugin.List(); }
