// What the plug-in allocates: nothing for a sound broadcast or a death without
// announcement, and for a HUD message no more than its record.
//
// Allocations are counted by replacing the program's global operator new and, on Linux
// without AddressSanitizer, malloc itself. The program exports them, so the plug-in module
// that it opens uses them too. The plug-in is driven by a lean engine that allocates
// nothing itself, so every allocation counted is the plug-in's.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/eiface.h"
#include "engine/igameevents.h"
#include "engine/iplayerinfo.h"
#include "engine/iserverplugin.h"
#include "host/engine/shared_library.h"
#include "host/engine/standin_engine.h"
#include "plugin/quellor_plugin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QL_ADDRESS_SANITIZER 1
#endif

#if defined(__GLIBC__) && !defined(QL_ADDRESS_SANITIZER)
#define QL_COUNT_MALLOC 1
#endif

#if defined(_WIN32)
#define QL_EXPORTED
#else
#define QL_EXPORTED __attribute__((visibility("default")))
#endif

namespace {

bool g_counting = false;
size_t g_allocations = 0;
size_t g_releases = 0;

void NoteAllocation() {
    if (g_counting) ++g_allocations;
}

void NoteRelease(void* block) {
    if (g_counting && block) ++g_releases;
}

}  // namespace

#if defined(QL_COUNT_MALLOC)
extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* block, size_t size) noexcept;
void __libc_free(void* block) noexcept;

QL_EXPORTED void* malloc(size_t size) noexcept {
    NoteAllocation();
    return __libc_malloc(size);
}

QL_EXPORTED void* calloc(size_t count, size_t size) noexcept {
    NoteAllocation();
    return __libc_calloc(count, size);
}

QL_EXPORTED void* realloc(void* block, size_t size) noexcept {
    NoteAllocation();
    return __libc_realloc(block, size);
}

QL_EXPORTED void free(void* block) noexcept {
    NoteRelease(block);
    __libc_free(block);
}
}
#endif

// operator new goes to malloc; it counts itself only where malloc is not counted.
QL_EXPORTED void* operator new(size_t size) {
#if !defined(QL_COUNT_MALLOC)
    NoteAllocation();
#endif
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

QL_EXPORTED void* operator new[](size_t size) { return operator new(size); }

QL_EXPORTED void operator delete(void* block) noexcept {
#if !defined(QL_COUNT_MALLOC)
    NoteRelease(block);
#endif
    std::free(block);
}

QL_EXPORTED void operator delete[](void* block) noexcept { operator delete(block); }
QL_EXPORTED void operator delete(void* block, size_t) noexcept { operator delete(block); }
QL_EXPORTED void operator delete[](void* block, size_t) noexcept { operator delete(block); }

namespace {

struct Counted {
    size_t allocations;
    size_t releases;
};

template <typename Action>
Counted CountDuring(Action&& action) {
    g_allocations = g_releases = 0;
    g_counting = true;
    action();
    g_counting = false;
    return Counted{g_allocations, g_releases};
}

class LeanPlayer : public IPlayerInfo {
public:
    const char* GetName() override { return name; }
    int GetUserID() override { return userid; }
    bool IsConnected() override { return connected; }

    const char* name = "";
    int userid = 0;
    bool connected = false;
    bool present = false;
};

// An engine that does what a real one must with what the plug-in hands it (format each
// command, read each record) into fixed storage, and allocates nothing.
class LeanEngine : public IVEngineServer,
                   public IGameEventManager,
                   public IPlayerInfoManager,
                   public IServerPluginHelpers {
public:
    static const int kSlots = 8;

    void ClientCommand(edict_t* /*client*/, const char* format, ...) override {
        va_list args;
        va_start(args, format);
        std::vsnprintf(m_Command, sizeof(m_Command), format, args);
        va_end(args);
        ++commands;
    }
    bool AddListener(IGameEventListener* listener, bool /*server_side*/) override {
        this->listener = listener;
        return true;
    }
    void RemoveListener(IGameEventListener* listener) override {
        if (this->listener == listener) this->listener = nullptr;
    }
    IPlayerInfo* GetPlayerInfo(edict_t* entity) override {
        const long slot = entity - edicts;
        if (slot < 1 || slot > kSlots || !players[slot].present) return nullptr;
        return &players[slot];
    }
    void CreateMessage(edict_t* /*client*/, DIALOG_TYPE /*kind*/, KeyValues* data,
                       IServerPluginCallbacks* /*plugin*/) override {
        for (KeyValues* key = data->GetFirstSubKey(); key; key = key->GetNextKey()) {
            m_Read += std::strlen(key->GetName()) + std::strlen(key->GetString());
        }
        ++messages;
    }

    void Connect(int slot, int userid, const char* name) {
        players[slot].present = players[slot].connected = true;
        players[slot].userid = userid;
        players[slot].name = name;
    }

    edict_t edicts[kSlots + 1] = {};
    LeanPlayer players[kSlots + 1];
    IGameEventListener* listener = nullptr;
    int commands = 0;
    int messages = 0;

private:
    char m_Command[512] = {};
    size_t m_Read = 0;
};

LeanEngine* g_engine = nullptr;
int g_inert = 0;  // the address handed out for interfaces the plug-in never calls

void* EngineFactory(const char* version, int* /*return_code*/) {
    const std::string asked = version;
    if (asked == INTERFACEVERSION_VENGINESERVER) return static_cast<IVEngineServer*>(g_engine);
    if (asked == INTERFACEVERSION_GAMEEVENTSMANAGER) {
        return static_cast<IGameEventManager*>(g_engine);
    }
    if (asked == INTERFACEVERSION_ISERVERPLUGINHELPERS) {
        return static_cast<IServerPluginHelpers*>(g_engine);
    }
    if (asked == FILESYSTEM_INTERFACE_VERSION || asked == INTERFACEVERSION_ENGINETRACE_SERVER ||
        asked == VENGINE_SERVER_RANDOM_INTERFACE_VERSION) {
        return &g_inert;
    }
    return nullptr;  // no console: the variables keep their defaults
}

void* GameServerFactory(const char* version, int* /*return_code*/) {
    return std::string(version) == INTERFACEVERSION_PLAYERINFOMANAGER
               ? static_cast<IPlayerInfoManager*>(g_engine)
               : nullptr;
}

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(_WIN32)
        GTEST_SKIP() << "a Windows DLL allocates through its own runtime";
#endif
        g_engine = &engine_;
        ASSERT_TRUE(library_.Open(standin::BuiltPluginPath())) << library_.Error();
        auto create = reinterpret_cast<CreateInterfaceFn>(library_.Symbol("CreateInterface"));
        ASSERT_NE(create, nullptr);
        plugin_ = static_cast<CQuellorPlugin*>(
            static_cast<IServerPluginCallbacks*>(create("ISERVERPLUGINCALLBACKS001", nullptr)));
        ASSERT_TRUE(plugin_->Load(&EngineFactory, &GameServerFactory));
        plugin_->LevelInit("de_test");
        plugin_->ServerActivate(engine_.edicts, LeanEngine::kSlots + 1, LeanEngine::kSlots);
        ASSERT_NE(engine_.listener, nullptr);
    }

    void TearDown() override {
        if (plugin_) plugin_->Unload();
        library_.Close();
        g_engine = nullptr;
    }

    LeanEngine engine_;
    standin::SharedLibrary library_;
    CQuellorPlugin* plugin_ = nullptr;
};

TEST_F(AllocationTest, ASoundBroadcastAllocatesNothing) {
    engine_.Connect(1, 11, "Ann");
    engine_.Connect(2, 12, "Bob");
    engine_.Connect(5, 15, "Eve");
    plugin_->PlayOnAll("misc/headshot.wav");
    const Counted counted = CountDuring([&] { plugin_->PlayOnAll("misc/headshot.wav"); });
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(engine_.commands, 6);
}

TEST_F(AllocationTest, AHudMessageAllocatesOnlyItsRecordAndReleasesIt) {
    const char text[] = "Bob killed Cid with a well placed shot to the head!";
    char title[128];
    std::snprintf(title, sizeof(title), "[QL] %s", text);
    const Counted record = CountDuring([&] {
        KeyValues* built = new KeyValues("menu");
        built->SetString("title", title);
        built->SetString("msg", "");
        built->SetColor("color", Color(255, 0, 0, 100));
        built->SetInt("level", 2);
        built->SetInt("time", 1);
        built->deleteThis();
    });
    ASSERT_GT(record.allocations, 0u);

    for (int clients : {0, 3}) {
        SCOPED_TRACE(clients);
        for (int slot = 1; slot <= clients; ++slot) engine_.Connect(slot, 10 + slot, "player");
        engine_.messages = 0;
        const Counted shown = CountDuring([&] { plugin_->HudMessage(text); });
        EXPECT_EQ(engine_.messages, clients);
        EXPECT_GT(shown.allocations, 0u);  // the record is made even when nobody sees it
        EXPECT_LE(shown.allocations, record.allocations);
        EXPECT_EQ(shown.releases, shown.allocations);
    }
}

TEST_F(AllocationTest, ADeathWithoutAnnouncementAllocatesNothing) {
    engine_.Connect(1, 11, "Ann");
    engine_.Connect(2, 12, "Bob");
    KeyValues* event = standin::MakeEvent(
        "player_death",
        {{"userid", "11"}, {"attacker", "12"}, {"weapon", "knife"}, {"headshot", "0"}});
    const Counted counted = CountDuring([&] { engine_.listener->FireGameEvent(event); });
    event->deleteThis();
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(engine_.commands + engine_.messages, 0);
}

}  // namespace
