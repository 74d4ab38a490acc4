// The stand-in vstdlib's KeyValues system: one symbol table and one node allocator for the
// whole process, as every module's KeyValues code expects. Symbols match names exactly,
// letter case included, so a record never shows a spelling other than its own. Built on the
// C library alone, as the stand-ins are (host/standin/CMakeLists.txt).
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
        if (2 * static_cast<size_t>(m_Count + 1) > m_SlotCount && !GrowIndex()) {
            return INVALID_KEY_SYMBOL;
        }
        size_t slot = HashOf(name) & (m_SlotCount - 1);
        for (; m_Slots[slot] != kEmptySlot; slot = (slot + 1) & (m_SlotCount - 1)) {
            if (std::strcmp(m_Names[m_Slots[slot]], name) == 0) return m_Slots[slot];
        }
        if (m_Count == m_NameCapacity && !GrowNames()) return INVALID_KEY_SYMBOL;
        const size_t length = std::strlen(name);
        char* copy = static_cast<char*>(std::malloc(length + 1));
        if (!copy) return INVALID_KEY_SYMBOL;
        std::memcpy(copy, name, length + 1);
        m_Names[m_Count] = copy;
        m_Slots[slot] = m_Count;
        return m_Count++;
    }

    const char* GetStringForSymbol(HKeySymbol symbol) override {
        if (symbol < 0 || symbol >= m_Count) return "";
        return m_Names[symbol];
    }

    void AddKeyValuesToMemoryLeakList(void* /*memory*/, HKeySymbol /*name*/) override {}
    void RemoveKeyValuesFromMemoryLeakList(void* /*memory*/) override {}

private:
    static const HKeySymbol kEmptySlot = -1;

    static uint32_t HashOf(const char* name) {
        uint32_t hash = 2166136261u;  // FNV-1a
        for (; *name; ++name) hash = (hash ^ static_cast<unsigned char>(*name)) * 16777619u;
        return hash;
    }

    bool GrowNames() {
        const HKeySymbol capacity = m_NameCapacity ? 2 * m_NameCapacity : 64;
        void* names = std::realloc(m_Names, static_cast<size_t>(capacity) * sizeof(char*));
        if (!names) return false;
        m_Names = static_cast<char**>(names);
        m_NameCapacity = capacity;
        return true;
    }

    // Doubles the open-addressed index of symbols by text and files every symbol anew.
    bool GrowIndex() {
        const size_t count = m_SlotCount ? 2 * m_SlotCount : 128;
        HKeySymbol* slots = static_cast<HKeySymbol*>(std::malloc(count * sizeof(HKeySymbol)));
        if (!slots) return false;
        for (size_t i = 0; i < count; ++i) slots[i] = kEmptySlot;
        for (HKeySymbol symbol = 0; symbol < m_Count; ++symbol) {
            size_t slot = HashOf(m_Names[symbol]) & (count - 1);
            while (slots[slot] != kEmptySlot) slot = (slot + 1) & (count - 1);
            slots[slot] = symbol;
        }
        std::free(m_Slots);
        m_Slots = slots;
        m_SlotCount = count;
        return true;
    }

    // The texts by symbol, each in memory of its own that stays put for the process's life.
    char** m_Names = nullptr;
    HKeySymbol m_Count = 0;
    HKeySymbol m_NameCapacity = 0;
    HKeySymbol* m_Slots = nullptr;
    size_t m_SlotCount = 0;
};

// Lives as long as the process: records of any module may name its symbols until the end.
CKeyValuesSystem g_System;

}  // namespace

extern "C" IKeyValuesSystem* KeyValuesSystem() { return &g_System; }
