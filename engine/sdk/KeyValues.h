// A named record holding an ordered list of keys; each key has a name and holds either one
// typed value or keys of its own. Game events arrive as one record, and HUD messages are
// described by one.
//
// The engine compiles its own copy of this class and reads our records, as we read its, so
// the layout is the engine's: 40 bytes on 32-bit builds, no virtual functions, key names as
// symbols of vstdlib's KeyValuesSystem(), nodes allocated and freed through it. No C++
// library type may appear in a node.
//
// Records live on the heap: create one with new and release it, with all its keys, through
// deleteThis in the module that created it. A record the engine built is only read: reading
// never changes a record.
#pragma once

#include <cstddef>

#include "engine/sdk/Color.h"
#include "engine/vstdlib/IKeyValuesSystem.h"

class KeyValues {
public:
    // Stored in one byte of the node.
    enum types_t {
        TYPE_NONE = 0,  // a record with keys of its own, or empty
        TYPE_STRING,
        TYPE_INT,
        TYPE_FLOAT,
        TYPE_PTR,
        TYPE_WSTRING,
        TYPE_COLOR,
        TYPE_UINT64,
        TYPE_NUMTYPES,
    };

    explicit KeyValues(const char* name);
    KeyValues(const KeyValues&) = delete;
    KeyValues& operator=(const KeyValues&) = delete;

    // Nodes come from KeyValuesSystem(); new gives null when it has no memory.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory);

    // Releases this record, every key below it and every key after it.
    void deleteThis();

    const char* GetName() const;
    types_t GetDataType() const { return static_cast<types_t>(m_iDataType); }

    // The first key below this record, whatever it holds; null when there is none.
    KeyValues* GetFirstSubKey() const { return m_pSub; }
    // The first key below this record that holds a value; null when there is none.
    KeyValues* GetFirstValue() const;
    // The key after this one, whatever it holds; null after the last.
    KeyValues* GetNextKey() const { return m_pPeer; }

    // The key of that name, or null. An empty or null name is this record; each "/" steps
    // one level down. With create, a missing key is appended below its parent.
    KeyValues* FindKey(const char* key_name, bool create = false);
    // The key below this record whose name has that symbol, or null.
    KeyValues* FindKey(HKeySymbol key_symbol) const;

    // Readings of a key's value; a null key name reads this key's own value, and a missing
    // key gives the default. Integers: a text reads as a decimal integer (0 when it holds
    // none, saturated to 32 bits), a float is cut toward zero.
    int GetInt(const char* key_name = nullptr, int default_value = 0) const;
    // A key holding no text gives the default.
    const char* GetString(const char* key_name = nullptr, const char* default_value = "") const;
    // A key holding no colour gives the default.
    Color GetColor(const char* key_name = nullptr, Color default_value = Color()) const;

    // Each finds or adds the key below this record (keys keep the order they were added in)
    // and stores the value; a null key name stores this key's own value.
    void SetString(const char* key_name, const char* value);
    void SetInt(const char* key_name, int value);
    void SetColor(const char* key_name, Color value);

    // Appends a key that the caller made with new; the record takes ownership of it.
    void AddSubKey(KeyValues* sub_key);
    // Makes next the key after this one, in place of whatever followed: for building long
    // lists without walking them. The record that holds this key owns next from then on.
    void SetNextKey(KeyValues* next) { m_pPeer = next; }

private:
    ~KeyValues();
    const KeyValues* Resolve(const char* key_name) const;
    KeyValues* FindOrAddChild(const char* name, bool create);
    void ReleaseStrings();

    HKeySymbol m_iKeyName;
    char* m_sValue;
    wchar_t* m_wsValue;
    union {
        int m_iValue;
        float m_flValue;
        void* m_pValue;
        unsigned char m_Color[4];
    };
    char m_iDataType;
    [[maybe_unused]] char m_bReserved[5];
    KeyValues* m_pPeer;
    KeyValues* m_pSub;
    // A record searched when a key is not found here; never set by this code.
    KeyValues* m_pChain;
    [[maybe_unused]] char m_bHasEscapeSequences;
};
