// The binary interface as the compiler laid it out, against the engine's facts: the slot of
// every virtual the plug-in calls or implements (from member pointers, so from the compiled
// tables) and the offsets of every field the engine reads (from the bytes of real objects).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/eiface.h"
#include "engine/icvar.h"
#include "engine/igameevents.h"
#include "engine/iplayerinfo.h"
#include "engine/iserverplugin.h"
#include "engine/sdk/KeyValues.h"
#include "engine/sdk/convar.h"
#include "engine/sdk/edict.h"
#include "engine/vstdlib/IKeyValuesSystem.h"
#include "host/standin/slots.h"
#include "plugin/quellor_plugin.h"

namespace {

using standin::SlotOf;

#if defined(_WIN32)
// Compares the compiled interface with the engine's in two ways. The slot test turns member
// pointers into virtual table indices and checks them against the column for the platform's table
// layout, chosen by this constant. The record tests read and write real objects at fixed byte
// offsets, going around the class members, and are skipped unless pointers are 4 bytes. Some build
// a record by hand and read it through the class; others do the reverse, so both directions of the
// exchange are covered.
const bool kMicrosoftLayout = true;
#else
const bool kMicrosoftLayout = false;
#endif

// The protected virtuals of ConVar, reached through a class that may name them.
struct ConVarSlots : ConVar {
    using CreateBase = void (ConCommandBase::*)(const char*, const char*, int);
    using CreateVariable = void (ConVar::*)(const char*, const char*, int, const char*, bool, float,
                                            bool, float, FnChangeCallback);
    // Create is overloaded, and the cast picks the three-argument form of ConCommandBase. Naming
    // it through ConVarSlots is what makes the protected member accessible.
    static int OfCreateBase() { return SlotOf(static_cast<CreateBase>(&ConVarSlots::Create)); }
    static int OfInit() { return SlotOf(&ConVarSlots::Init); }
    static int OfInternalSetValue() { return SlotOf(&ConVarSlots::InternalSetValue); }
    static int OfInternalSetFloatValue() { return SlotOf(&ConVarSlots::InternalSetFloatValue); }
    static int OfInternalSetIntValue() { return SlotOf(&ConVarSlots::InternalSetIntValue); }
    static int OfClampValue() { return SlotOf(&ConVarSlots::ClampValue); }
    static int OfChangeStringValue() { return SlotOf(&ConVarSlots::ChangeStringValue); }
    // The nine-argument overload takes a slot of its own, after the other virtuals, and does not
    // replace the base's Create.
    static int OfCreateVariable() {
        return SlotOf(static_cast<CreateVariable>(&ConVarSlots::Create));
    }
};

// One expected virtual: its index in this build beside the index in each of the engine's tables.
// Only the column for the current platform is compared.
struct SlotFact {
    const char* method;
    int compiled;
    int gcc;   // the engine's Linux table
    int msvc;  // the engine's Windows table
};

using AddForAll = bool (IGameEventManager::*)(IGameEventListener*, bool);
using AddForOne = bool (IGameEventManager::*)(IGameEventListener*, const char*, bool);
using FindMutable = ConVar* (ICvarV02::*)(const char*);
using FindConst = const ConVar* (ICvarV02::*)(const char*) const;
using FindCurrentMutable = ConVar* (ICvar::*)(const char*);
using FindCurrentConst = const ConVar* (ICvar::*)(const char*) const;
using SetText = void (ConVar::*)(const char*);
using SetFloat = void (ConVar::*)(float);
using SetInt = void (ConVar::*)(int);

// A wrong slot would still compile and link, but the call would land in another function, so the
// indices are checked here as plain numbers.
TEST(EngineLayoutTest, EverySlotThePlugInCallsOrImplementsIsTheEngines) {
    // The columns differ for two reasons. A virtual destructor takes two slots in the gcc table
    // and one in the Microsoft table, which moves later methods down by one. Overloads declared
    // together also stand in reverse order in the Microsoft table: the text, float and int forms
    // of SetValue are 10, 11, 12 for gcc and 11, 10, 9 for Microsoft. Casts to the aliases above
    // select the overload meant.
    const SlotFact facts[] = {
        // The plug-in's own object: callbacks on its first table, the listener on its second.
        {"Load", SlotOf(&CQuellorPlugin::Load), 0, 0},
        {"Unload", SlotOf(&CQuellorPlugin::Unload), 1, 1},
        {"Pause", SlotOf(&CQuellorPlugin::Pause), 2, 2},
        {"UnPause", SlotOf(&CQuellorPlugin::UnPause), 3, 3},
        {"GetPluginDescription", SlotOf(&CQuellorPlugin::GetPluginDescription), 4, 4},
        {"LevelInit", SlotOf(&CQuellorPlugin::LevelInit), 5, 5},
        {"ServerActivate", SlotOf(&CQuellorPlugin::ServerActivate), 6, 6},
        {"GameFrame", SlotOf(&CQuellorPlugin::GameFrame), 7, 7},
        {"LevelShutdown", SlotOf(&CQuellorPlugin::LevelShutdown), 8, 8},
        {"ClientActive", SlotOf(&CQuellorPlugin::ClientActive), 9, 9},
        {"ClientDisconnect", SlotOf(&CQuellorPlugin::ClientDisconnect), 10, 10},
        {"ClientPutInServer", SlotOf(&CQuellorPlugin::ClientPutInServer), 11, 11},
        {"SetCommandClient", SlotOf(&CQuellorPlugin::SetCommandClient), 12, 12},
        {"ClientSettingsChanged", SlotOf(&CQuellorPlugin::ClientSettingsChanged), 13, 13},
        {"ClientConnect", SlotOf(&CQuellorPlugin::ClientConnect), 14, 14},
        {"ClientCommand", SlotOf(&CQuellorPlugin::ClientCommand), 15, 15},
        {"NetworkIDValidated", SlotOf(&CQuellorPlugin::NetworkIDValidated), 16, 16},
        {"IGameEventListener deleting destructor",
         SlotOf(&IGameEventListener::DeletingDestructorSlot), 1, 0},
        {"FireGameEvent", SlotOf(&IGameEventListener::FireGameEvent), 2, 1},

        // What the plug-in calls on the engine.
        {"IPlayerInfoManager::GetPlayerInfo", SlotOf(&IPlayerInfoManager::GetPlayerInfo), 0, 0},
        {"IPlayerInfo::GetName", SlotOf(&IPlayerInfo::GetName), 0, 0},
        {"IPlayerInfo::GetUserID", SlotOf(&IPlayerInfo::GetUserID), 1, 1},
        {"IPlayerInfo::IsConnected", SlotOf(&IPlayerInfo::IsConnected), 7, 7},
        {"IPlayerInfo, last of version 1", SlotOf(&IPlayerInfo::GetArmorValue), 8, 8},
        {"IVEngineServer::ClientCommand", SlotOf(&IVEngineServer::ClientCommand), 38, 38},
        {"IVEngineServer, last of version 21", SlotOf(&IVEngineServer::IsInCommentaryMode), 91, 91},
        {"IGameEventManager deleting destructor",
         SlotOf(&IGameEventManager::DeletingDestructorSlot), 1, 0},
        {"IGameEventManager::AddListener(listener, event, server_side)",
         SlotOf(static_cast<AddForOne>(&IGameEventManager::AddListener)), 5, 5},
        {"IGameEventManager::AddListener(listener, server_side)",
         SlotOf(static_cast<AddForAll>(&IGameEventManager::AddListener)), 6, 4},
        {"IGameEventManager::RemoveListener", SlotOf(&IGameEventManager::RemoveListener), 7, 6},
        {"IGameEventManager, last", SlotOf(&IGameEventManager::UnserializeKeyValue), 12, 11},
        {"IServerPluginHelpers::CreateMessage", SlotOf(&IServerPluginHelpers::CreateMessage), 0, 0},
        {"IServerPluginHelpers, last", SlotOf(&IServerPluginHelpers::StartQueryCvarValue), 2, 2},
        {"ICvarV02::RegisterConCommandBase", SlotOf(&ICvarV02::RegisterConCommandBase), 0, 0},
        {"ICvarV02::FindVar", SlotOf(static_cast<FindMutable>(&ICvarV02::FindVar)), 2, 3},
        {"ICvarV02::FindVar const", SlotOf(static_cast<FindConst>(&ICvarV02::FindVar)), 3, 2},
        {"ICvarV02, last", SlotOf(&ICvarV02::GetCommands), 4, 4},
        {"ICvar::RegisterConCommandBase", SlotOf(&ICvar::RegisterConCommandBase), 5, 5},
        {"ICvar::FindVar", SlotOf(static_cast<FindCurrentMutable>(&ICvar::FindVar)), 7, 8},
        {"ICvar::FindVar const", SlotOf(static_cast<FindCurrentConst>(&ICvar::FindVar)), 8, 7},
        {"ICvar::CallGlobalChangeCallback", SlotOf(&ICvar::CallGlobalChangeCallback), 12, 12},
        {"IKeyValuesSystem::AllocKeyValuesMemory", SlotOf(&IKeyValuesSystem::AllocKeyValuesMemory),
         1, 1},
        {"IKeyValuesSystem::FreeKeyValuesMemory", SlotOf(&IKeyValuesSystem::FreeKeyValuesMemory), 2,
         2},
        {"IKeyValuesSystem::GetSymbolForString", SlotOf(&IKeyValuesSystem::GetSymbolForString), 3,
         3},
        {"IKeyValuesSystem::GetStringForSymbol", SlotOf(&IKeyValuesSystem::GetStringForSymbol), 4,
         4},
        {"IKeyValuesSystem, last", SlotOf(&IKeyValuesSystem::RemoveKeyValuesFromMemoryLeakList), 6,
         6},

        // The plug-in's console variables, which the engine's console calls.
        {"ConVar deleting destructor", SlotOf(&ConVar::DeletingDestructorSlot), 1, 0},
        {"ConVar::IsCommand", SlotOf(&ConVar::IsCommand), 2, 1},
        {"ConVar::IsBitSet", SlotOf(&ConVar::IsBitSet), 3, 2},
        {"ConVar::AddFlags", SlotOf(&ConVar::AddFlags), 4, 3},
        {"ConVar::GetName", SlotOf(&ConVar::GetName), 5, 4},
        {"ConVar::GetHelpText", SlotOf(&ConVar::GetHelpText), 6, 5},
        {"ConVar::IsRegistered", SlotOf(&ConVar::IsRegistered), 7, 6},
        {"ConCommandBase::Create", ConVarSlots::OfCreateBase(), 8, 7},
        {"ConCommandBase::Init", ConVarSlots::OfInit(), 9, 8},
        {"ConVar::SetValue(text)", SlotOf(static_cast<SetText>(&ConVar::SetValue)), 10, 11},
        {"ConVar::SetValue(float)", SlotOf(static_cast<SetFloat>(&ConVar::SetValue)), 11, 10},
        {"ConVar::SetValue(int)", SlotOf(static_cast<SetInt>(&ConVar::SetValue)), 12, 9},
        {"ConVar::InternalSetValue", ConVarSlots::OfInternalSetValue(), 13, 12},
        {"ConVar::InternalSetFloatValue", ConVarSlots::OfInternalSetFloatValue(), 14, 13},
        {"ConVar::InternalSetIntValue", ConVarSlots::OfInternalSetIntValue(), 15, 14},
        {"ConVar::ClampValue", ConVarSlots::OfClampValue(), 16, 15},
        {"ConVar::ChangeStringValue", ConVarSlots::OfChangeStringValue(), 17, 16},
        {"ConVar::Create", ConVarSlots::OfCreateVariable(), 18, 17},
    };
    // The expectation does not stop the loop, so one run lists each slot that differs, by method
    // name.
    for (const SlotFact& fact : facts) {
        EXPECT_EQ(fact.compiled, kMicrosoftLayout ? fact.msvc : fact.gcc) << fact.method;
    }
}

// A field of an object, read at its byte offset as the engine's compiled code reads it.
template <typename T>
T At(const void* object, size_t offset) {
    // Copying bytes avoids reading through a pointer of the wrong type or alignment. T must be
    // trivially copyable, and offset + sizeof(T) must stay within the object.
    T value;
    std::memcpy(&value, static_cast<const char*>(object) + offset, sizeof(T));
    return value;
}

// The writing counterpart of At. It changes the bytes directly, so no setter or change notice
// runs.
template <typename T>
void Put(void* object, size_t offset, T value) {
    std::memcpy(static_cast<char*>(object) + offset, &value, sizeof(T));
}

// Guards the tests whose offsets assume 4-byte pointers.
class RecordLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The facts give the engine's 32-bit layouts; a 64-bit build has its own.
        if (sizeof(void*) != 4) GTEST_SKIP() << "the engine's records are 32-bit";
    }
};

TEST_F(RecordLayoutTest, RecordSizesAreTheEngines) {
    // A size check catches padding or an added member that checks of single offsets could miss.
    EXPECT_EQ(sizeof(KeyValues), 40u);
    EXPECT_EQ(sizeof(ConVar), 68u);
    EXPECT_EQ(sizeof(edict_t), 20u);
    EXPECT_EQ(sizeof(Color), 4u);
    EXPECT_EQ(sizeof(PLUGIN_RESULT), 4u);
    EXPECT_EQ(sizeof(DIALOG_TYPE), 4u);
}

TEST_F(RecordLayoutTest, AVariableHasItsFieldsWhereTheEngineReadsThem) {
    // Constructing a variable links it in at the head of this static list. The old head is kept
    // both to check the link and to put the list back at the end.
    ConCommandBase* const previous_head = ConCommandBase::s_pConCommandBases;
    // Named arrays give known addresses, so the checks below can compare pointers and show that
    // name, help and default are held by address, not copied.
    static const char kName[] = "ql_layout";
    static const char kDefault[] = "12.5";
    static const char kHelp[] = "[QL] layout";
    ConVar variable(kName, kDefault, FCVAR_PLUGIN, kHelp);

    EXPECT_EQ(At<ConCommandBase*>(&variable, 4), previous_head);  // m_pNext
    EXPECT_FALSE(At<bool>(&variable, 8));                         // m_bRegistered
    EXPECT_EQ(At<const char*>(&variable, 12), kName);
    EXPECT_EQ(At<const char*>(&variable, 16), kHelp);
    EXPECT_EQ(At<int>(&variable, 20), FCVAR_PLUGIN);
    // A variable that stands for itself is its own parent.
    EXPECT_EQ(At<ConVar*>(&variable, 24), &variable);  // m_pParent
    EXPECT_EQ(At<const char*>(&variable, 28), kDefault);
    // Compared as text, not by address, unlike the default at offset 28: this is the current
    // value.
    EXPECT_STREQ(At<const char*>(&variable, 32), "12.5");
    EXPECT_EQ(At<int>(&variable, 36), 5);  // bytes of the text, the zero included
    // One text gives three forms: "12.5" is 4 characters plus the zero, 12.5 as a float, and 12 as
    // an integer with the fraction cut.
    EXPECT_EQ(At<float>(&variable, 40), 12.5f);
    EXPECT_EQ(At<int>(&variable, 44), 12);
    // The limits are switched by these flags, and both are off for a variable built without a
    // range.
    EXPECT_FALSE(At<bool>(&variable, 48));  // no minimum
    EXPECT_FALSE(At<bool>(&variable, 56));  // no maximum
    EXPECT_EQ(At<void*>(&variable, 64), nullptr);

    // Setting the text must refresh the stored integer too, as the engine reads the field and does
    // not parse the text.
    variable.SetValue("300");
    EXPECT_STREQ(At<const char*>(&variable, 32), "300");
    EXPECT_EQ(At<int>(&variable, 44), 300);

    // The engine may point a copy at the variable registered first; the copy then reads and
    // sets that one.
    ConVar first("ql_layout", "7", FCVAR_PLUGIN, kHelp);
    // Overwrites the parent field at offset 24, as the engine would.
    Put<ConVar*>(&variable, 24, &first);
    EXPECT_EQ(variable.GetInt(), 7);
    variable.SetValue("8");
    // The set went through the parent: first now holds 8, while the copy's own text field still
    // says 300.
    EXPECT_EQ(At<int>(&first, 44), 8);
    EXPECT_STREQ(At<const char*>(&variable, 32), "300");
    // Locals are destroyed in reverse order, so first goes before variable. Restoring the parent
    // keeps variable from pointing at a destroyed object while its own destructor runs.
    Put<ConVar*>(&variable, 24, &variable);
    // Takes both locals out of the list before they leave scope, so later walks from the head do
    // not reach them.
    ConCommandBase::s_pConCommandBases = previous_head;
}

TEST_F(RecordLayoutTest, ARecordTheEngineBuiltReadsAsItsKeys) {
    // A player_death record made as the engine's own code makes one: 40-byte nodes from
    // KeyValuesSystem(), names as symbols, numbers as integers.
    IKeyValuesSystem* system = KeyValuesSystem();
    // Builds one node by offset: the name symbol at 0, the integer value at 12 and the type byte
    // at 16.
    auto node = [system](const char* name, int type, int value) {
        void* memory = system->AllocKeyValuesMemory(40);
        // Zeroing comes first because the node's memory is not assumed to be clear. It leaves the
        // links at 24 and 28 null, which ends the chains, unless they are set afterwards.
        std::memset(memory, 0, 40);
        Put<int>(memory, 0, system->GetSymbolForString(name));
        Put<int>(memory, 12, value);
        Put<char>(memory, 16, static_cast<char>(type));
        return memory;
    };
    void* event = node("player_death", KeyValues::TYPE_NONE, 0);
    void* userid = node("userid", KeyValues::TYPE_INT, 12);
    void* attacker = node("attacker", KeyValues::TYPE_INT, 11);
    // The record points only to its first key and the keys chain through their peers: player_death
    // to userid, then userid to attacker.
    Put<void*>(event, 28, userid);     // m_pSub
    Put<void*>(userid, 24, attacker);  // m_pPeer

    KeyValues* record = static_cast<KeyValues*>(event);
    EXPECT_STREQ(record->GetName(), "player_death");
    // Must stop the test on failure, as the next lines read through this pointer.
    ASSERT_EQ(record->GetFirstValue(), userid);
    EXPECT_EQ(record->GetFirstValue()->GetInt(), 12);
    EXPECT_EQ(record->GetFirstValue()->GetNextKey(), attacker);
    // Finds the key by name past the first one, so it relies on the symbol written at offset 0 and
    // on the peer link.
    EXPECT_EQ(record->GetInt("attacker"), 11);
    record->deleteThis();
}

// The reverse of the test before: the class builds the record and raw offsets read it, following
// the same links.
TEST_F(RecordLayoutTest, AHudRecordHasItsKeysWhereTheEngineReadsThem) {
    KeyValues* menu = new KeyValues("menu");
    // The keys are expected to be chained in the order they are set here: title, color, level.
    menu->SetString("title", "[QL] hello");
    menu->SetColor("color", Color(255, 1, 2, 100));
    menu->SetInt("level", 2);
    IKeyValuesSystem* system = KeyValuesSystem();
    // Turns the symbol at offset 0 back into text, so that nodes can be checked by name without
    // the class.
    const auto name_of = [system](const void* node) {
        return std::string(system->GetStringForSymbol(At<int>(node, 0)));
    };

    EXPECT_EQ(name_of(menu), "menu");
    // Offset 28 leads from the record to its first key; from there on offset 24 leads from key to
    // key. Each pointer is asserted non-null before it is read through.
    const void* title = At<void*>(menu, 28);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(name_of(title), "title");
    EXPECT_EQ(At<char>(title, 16), KeyValues::TYPE_STRING);
    // Text is reached through a pointer at offset 4, while integers and colours lie in the node
    // itself from offset 12.
    EXPECT_STREQ(At<const char*>(title, 4), "[QL] hello");
    // The bytes from 17 to 21, after the type, must be zero, so memory left uninitialised by the
    // constructor would show here.
    for (size_t reserved = 17; reserved < 22; ++reserved) EXPECT_EQ(At<char>(title, reserved), 0);

    const void* color = At<void*>(title, 24);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(name_of(color), "color");
    EXPECT_EQ(At<char>(color, 16), KeyValues::TYPE_COLOR);
    // The four colour bytes fill offsets 12 to 15 in the order given to Color: 255, 1, 2, 100.
    // Reading them as unsigned char matters, as 255 in a signed char would come out as -1.
    EXPECT_EQ(At<unsigned char>(color, 12), 255);
    EXPECT_EQ(At<unsigned char>(color, 13), 1);
    EXPECT_EQ(At<unsigned char>(color, 14), 2);
    EXPECT_EQ(At<unsigned char>(color, 15), 100);

    const void* level = At<void*>(color, 24);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(name_of(level), "level");
    EXPECT_EQ(At<char>(level, 16), KeyValues::TYPE_INT);
    // The same four bytes that held the colour in the node before hold the whole integer here; the
    // type byte at 16 tells which reading applies.
    EXPECT_EQ(At<int>(level, 12), 2);
    // A null peer ends the chain, so the record holds these three keys and no more.
    EXPECT_EQ(At<void*>(level, 24), nullptr);
    // One call on the record ends the test; the keys are not released separately.
    menu->deleteThis();
}

}  // namespace
