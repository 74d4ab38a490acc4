// vstdlib's KeyValues system: the process-wide table of key-name symbols and the allocator of
// KeyValues nodes. Every module's KeyValues code goes through it, so that a record built in
// one module can be read, and its nodes freed, in another.
#pragma once

#include "engine/platform.h"

// A key name's symbol; the same text gives the same symbol in every module of the process.
typedef int HKeySymbol;
#define INVALID_KEY_SYMBOL (-1)

class IKeyValuesSystem {
public:
    virtual void RegisterSizeofKeyValues(int size) = 0;
    // Memory for one node of size bytes, and its release.
    virtual void* AllocKeyValuesMemory(int size) = 0;
    virtual void FreeKeyValuesMemory(void* memory) = 0;
    // The symbol of name, added to the table when it is new.
    virtual HKeySymbol GetSymbolForString(const char* name) = 0;
    // The text of symbol; valid for as long as the process lives.
    virtual const char* GetStringForSymbol(HKeySymbol symbol) = 0;
    virtual void AddKeyValuesToMemoryLeakList(void* memory, HKeySymbol name) = 0;
    virtual void RemoveKeyValuesFromMemoryLeakList(void* memory) = 0;

protected:
    ~IKeyValuesSystem() = default;
};

extern "C" QL_VSTDLIB_API IKeyValuesSystem* KeyValuesSystem();
