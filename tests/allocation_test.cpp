// What the plug-in allocates: nothing for a sound broadcast or a death without
// announcement, and for a HUD message no more than its record.
//
// Allocations are counted by replacing the program's global operator new and, on Linux
// without AddressSanitizer, malloc itself. The program exports them, so the plug-in module
// that it opens uses them too. The stand-in engine drives the plug-in with no observer.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "host/standin/standin_engine.h"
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

QL_EXPORTED void* operator new(size_t size, const std::nothrow_t&) noexcept {
#if !defined(QL_COUNT_MALLOC)
    NoteAllocation();
#endif
    return std::malloc(size ? size : 1);
}

QL_EXPORTED void* operator new[](size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}

namespace {

void Release(void* block) {
#if !defined(QL_COUNT_MALLOC)
    NoteRelease(block);
#endif
    std::free(block);
}

}  // namespace

QL_EXPORTED void operator delete(void* block) noexcept { Release(block); }
QL_EXPORTED void operator delete[](void* block) noexcept { Release(block); }
QL_EXPORTED void operator delete(void* block, size_t) noexcept { Release(block); }
QL_EXPORTED void operator delete[](void* block, size_t) noexcept { Release(block); }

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

// The stand-in engine without an observer: it still formats each command and reads each
// record, as a real one must, but into storage it already has, so after a first round every
// allocation counted is the plug-in's.
class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(_WIN32)
        GTEST_SKIP() << "a Windows DLL allocates through its own runtime";
#endif
        m_Engine = std::make_unique<standin::StandInEngine>();
        m_Engine->Withhold(VENGINE_CVAR_INTERFACE_VERSION);  // the variables keep their defaults
        ASSERT_TRUE(m_Engine->LoadPlugin(standin::BuiltPluginPath())) << m_Engine->LoadError();
        m_Engine->ChangeLevel("de_test", kSlots);
        m_Plugin = static_cast<CQuellorPlugin*>(m_Engine->Plugin());
    }

    void TearDown() override { m_Engine.reset(); }

    static const int kSlots = 8;
    std::unique_ptr<standin::StandInEngine> m_Engine;
    CQuellorPlugin* m_Plugin = nullptr;
};

TEST_F(AllocationTest, ASoundBroadcastAllocatesNothing) {
    m_Engine->Connect(1, 11, "Ann");
    m_Engine->Connect(2, 12, "Bob");
    m_Engine->Connect(5, 15, "Eve");
    m_Plugin->PlayOnAll("misc/headshot.wav");
    const size_t before = m_Engine->CommandsSent();
    const Counted counted = CountDuring([&] { m_Plugin->PlayOnAll("misc/headshot.wav"); });
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(m_Engine->CommandsSent() - before, 3u);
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
        for (int slot = 1; slot <= clients; ++slot) m_Engine->Connect(slot, 10 + slot, "player");
        const size_t before = m_Engine->MessagesSent();
        const Counted shown = CountDuring([&] { m_Plugin->HudMessage(text); });
        EXPECT_EQ(m_Engine->MessagesSent() - before, static_cast<size_t>(clients));
        EXPECT_GT(shown.allocations, 0u);  // the record is made even when nobody sees it
        EXPECT_LE(shown.allocations, record.allocations);
        EXPECT_EQ(shown.releases, shown.allocations);
    }
}

TEST_F(AllocationTest, ADeathWithoutAnnouncementAllocatesNothing) {
    m_Engine->Connect(1, 11, "Ann");
    m_Engine->Connect(2, 12, "Bob");
    KeyValues* event = standin::MakeEvent(
        "player_death",
        {{"userid", "11"}, {"attacker", "12"}, {"weapon", "knife"}, {"headshot", "0"}});
    m_Engine->FireEvent(event);  // the engine's own storage for firing is made once
    const Counted counted = CountDuring([&] { m_Engine->FireEvent(event); });
    event->deleteThis();
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(m_Engine->CommandsSent() + m_Engine->MessagesSent(), 0u);
}

}  // namespace
