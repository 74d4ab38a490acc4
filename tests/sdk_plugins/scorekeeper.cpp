// A second small third-party plug-in built from the SDK's headers and tier1: it keeps the
// score from player info, answers clients through the engine (console prints, user
// messages, the log), queries a client variable, and has the server run commands it queues.
#include <stdio.h>
#include <string.h>

#include "edict.h"
#include "eiface.h"
#include "dlls/iplayerinfo.h"
#include "engine/iserverplugin.h"
#include "igameevents.h"
#include "irecipientfilter.h"
#include "tier0/dbg.h"
#include "tier1/KeyValues.h"
#include "tier1/bitbuf.h"
#include "tier1/strtools.h"

// Reports players' scores to the console, the log and the chat, using player info from the game
// and services from the engine. Load fills these pointers and finds the number of the chat
// message, which Say needs before it can send. Player deaths arrive in FireGameEvent, which looks
// up the killer's slot and announces a fifth frag to everyone, while the "score" client command
// answers only the client who asked. The score itself is not stored here but read from player info
// each time.
static IVEngineServer* g_engine = NULL;
static IPlayerInfoManager* g_players = NULL;
static IGameEventManager* g_events = NULL;
static CGlobalVars* g_globals = NULL;

// The game's user message of chat text, by its name.
static int g_say_text = -1;

// The players a user message goes to: one client, or every one.
class Recipients : public IRecipientFilter {
public:
    // A positive value names the one client to reach; 0 or less means every slot.
    explicit Recipients(int only) : m_Only(only) {}
    virtual bool IsReliable() const { return true; }
    virtual bool IsInitMessage() const { return false; }
    virtual int GetRecipientCount() const { return m_Only > 0 ? 1 : g_globals->maxClients; }
    // Client entity indices start at 1 because 0 is the world, so with four clients slots 0 to 3
    // give 1 to 4.
    virtual int GetRecipientIndex(int slot) const { return m_Only > 0 ? m_Only : slot + 1; }

private:
    int m_Only;
};

// Everything between UserMessageBegin and MessageEnd forms one message, so no other may be started
// in between. The buffer belongs to the engine. The receiver reads the fields in the order
// written, so byte, string, byte has to stay as it is.
static void Say(int only, const char* text) {
    Recipients recipients(only);
    bf_write* buffer = g_engine->UserMessageBegin(&recipients, g_say_text);
    buffer->WriteByte(0);
    buffer->WriteString(text);
    buffer->WriteByte(1);
    g_engine->MessageEnd();
}

class Scorekeeper : public IServerPluginCallbacks, public IGameEventListener {
public:
    Scorekeeper() : m_Frames(0), m_Queries(0) {}

    // Engine services come from the first factory, player info and the game interface from the
    // second. A missing interface returns false before any listener is added.
    virtual bool Load(CreateInterfaceFn engine_factory, CreateInterfaceFn game_factory) {
        g_engine = (IVEngineServer*)engine_factory(INTERFACEVERSION_VENGINESERVER, NULL);
        g_events = (IGameEventManager*)engine_factory(INTERFACEVERSION_GAMEEVENTSMANAGER, NULL);
        g_players = (IPlayerInfoManager*)game_factory(INTERFACEVERSION_PLAYERINFOMANAGER, NULL);
        if (!g_engine || !g_events || !g_players) return false;
        // A pointer to the live globals, so later reads of maxClients and tickcount give current
        // values without another lookup.
        g_globals = g_players->GetGlobalVars();
        IServerGameDLL* game = (IServerGameDLL*)game_factory(INTERFACEVERSION_SERVERGAMEDLL, NULL);
        if (!game) return false;
        char name[32];
        int size = 0;
        // The game numbers its user messages from 0 and returns false past the last one, which
        // ends the loop. The number is looked up by name because it can differ between games.
        for (int type = 0; game->GetUserMessageInfo(type, name, sizeof(name), size); ++type) {
            if (Q_strcmp(name, "SayText") == 0) g_say_text = type;
        }
        Msg("scorekeeper: %s, ticks of %.4f s, SayText is %d\n", game->GetGameDescription(),
            game->GetTickInterval(), g_say_text);
        char folder[64];
        g_engine->GetGameDir(folder, sizeof(folder));
        Msg("scorekeeper: loaded in %s, dedicated %d\n", folder, g_engine->IsDedicatedServer());
        g_events->AddListener(this, "player_death", true);
        g_events->AddListener(this, "player_team", true);
        g_events->AddListener(this, "roll_call_heard", true);
        return true;
    }
    // Ends all three subscriptions at once, so that no event is delivered to an unloaded library.
    virtual void Unload() { g_events->RemoveListener(this); }
    virtual void Pause() {}
    virtual void UnPause() {}
    virtual const char* GetPluginDescription() { return "Scorekeeper, a test plug-in"; }
    virtual void LevelInit(char const* map) {
        Msg("scorekeeper: %s, %d clients at most\n", map, g_globals->maxClients);
        g_engine->LogPrint("scorekeeper: level starts\n");
    }
    virtual void ServerActivate(edict_t*, int, int) {}
    virtual void GameFrame(bool) {
        ++m_Frames;
        // Once a minute of the server's clock, the score goes to the log.
        if (g_globals->tickcount % (60 * 66) == 0) {
            // The period is 60 * 66 = 3960 ticks. Tick 0 passes the test as well and logs minute
            // 0; tick 7920 logs minute 2.
            char line[64];
            V_snprintf(line, sizeof(line), "scorekeeper: minute %d\n",
                       g_globals->tickcount / (60 * 66));
            g_engine->LogPrint(line);
        }
    }
    virtual void LevelShutdown() {
        // The frames are counted since the plug-in was loaded, not since the level began.
        Msg("scorekeeper: level over at %.1f seconds, %d frames\n", g_engine->Time(), m_Frames);
    }
    virtual void ClientActive(edict_t* entity) {
        IPlayerInfo* player = g_players->GetPlayerInfo(entity);
        // Without player info there is nothing to report, and the client is not queried either.
        if (!player) return;
        Msg("scorekeeper: %s (user %d, %s) on team %d\n", player->GetName(),
            g_engine->GetPlayerUserId(entity), g_engine->GetPlayerNetworkIDString(entity),
            player->GetTeamIndex());
        g_engine->ClientPrintf(entity, "scorekeeper keeps the score here\n");
        // Only starts the query: the client's answer comes later, through
        // OnQueryCvarValueFinished.
        g_engine->StartQueryCvarValue(entity, "cl_language");
        ++m_Queries;
    }
    virtual void ClientDisconnect(edict_t* entity) {
        IPlayerInfo* player = g_players->GetPlayerInfo(entity);
        if (player)
            Msg("scorekeeper: %s leaves with %d frags\n", player->GetName(),
                player->GetFragCount());
    }
    virtual void ClientPutInServer(edict_t*, char const*) {}
    virtual void SetCommandClient(int) {}
    virtual void ClientSettingsChanged(edict_t* entity) {
        IPlayerInfo* player = g_players->GetPlayerInfo(entity);
        if (player) Msg("scorekeeper: now called %s\n", player->GetName());
    }
    virtual PLUGIN_RESULT ClientConnect(bool*, edict_t*, const char*, const char*, char*, int) {
        return PLUGIN_CONTINUE;
    }
    // Takes "score" in any letter case and stops it here; every other command goes on to the next
    // plug-in and the game.
    virtual PLUGIN_RESULT ClientCommand(edict_t* entity) {
        if (Q_stricmp(g_engine->Cmd_Argv(0), "score") != 0) return PLUGIN_CONTINUE;
        IPlayerInfo* player = g_players->GetPlayerInfo(entity);
        char text[128];
        V_snprintf(text, sizeof(text), "%s: %d frags, %d deaths", player->GetName(),
                   player->GetFragCount(), player->GetDeathCount());
        // A client's entity index is at least 1, so Recipients narrows the message to the asker.
        Say(g_engine->IndexOfEdict(entity), text);
        return PLUGIN_STOP;
    }
    virtual PLUGIN_RESULT NetworkIDValidated(const char*, const char*) { return PLUGIN_CONTINUE; }
    // The cookie is the number StartQueryCvarValue gave the query, which ties an answer to its
    // request. The status tells whether the value could be read.
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t cookie, edict_t* entity,
                                          EQueryCvarValueStatus status, const char* name,
                                          const char* value) {
        Msg("scorekeeper: query %d of entity %d: %s is \"%s\" (status %d)\n", cookie,
            g_engine->IndexOfEdict(entity), name, value, status);
    }

    // This older listener interface delivers an event as KeyValues, with the event's name as the
    // name of the root key. Two names return early; what remains is treated as a death, so another
    // subscription needs its own branch above.
    virtual void FireGameEvent(KeyValues* event) {
        const char* name = event->GetName();
        if (Q_strcmp(name, "player_team") == 0) {
            Msg("scorekeeper: user %d joins team %d\n", event->GetInt("userid"),
                event->GetInt("team"));
            return;
        }
        if (Q_strcmp(name, "roll_call_heard") == 0) {
            Msg("scorekeeper: hears the roll call's event\n");
            return;
        }
        const int victim = event->GetInt("userid");
        const int killer = event->GetInt("attacker");
        // Events carry user ids, not slots, so the killer is found by walking the client entities
        // from 1 to maxClients. Empty slots are skipped before their user id is compared.
        for (int index = 1; index <= g_globals->maxClients; ++index) {
            edict_t* entity = g_engine->PEntityOfEntIndex(index);
            IPlayerInfo* player = entity ? g_players->GetPlayerInfo(entity) : NULL;
            if (!player || !player->IsConnected() || player->GetUserID() != killer) continue;
            // Tests for equality, so a death that leaves the killer at 4 or 6 frags announces
            // nothing.
            if (player->GetFragCount() == 5) {
                char text[96];
                V_snprintf(text, sizeof(text), "%s has five", player->GetName());
                // 0 addresses every client.
                Say(0, text);
                char command[96];
                V_snprintf(command, sizeof(command), "echo scorekeeper saw five frags of user %d\n",
                           killer);
                // The command is queued for the server to run later, not run inside this call. The
                // newline in its text ends it, keeping it apart from whatever is queued next.
                g_engine->ServerCommand(command);
            }
        }
        if (victim == killer) Msg("scorekeeper: user %d took his own life\n", victim);
    }

private:
    int m_Frames;
    int m_Queries;
};

static Scorekeeper g_plugin;
// Makes this global object the one the engine receives when it asks the library for the callbacks
// interface.
EXPOSE_SINGLE_INTERFACE_GLOBALVAR(Scorekeeper, IServerPluginCallbacks,
                                  INTERFACEVERSION_ISERVERPLUGINCALLBACKS, g_plugin);
