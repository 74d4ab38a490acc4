// The stand-in vstdlib's KeyValues system: one symbol table and one node allocator for the
// whole process, as every module's KeyValues code expects. Symbols match names exactly,
// letter case included, so a record never shows a spelling other than its own.
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/vstdlib/IKeyValuesSystem.h"

namespace {

class CKeyValuesSystem final : public IKeyValuesSystem {
public:
    void RegisterSizeofKeyValues(int /*size*/) override {}

    void* AllocKeyValuesMemory(int size) override {
        return size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr;
    }

    void FreeKeyValuesMemory(void* memory) override { std::free(memory); }

    HKeySymbol GetSymbolForString(const char* name) override {
        if (!name) return INVALID_KEY_SYMBOL;
        auto found = m_Symbols.find(name);
        if (found != m_Symbols.end()) return found->second;
        const HKeySymbol symbol = static_cast<HKeySymbol>(m_Names.size());
        m_Names.push_back(name);
        m_Symbols.emplace(m_Names.back(), symbol);
        return symbol;
    }

    const char* GetStringForSymbol(HKeySymbol symbol) override {
        if (symbol < 0 || static_cast<size_t>(symbol) >= m_Names.size()) return "";
        return m_Names[static_cast<size_t>(symbol)].c_str();
    }

    void AddKeyValuesToMemoryLeakList(void* /*memory*/, HKeySymbol /*name*/) override {}
    void RemoveKeyValuesFromMemoryLeakList(void* /*memory*/) override {}

private:
    // The texts by symbol; a deque never moves what it holds, so the texts handed out stay put.
    std::deque<std::string> m_Names;
    std::unordered_map<std::string, HKeySymbol> m_Symbols;
};

CKeyValuesSystem& System() {
    static CKeyValuesSystem system;
    return system;
}

}  // namespace

extern "C" {

IKeyValuesSystem* KeyValuesSystem() { return &System(); }
}
