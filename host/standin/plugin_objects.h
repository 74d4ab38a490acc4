// The tables of objects a plug-in hands the engine and the engine calls into: a console
// command it registered, the recipient list of a user message. Declared with the engine's
// slots only, for calls through a plug-in's own object; never made here. They have external
// linkage, so that no compiler takes a call through one for a call of nothing.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/convar.h"

namespace standin {

// A console command: the base's slots, then its own.
class ConCommandTable : public ConCommandBase {
public:
    virtual int AutoCompleteSuggest(const char* partial, char (*commands)[64]);
    virtual bool CanAutoComplete();
    // Runs the command's callback, which reads the words through Cmd_Argc and Cmd_Argv.
    virtual void Dispatch();
};

class RecipientFilterTable {
public:
    QL_DESTRUCTOR_SLOTS
    virtual bool IsReliable() const = 0;
    virtual bool IsInitMessage() const = 0;
    virtual int GetRecipientCount() const = 0;
    // The entity index of a recipient: its client slot.
    virtual int GetRecipientIndex(int slot) const = 0;

protected:
    ~RecipientFilterTable() = default;
};

}  // namespace standin
