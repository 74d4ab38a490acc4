// The plug-in object: the engine's callbacks, the game-event listener and the announcer's
// own operations, all virtual, in the slot order the engine and our callers rely on.
#pragma once

#include <string>

#include "engine/igameevents.h"
#include "engine/iserverplugin.h"

class CQuellorPlugin : public IServerPluginCallbacks, public IGameEventListener {
public:
    CQuellorPlugin();

    // IServerPluginCallbacks, in the engine's order.
    bool Load(CreateInterfaceFn engine_factory, CreateInterfaceFn game_server_factory) override;
    void Unload() override;
    void Pause() override;
    void UnPause() override;
    const char* GetPluginDescription() override;
    void LevelInit(const char* map_name) override;
    void ServerActivate(edict_t* edict_list, int edict_count, int client_max) override;
    void GameFrame(bool simulating) override;
    void LevelShutdown() override;
    void ClientActive(edict_t* entity) override;
    void ClientDisconnect(edict_t* entity) override;
    void ClientPutInServer(edict_t* entity, const char* player_name) override;
    void SetCommandClient(int index) override;
    void ClientSettingsChanged(edict_t* entity) override;
    PLUGIN_RESULT ClientConnect(bool* allow_connect, edict_t* entity, const char* name,
                                const char* address, char* reject, int max_reject_len) override;
    PLUGIN_RESULT ClientCommand(edict_t* entity) override;
    PLUGIN_RESULT NetworkIDValidated(const char* user_name, const char* network_id) override;

    // IGameEventListener. The destructor releases nothing and calls nothing.
    ~CQuellorPlugin() override;
    void FireGameEvent(KeyValues* event) override;

    // The client index last passed to SetCommandClient; 0 before the first.
    virtual int GetCommandIndex();
    // Has every connected client play the sound at path; allocates nothing.
    virtual void PlayOnAll(const char* path);
    // The name of the player whose record carries userid, or null.
    virtual const char* GetNameByID(int userid);
    // Replaces every occurrence of term in text by value, leftmost first, also one that a
    // value forms with the text around it. An occurrence wholly inside the value just put
    // in stays as written, and one call makes at most 16384 replacements and puts in at most
    // 4 MiB of values, so filling ends whatever the value holds. A null value or an empty
    // term leaves text as it is.
    virtual void ReplaceTerm(std::string& text, const char* term, const char* value);
    // Shows text to every connected client as a HUD message titled "[QL] " and the text; a
    // text beyond 122 bytes is cut between two UTF-8 characters. Nothing for a null text.
    virtual void HudMessage(const char* text);

private:
    int i_CommandClient;
};

// The one plug-in object of the library.
extern CQuellorPlugin g_EmtpyServerPlugin;
