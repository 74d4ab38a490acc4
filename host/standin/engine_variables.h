// The engine's own console variables, the ones plug-ins commonly read, at a fresh server's
// values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/convar.h"

namespace standin {

class EngineVariables {
public:
    EngineVariables();
    ~EngineVariables();

    ConVar* Find(const std::string& name) const;
    // The first of them, linked one after another, for the end of the console's list.
    ConCommandBase* First() const;

private:
    // The engine's variable has no virtual destructor; one of these is deleted as what it is.
    struct Variable final : ConVar {
        using ConVar::ConVar;
    };
    std::vector<std::unique_ptr<Variable>> m_Variables;
};

}  // namespace standin
