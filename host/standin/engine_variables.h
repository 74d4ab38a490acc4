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
    std::vector<std::unique_ptr<ConVar>> m_Variables;
};

}  // namespace standin
