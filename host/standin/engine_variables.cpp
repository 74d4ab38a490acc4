// The engine's own console variables.
#include "host/standin/engine_variables.h"

#include <iterator>

#include "util/ascii_case.h"

namespace standin {

namespace {

// Makes the engine's console variables from a fixed table and links them into a chain that First()
// hands out as the tail of the console's list. The constructor walks the table backwards, so the
// vector and the chain both end up in the table's order. ConCommandBase's static list head and
// accessor are borrowed for the construction and put back afterwards. Find searches the vector and
// gives out pointers that this object goes on owning.
struct Default {
    const char* name;
    const char* value;
    int flags;
    const char* help;
};

constexpr Default kDefaults[] = {
    {"hostname", "Stand-in server", 0, "The server's name"},
    {"sv_password", "", FCVAR_PROTECTED, "The password a client needs to join"},
    {"sv_cheats", "0", FCVAR_REPLICATED, "Whether cheats are allowed"},
    {"developer", "0", 0, "How much developer output is shown"},
    {"sv_lan", "0", 0, "Whether the server is for a local network only"},
    {"sv_gravity", "800", FCVAR_REPLICATED, "The world's gravity"},
    {"sv_alltalk", "0", 0, "Whether players hear the other team"},
    {"sv_visiblemaxplayers", "-1", 0, "The client slots shown to browsers; -1 for all"},
    {"mp_timelimit", "0", 0, "The minutes a level lasts; 0 for no limit"},
    {"mp_fraglimit", "0", 0, "The frags that end a level; 0 for no limit"},
    {"mp_maxrounds", "0", 0, "The rounds a level lasts; 0 for no limit"},
    {"mp_friendlyfire", "0", FCVAR_REPLICATED, "Whether teammates hurt each other"},
};

}  // namespace

EngineVariables::EngineVariables() {
    // Made outside any library's list of bases, and registered with no accessor.
    ConCommandBase* const head = ConCommandBase::s_pConCommandBases;
    IConCommandBaseAccessor* const accessor = ConCommandBase::s_pAccessor;
    ConCommandBase::s_pAccessor = nullptr;
    ConCommandBase* next = nullptr;
    // A variable's successor has to exist before it can be linked: mp_friendlyfire is made first
    // and ends the chain with null, hostname is made last and becomes its head.
    for (auto it = std::rbegin(kDefaults); it != std::rend(kDefaults); ++it) {
        m_Variables.insert(m_Variables.begin(),
                           std::make_unique<Variable>(it->name, it->value, it->flags, it->help));
        m_Variables.front()->SetNext(next);
        next = m_Variables.front().get();
    }
    // Undoes whatever the constructors above did to the shared list head.
    ConCommandBase::s_pConCommandBases = head;
    ConCommandBase::s_pAccessor = accessor;
}

EngineVariables::~EngineVariables() = default;

// Ignores ASCII case; null for an unknown name.
ConVar* EngineVariables::Find(const std::string& name) const {
    for (const auto& variable : m_Variables) {
        if (SameIgnoringAsciiCase(variable->GetName(), name)) return variable.get();
    }
    return nullptr;
}

ConCommandBase* EngineVariables::First() const {
    return m_Variables.empty() ? nullptr : m_Variables.front().get();
}

}  // namespace standin
