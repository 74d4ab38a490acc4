// The stand-in engine's rules for the plug-in's calls: which edicts it may name (a real
// engine's rule), and, under the strict house rules, which interfaces it holds and at which
// moment each call belongs. A broken rule is an engine fault; the call itself still gets the
// answer it would have had, so the run goes on.
#include <algorithm>
#include <cstdint>

#include "host/standin/standin_engine.h"

namespace standin {

namespace {

// Where entity lies in list: its index, or -1 when it is no entry of it.
long IndexIn(const std::vector<edict_t>& list, const edict_t* entity) {
    const auto begin = reinterpret_cast<std::uintptr_t>(list.data());
    const auto address = reinterpret_cast<std::uintptr_t>(entity);
    if (address < begin || address >= begin + list.size() * sizeof(edict_t)) return -1;
    if ((address - begin) % sizeof(edict_t) != 0) return -1;
    return static_cast<long>((address - begin) / sizeof(edict_t));
}

}  // namespace

const char* StandInEngine::NameOf(Moment moment) {
    switch (moment) {
        case Moment::kBetweenCallbacks:
            return "between callbacks";
        case Moment::kLoad:
            return "during Load";
        case Moment::kUnload:
            return "during Unload";
        case Moment::kPause:
            return "during Pause or UnPause";
        case Moment::kLevelInit:
            return "during LevelInit";
        case Moment::kServerActivate:
            return "during ServerActivate";
        case Moment::kLevelShutdown:
            return "during LevelShutdown";
        case Moment::kGameEvent:
            return "during FireGameEvent";
        case Moment::kGameFrame:
            return "during GameFrame";
        case Moment::kClient:
            return "during a client's callback";
        case Moment::kConsoleCommand:
            return "during a console command";
    }
    return "at an unknown moment";
}

bool StandInEngine::MayRequest(const char* version) {
    // Without a plug-in driven by this engine, whoever asks is the program itself.
    if (!m_Strict || !m_pPlugin || m_Moment == Moment::kLoad) return true;
    Fault(std::string("interface ") + version + " asked for " + NameOf(m_Moment) +
          ": a plug-in obtains its interfaces in Load");
    return false;
}

bool StandInEngine::MayCall(Held interface, const char* call,
                            std::initializer_list<Moment> moments) {
    if (!m_Strict) return true;
    if (!(HeldNow() & interface)) {
        Fault(std::string(call) +
              " called before the plug-in obtained the interface, or after its Unload");
        return false;
    }
    if (!m_pPlugin) return true;
    for (Moment moment : moments) {
        if (moment == m_Moment) return true;
    }
    Fault(std::string(call) + " called " + NameOf(m_Moment) +
          ": the plug-in has no business there");
    return false;
}

int StandInEngine::ClientSlotFor(const edict_t* entity, const char* call) {
    const std::vector<edict_t>* current = CurrentList();
    const long index = entity && current ? IndexIn(*current, entity) : -1;
    if (index >= 1 && index <= m_MaxClients) return static_cast<int>(index);
    if (!call) return -1;
    // Texts are made only for a fault: the calls that keep the rules allocate nothing.
    std::string what;
    if (!entity) {
        what = "a null edict";
    } else if (index == 0) {
        what = "entry 0 of the edict list, which is no client slot";
    } else if (index > 0) {
        what = "entry " + std::to_string(index) + " of the edict list, beyond its " +
               std::to_string(m_MaxClients) + " client slots";
    } else if (std::any_of(m_EdictLists.begin(), m_EdictLists.end(),
                           [entity](const auto& list) { return IndexIn(*list, entity) >= 0; })) {
        what = "an entry of an ended level's edict list";
    } else {
        what = "an address that is no entry of the current edict list";
    }
    Fault(std::string(call) + " for " + what);
    return -1;
}

}  // namespace standin
