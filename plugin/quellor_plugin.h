// The plug-in object: the engine's callbacks, the game-event listener and the announcer's
// own operations, all virtual, in the slot order the engine and our callers rely on. Nothing
// the engine calls lets an exception out: the engine could not unwind it.
#pragma once

#include <string>

#include "engine/igameevents.h"
#include "engine/iserverplugin.h"

class CQuellorPlugin : public IServerPluginCallbacks, public IGameEventListener {
public:
    CQuellorPlugin();

    // IServerPluginCallbacks, in the engine's order: plugin/lifecycle.cpp.
    bool Load(CreateInterfaceFn engine_factory,
              CreateInterfaceFn game_server_factory) noexcept override;
    void Unload() noexcept override;
    void Pause() noexcept override;
    void UnPause() noexcept override;
    const char* GetPluginDescription() noexcept override;
    void LevelInit(const char* map_name) noexcept override;
    void ServerActivate(edict_t* edict_list, int edict_count, int client_max) noexcept override;
    void GameFrame(bool simulating) noexcept override;
    void LevelShutdown() noexcept override;
    void ClientActive(edict_t* entity) noexcept override;
    void ClientDisconnect(edict_t* entity) noexcept override;
    void ClientPutInServer(edict_t* entity, const char* player_name) noexcept override;
    void SetCommandClient(int index) noexcept override;
    void ClientSettingsChanged(edict_t* entity) noexcept override;
    PLUGIN_RESULT ClientConnect(bool* allow_connect, edict_t* entity, const char* name,
                                const char* address, char* reject,
                                int max_reject_len) noexcept override;
    PLUGIN_RESULT ClientCommand(edict_t* entity) noexcept override;
    PLUGIN_RESULT NetworkIDValidated(const char* user_name,
                                     const char* network_id) noexcept override;

    // IGameEventListener: its destructor slots do nothing, for the object is static and the
    // engine never deletes it. The destructor of the object releases nothing and calls nothing
    // (plugin/lifecycle.cpp). FireGameEvent sorts the events by name: announcer/dispatch.cpp,
    // whose death branch is announcer/kills.cpp.
    ~CQuellorPlugin();
    void FireGameEvent(KeyValues* event) noexcept override;

    // The client index last passed to SetCommandClient; 0 before the first (plugin/lifecycle.cpp).
    virtual int GetCommandIndex();
    // Has every connected client play the sound at path; allocates nothing (output/sound.cpp).
    virtual void PlayOnAll(const char* path);
    // The name of the player whose record carries userid, or null (announcer/player_table.cpp).
    virtual const char* GetNameByID(int userid);
    // Replaces every occurrence of term in text by value, leftmost first, also one that a
    // value forms with the text around it. An occurrence wholly inside the value just put
    // in stays as written, and one call makes at most 16384 replacements and puts in at most
    // 4 MiB of values, so filling ends whatever the value holds. A null value or an empty
    // term leaves text as it is (output/templates.cpp).
    virtual void ReplaceTerm(std::string& text, const char* term, const char* value);
    // Shows text to every connected client as a HUD message titled "[QL] " and the text; a
    // text beyond 122 bytes is cut between two UTF-8 characters. Nothing for a null text
    // (output/hud.cpp).
    virtual void HudMessage(const char* text);

private:
    int i_CommandClient;
};

// The one plug-in object of the library.
extern CQuellorPlugin g_EmtpyServerPlugin;
