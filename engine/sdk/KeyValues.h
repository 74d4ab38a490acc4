// A named record holding an ordered list of keys; each key has a name and holds either one
// typed value (a text, an integer or a colour) or sub-keys of its own. Game events arrive
// as one record, and HUD messages are described by one.
//
// Records live on the heap: create one with new and release it, with all its keys, through
// deleteThis by the module that created it.
#pragma once

#include <string>

#include "engine/sdk/Color.h"

class KeyValues {
public:
    enum types_t { TYPE_NONE = 0, TYPE_STRING, TYPE_INT, TYPE_COLOR };

    explicit KeyValues(const char* name);
    KeyValues(const KeyValues&) = delete;
    KeyValues& operator=(const KeyValues&) = delete;

    // Releases this record and every key below it.
    void deleteThis();

    const char* GetName() const { return m_Name.c_str(); }
    types_t GetDataType() const { return m_Type; }

    // The first key below this record, whatever it holds; null when there is none.
    KeyValues* GetFirstSubKey() const { return m_pFirstSub; }
    // The first key below this record that holds a value, skipping keys with sub-keys.
    KeyValues* GetFirstValue() const;
    // The key after this one, whatever it holds; null after the last.
    KeyValues* GetNextKey() const { return m_pNext; }
    // The key below this record with that exact name; null when there is none.
    KeyValues* FindKey(const char* key_name) const;

    // Readings of a key's value; a null key name reads this key's own value. A missing key
    // gives the default. A text reads as a decimal integer (0 when it holds none); a key
    // without a value of that kind gives the default.
    int GetInt(const char* key_name = nullptr, int default_value = 0) const;
    const char* GetString(const char* key_name = nullptr, const char* default_value = "") const;
    Color GetColor(const char* key_name = nullptr) const;

    // Each adds the key below this record (keys keep the order they were added in), or
    // replaces the value of the key of that name, and stores the value; a null key name
    // stores this key's own value.
    void SetString(const char* key_name, const char* value);
    void SetInt(const char* key_name, int value);
    void SetColor(const char* key_name, Color value);

    // Appends a key that the caller made with new; the record takes ownership of it.
    void AddSubKey(KeyValues* sub_key);

private:
    ~KeyValues();
    const KeyValues* Resolve(const char* key_name) const;
    KeyValues* FindOrAddKey(const char* key_name);

    std::string m_Name;
    types_t m_Type = TYPE_NONE;
    std::string m_String;
    int m_Int = 0;
    Color m_Color;
    KeyValues* m_pFirstSub = nullptr;
    KeyValues* m_pLastSub = nullptr;
    KeyValues* m_pNext = nullptr;
};
