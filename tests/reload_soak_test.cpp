// Loading, playing and unloading the plug-in many times in one server process: nothing is
// left behind in the engine and every load starts from the state of a fresh library.
#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/plugin_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define QL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QL_UNDER_ASAN 1
#endif
#endif

const int kCycles = 1000;

// Bytes the heap has handed out and not taken back; 0 where it cannot be read.
long HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return static_cast<long>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// The resident size of this process, in bytes; 0 where it cannot be read.
long ResidentBytes() {
#if !defined(__linux__)
    return 0;
#else
    long pages_total = 0;
    long pages_resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) == 2;
    std::fclose(statm);
    return read ? pages_resident * sysconf(_SC_PAGESIZE) : 0;
#endif
}

class ReloadSoakTest : public PluginTest {
protected:
    // Whether the plug-in's listener was subscribed after the last ListenerCall before
    // the plug-in was unloaded; false when it never subscribed.
    bool SubscribedAtUnload() const {
        bool subscribed = false;
        for (const standin::Happening& happening : m_Recorded.Log()) {
            if (const auto* call = std::get_if<standin::ListenerCall>(&happening)) {
                subscribed = call->subscribe;
            }
            if (std::holds_alternative<standin::PluginUnloaded>(happening)) return subscribed;
        }
        ADD_FAILURE() << "the plug-in was never unloaded";
        return true;
    }

    std::vector<std::string> HudTitlesOfSlot(int slot) const {
        std::vector<std::string> titles;
        for (const standin::HudReceived& hud : m_Recorded.All<standin::HudReceived>()) {
            if (hud.slot != slot) continue;
            const standin::HudKey* title = hud.Key("title");
            titles.push_back(title ? title->text : "(no title)");
        }
        return titles;
    }

    // One cycle: load, a short match, then unload, with the level shut down first on every
    // other cycle. Returns false (after reporting) at the first thing that is wrong.
    bool Cycle(int cycle) {
        if (!Load()) {
            ADD_FAILURE() << "load failed: " << m_Engine->LoadError();
            return false;
        }
        // Every load registers the library's own, freshly constructed variables.
        if (m_Engine->Registered().size() != 42u) {
            ADD_FAILURE() << m_Engine->Registered().size() << " variables registered";
            return false;
        }

        // Bravo's user id lies above the client count and beyond the directly kept ids, so
        // the streak it starts afresh lives in a spare entry of the counters.
        StartLevel(8);
        m_Engine->Connect(1, 2, "alpha");
        m_Engine->Connect(2, 300, "bravo");
        m_Engine->Connect(3, 70000, "charlie");
        // Before any round start nothing is first blood: the one left pending by the last
        // cycle went with its library. Bravo's first kill of this load.
        const size_t before_death = m_Recorded.Log().size();
        m_Engine->FireEvent("player_death", {{"userid", "2"}, {"attacker", "300"}});
        if (m_Recorded.Log().size() != before_death) {
            ADD_FAILURE() << "a death before any round start of cycle " << cycle
                          << " announced something";
            return false;
        }
        m_Engine->FireEvent("Round_Start", {});
        // A first blood, then bravo's third kill: a headshot that is a streak.
        m_Engine->FireEvent("player_death", {{"userid", "70000"}, {"attacker", "300"}});
        m_Engine->FireEvent(
            "player_death",
            {{"userid", "2"}, {"attacker", "300"}, {"weapon", "usp"}, {"headshot", "1"}});
        // Operator changes that a fresh library must not remember; the round start leaves a
        // first blood pending, and bravo's streak stands at 3.
        m_Engine->SetVar("ql_prepare_hudmsg", "Round $rn again");
        m_Engine->SetVar("ql_hudmsg_time", "7");
        m_Engine->FireEvent("Round_Start", {});

        // Round 1 again, the headshot, the streak of 3 counted from 0, then the changes.
        const std::vector<std::string> titles = HudTitlesOfSlot(1);
        if (titles.size() != 4u || titles[0] != "[QL] PREPARE TO FIGHT !!! Round 1" ||
            titles[2] != "[QL] bravo : MULTI-KILL" || titles[3] != "[QL] Round 2 again") {
            ADD_FAILURE() << "round messages of cycle " << cycle << ": "
                          << ::testing::PrintToString(titles);
            return false;
        }
        const auto huds = m_Recorded.All<standin::HudReceived>();
        auto time_of = [](const standin::HudReceived& hud) {
            const standin::HudKey* time = hud.Key("time");
            return time ? time->integer : INT_MIN;
        };
        if (time_of(huds.front()) != 1 || time_of(huds.back()) != 7) {
            ADD_FAILURE() << "HUD times of cycle " << cycle;
            return false;
        }

        if (cycle % 2 == 1) {
            m_Engine->LevelShutdown();
            if (m_Engine->ListenerCount() != 0u) {
                ADD_FAILURE() << "still listening after the level shut down";
                return false;
            }
        }
        m_Engine->UnloadPlugin();
        if (SubscribedAtUnload()) {
            ADD_FAILURE() << "the plug-in left its listener subscribed in cycle " << cycle;
            return false;
        }
        if (!m_Engine->Registered().empty() || m_Engine->FindVar("ql_prepare")) {
            ADD_FAILURE() << "a variable is left registered after cycle " << cycle;
            return false;
        }
        // With the plug-in gone an event reaches nobody.
        m_Recorded.Clear();
        m_Engine->FireEvent("Round_Start", {});
        if (!m_Recorded.Log().empty()) {
            ADD_FAILURE() << "an event reached the unloaded plug-in";
            return false;
        }
        for (int slot = 1; slot <= 3; ++slot) m_Engine->RemoveRecord(slot);
        return true;
    }
};

TEST_F(ReloadSoakTest, AThousandReloadsLeaveNothingBehindAndStartAfresh) {
    const int kWarmUp = 50;
    for (int cycle = 0; cycle < kWarmUp; ++cycle) ASSERT_TRUE(Cycle(cycle));
    const long heap_before = HeapInUse();
    const long resident_before = ResidentBytes();
    for (int cycle = kWarmUp; cycle < kCycles; ++cycle) ASSERT_TRUE(Cycle(cycle));
    const long heap_after = HeapInUse();
    const long resident_after = ResidentBytes();

#if !defined(QL_UNDER_ASAN)
    // Loosely, so that the engine's own growing buffers never fail it (some 7 KiB here):
    // a leak of 32 bytes a cycle shows in the heap, one of some kilobytes in the resident
    // size. The sanitizer build keeps freed memory in quarantine, and its leak check covers
    // that run instead.
    EXPECT_LT(heap_after - heap_before, 16L << 10)
        << "heap in use " << heap_before << " -> " << heap_after << " bytes";
    EXPECT_LT(resident_after - resident_before, 8L << 20)
        << "resident " << resident_before << " -> " << resident_after << " bytes";
#else
    (void)heap_before;
    (void)heap_after;
    (void)resident_before;
    (void)resident_after;
#endif
}

}  // namespace
