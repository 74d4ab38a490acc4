// Benchmarks: the loaded plug-in handling game events with 1, 16 and 64 connected clients,
// each beside its floor, the same engine calls made directly without the plug-in.
//
// The stand-in engine has no observer here, so it builds no happening, but it still formats
// every client command and reads every record it is handed, as a real engine must.
#include <benchmark/benchmark.h>

#include <string>

#include "host/standin/standin_engine.h"
#include "plugin/quellor_plugin.h"

namespace {

using standin::StandInEngine;

const char kHeadshotTemplate[] = "$kn killed $vn with a well placed shot to the head!";

int UserIdOf(int slot) { return 100 + slot; }
std::string NameOf(int slot) { return "Player" + std::to_string(slot); }

KeyValues* Event(const char* name, int victim = 0, int killer = 0, bool headshot = false) {
    if (victim == 0) return standin::MakeEvent(name, {});
    return standin::MakeEvent(name, {{"userid", std::to_string(victim)},
                                     {"attacker", std::to_string(killer)},
                                     {"weapon", "ak47"},
                                     {"headshot", headshot ? "1" : "0"}});
}

KeyValues* HudRecord(const std::string& text) {
    KeyValues* record = new KeyValues("menu");
    record->SetString("title", ("[QL] " + text).c_str());
    record->SetString("msg", "");
    record->SetColor("color", Color(255, 0, 0, 100));
    record->SetInt("level", 2);
    record->SetInt("time", 1);
    return record;
}

// A level with the plug-in loaded and `clients` players connected in slots 1 and up.
class Server {
public:
    explicit Server(int clients) : m_Clients(clients) {
        // The floor's own handles on the engine, taken before the plug-in is loaded: once it
        // is, an interface asked for outside its Load is an engine fault.
        m_Server = static_cast<IVEngineServer*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
        m_Helpers = static_cast<IServerPluginHelpers*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_ISERVERPLUGINHELPERS, nullptr));
        m_Players = static_cast<IPlayerInfoManager*>(
            StandInEngine::GameServerFactory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
        m_Loaded = m_Engine.LoadPlugin(standin::BuiltPluginPath());
        m_Engine.ChangeLevel("de_bench", clients);
        for (int slot = 1; slot <= clients; ++slot) {
            m_Engine.Connect(slot, UserIdOf(slot), NameOf(slot));
        }
        // The same headshot message whichever the draw picks, so the floor can match it.
        for (int n = 1; n <= 7; ++n) {
            m_Engine.SetVar("ql_headshot_hudmsg_" + std::to_string(n), kHeadshotTemplate);
        }
    }

    // Fires event once and checks that the clients received the expected number of sounds.
    // False when the plug-in failed.
    bool Ready(benchmark::State& state, KeyValues* event, int sounds_per_client) {
        if (!m_Loaded) {
            state.SkipWithError("the plug-in did not load");
            return false;
        }
        const size_t before = m_Engine.CommandsSent();
        Handle(event);
        const size_t sounds = m_Engine.CommandsSent() - before;
        if (sounds != static_cast<size_t>(sounds_per_client * m_Clients)) {
            state.SkipWithError("the event did not announce as expected");
            return false;
        }
        if (m_Engine.FaultCount() > 0) {
            state.SkipWithError("the plug-in made a call it had no business making");
            return false;
        }
        return true;
    }

    // For the floor. False when the plug-in failed.
    bool Quiet(benchmark::State& state) {
        if (!m_Loaded) state.SkipWithError("the plug-in did not load");
        return m_Loaded;
    }

    // The engine's delivery of an event to the plug-in's listener side.
    void Handle(KeyValues* event) { Plugin()->FireGameEvent(event); }
    CQuellorPlugin* Plugin() { return static_cast<CQuellorPlugin*>(m_Engine.Plugin()); }

    // The floor: the engine calls the plug-in makes, made directly.
    const char* LookUpName(int userid) {
        for (int slot = 1; slot <= m_Clients; ++slot) {
            IPlayerInfo* info = m_Players->GetPlayerInfo(Edict(slot));
            if (info && info->GetUserID() == userid) return info->GetName();
        }
        return nullptr;
    }
    void PlaySound(const char* path) {
        for (int slot = 1; slot <= m_Clients; ++slot) {
            IPlayerInfo* info = m_Players->GetPlayerInfo(Edict(slot));
            if (info && info->IsConnected()) {
                m_Server->ClientCommand(Edict(slot), "play \"%s\"", path);
            }
        }
    }
    void ShowMessage(KeyValues* record) {
        for (int slot = 1; slot <= m_Clients; ++slot) {
            IPlayerInfo* info = m_Players->GetPlayerInfo(Edict(slot));
            if (info && info->IsConnected()) {
                m_Helpers->CreateMessage(Edict(slot), DIALOG_MSG, record, m_Engine.Plugin());
            }
        }
    }

private:
    edict_t* Edict(int slot) { return m_Engine.EdictList() + slot; }

    StandInEngine m_Engine;
    int m_Clients;
    bool m_Loaded = false;
    IVEngineServer* m_Server = nullptr;
    IServerPluginHelpers* m_Helpers = nullptr;
    IPlayerInfoManager* m_Players = nullptr;
};

// --- Round start: the prepare sound and the numbered message ------------------------------

void BM_RoundStart(benchmark::State& state) {
    Server server(static_cast<int>(state.range(0)));
    KeyValues* event = Event("round_start");
    if (server.Ready(state, event, 1)) {
        for (auto _ : state) server.Handle(event);
    }
    event->deleteThis();
}

void BM_RoundStartFloor(benchmark::State& state) {
    Server server(static_cast<int>(state.range(0)));
    KeyValues* record = HudRecord("PREPARE TO FIGHT !!! Round 1");
    if (server.Quiet(state)) {
        for (auto _ : state) {
            server.PlaySound("misc/prepare.wav");
            server.ShowMessage(record);
        }
    }
    record->deleteThis();
}

// --- A plain death: counted, both names looked up, nothing announced ----------------------

// Two players kill each other in turn, so neither reaches a streak; alone, a player kills
// himself. The players are in the last slots, the farthest for the name lookups.
struct Duel {
    explicit Duel(int clients)
        : first(UserIdOf(clients)), second(UserIdOf(clients > 1 ? clients - 1 : clients)) {}
    int first;
    int second;
};

void BM_Death(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    Server server(clients);
    const Duel duel(clients);
    KeyValues* events[] = {Event("player_death", duel.first, duel.second),
                           Event("player_death", duel.second, duel.first)};
    if (server.Ready(state, events[1], 0)) {
        size_t turn = 0;
        for (auto _ : state) server.Handle(events[turn++ & 1]);
    }
    for (KeyValues* event : events) event->deleteThis();
}

void BM_DeathFloor(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    Server server(clients);
    const Duel duel(clients);
    if (server.Quiet(state)) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(server.LookUpName(duel.first));
            benchmark::DoNotOptimize(server.LookUpName(duel.second));
        }
    }
}

// --- A headshot that is also a streak step ------------------------------------------------

// The killer in the last slot is past 14 kills, so every kill announces the top step. Alone,
// he shoots a player whom no slot carries.
struct Streak {
    explicit Streak(int clients)
        : killer(clients),
          victim(clients > 1 ? UserIdOf(clients - 1) : 999),
          victim_name(clients > 1 ? NameOf(clients - 1) : "(unknown)") {}
    int killer;
    int victim;
    std::string victim_name;
};

void BM_Headshot(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    Server server(clients);
    const Streak streak(clients);
    KeyValues* event = Event("player_death", streak.victim, UserIdOf(streak.killer), true);
    for (int kill = 0; kill < 14; ++kill) server.Handle(event);
    if (server.Ready(state, event, 2)) {
        for (auto _ : state) server.Handle(event);
    }
    event->deleteThis();
}

void BM_HeadshotFloor(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    Server server(clients);
    const Streak streak(clients);
    const std::string killer_name = NameOf(streak.killer);
    KeyValues* headshot = HudRecord(killer_name + " killed " + streak.victim_name +
                                    " with a well placed shot to the head!");
    KeyValues* top_step = HudRecord(killer_name + " : GOD-LIKE");
    if (server.Quiet(state)) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(server.LookUpName(streak.victim));
            benchmark::DoNotOptimize(server.LookUpName(UserIdOf(streak.killer)));
            server.PlaySound("misc/headshot.wav");
            server.ShowMessage(headshot);
            server.PlaySound("misc/godlike.wav");
            server.ShowMessage(top_step);
        }
    }
    headshot->deleteThis();
    top_step->deleteThis();
}

// --- Template filling at sizes no real name reaches ---------------------------------------

// A 18 KiB template holding 2000 terms, filled with a 2 KiB name.
void BM_ReplaceTermLong(benchmark::State& state) {
    Server server(1);
    if (!server.Quiet(state)) return;
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "hit $kn! ";
    const std::string name(2048, 'n');
    for (auto _ : state) {
        std::string filled = text;
        server.Plugin()->ReplaceTerm(filled, "$kn", name.c_str());
        benchmark::DoNotOptimize(filled.data());
    }
}

// A name that feeds the term back without end, until filling stops at its bound.
void BM_ReplaceTermFeedback(benchmark::State& state) {
    Server server(1);
    if (!server.Quiet(state)) return;
    std::string text = std::string(16, '$') + "$kn";
    for (int i = 0; i < 16; ++i) text += "kn";
    for (auto _ : state) {
        std::string filled = text;
        server.Plugin()->ReplaceTerm(filled, "$kn", "kn$$$");
        benchmark::DoNotOptimize(filled.data());
    }
}

}  // namespace

BENCHMARK(BM_RoundStart)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK(BM_RoundStartFloor)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK(BM_Death)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK(BM_DeathFloor)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK(BM_Headshot)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK(BM_HeadshotFloor)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK(BM_ReplaceTermLong);
BENCHMARK(BM_ReplaceTermFeedback);

BENCHMARK_MAIN();
