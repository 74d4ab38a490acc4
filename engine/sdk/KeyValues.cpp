// The record's keys form a singly linked list below their parent, in the order added.
#include "engine/sdk/KeyValues.h"

#include <cstring>

#include "engine/sdk/numbers.h"

KeyValues::KeyValues(const char* name) : m_Name(name ? name : "") {}

KeyValues::~KeyValues() {
    // Iterative, so a long list of keys cannot exhaust the stack.
    KeyValues* key = m_pFirstSub;
    while (key) {
        KeyValues* next = key->m_pNext;
        delete key;
        key = next;
    }
}

void KeyValues::deleteThis() { delete this; }

KeyValues* KeyValues::GetFirstValue() const {
    KeyValues* key = m_pFirstSub;
    while (key && key->m_pFirstSub) key = key->m_pNext;
    return key;
}

KeyValues* KeyValues::FindKey(const char* key_name) const {
    if (!key_name) return nullptr;
    for (KeyValues* key = m_pFirstSub; key; key = key->m_pNext) {
        if (key->m_Name == key_name) return key;
    }
    return nullptr;
}

const KeyValues* KeyValues::Resolve(const char* key_name) const {
    return key_name ? FindKey(key_name) : this;
}

int KeyValues::GetInt(const char* key_name, int default_value) const {
    const KeyValues* key = Resolve(key_name);
    if (!key) return default_value;
    switch (key->m_Type) {
        case TYPE_INT:
            return key->m_Int;
        case TYPE_STRING: {
            int value = 0;
            ReadLeadingDecimal(key->m_String.c_str(), &value);
            return value;
        }
        default:
            return default_value;
    }
}

const char* KeyValues::GetString(const char* key_name, const char* default_value) const {
    const KeyValues* key = Resolve(key_name);
    if (!key || key->m_Type != TYPE_STRING) return default_value;
    return key->m_String.c_str();
}

Color KeyValues::GetColor(const char* key_name) const {
    const KeyValues* key = Resolve(key_name);
    if (!key || key->m_Type != TYPE_COLOR) return Color();
    return key->m_Color;
}

KeyValues* KeyValues::FindOrAddKey(const char* key_name) {
    if (!key_name) return this;
    if (KeyValues* existing = FindKey(key_name)) return existing;
    KeyValues* key = new KeyValues(key_name);
    AddSubKey(key);
    return key;
}

void KeyValues::AddSubKey(KeyValues* sub_key) {
    if (m_pLastSub) {
        m_pLastSub->m_pNext = sub_key;
    } else {
        m_pFirstSub = sub_key;
    }
    m_pLastSub = sub_key;
}

void KeyValues::SetString(const char* key_name, const char* value) {
    KeyValues* key = FindOrAddKey(key_name);
    key->m_Type = TYPE_STRING;
    key->m_String = value ? value : "";
}

void KeyValues::SetInt(const char* key_name, int value) {
    KeyValues* key = FindOrAddKey(key_name);
    key->m_Type = TYPE_INT;
    key->m_Int = value;
}

void KeyValues::SetColor(const char* key_name, Color value) {
    KeyValues* key = FindOrAddKey(key_name);
    key->m_Type = TYPE_COLOR;
    key->m_Color = value;
}
