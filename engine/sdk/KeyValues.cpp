// The record's keys form a singly linked list below their parent, in the order added.
#include "engine/sdk/KeyValues.h"

#include <cstring>
#include <new>

#include "util/numbers.h"

namespace {

// A heap copy of text for a node; null when there is no memory.
char* CopyText(const char* text) {
    // text must not be null. The size counts the terminator, so "abc" takes 4 bytes.
    const size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

}  // namespace

KeyValues::KeyValues(const char* name)
    : m_iKeyName(INVALID_KEY_SYMBOL),
      m_sValue(nullptr),
      m_wsValue(nullptr),
      m_pValue(nullptr),
      m_iDataType(TYPE_NONE),
      m_bReserved{},
      m_pPeer(nullptr),
      m_pSub(nullptr),
      m_pChain(nullptr),
      m_bHasEscapeSequences(0) {
    // A null name is stored as the symbol of the empty string, so each node has a symbol that
    // FindKey can compare.
    m_iKeyName = KeyValuesSystem()->GetSymbolForString(name ? name : "");
}

// Because this is noexcept, a new expression tests the result and skips the constructor when it is
// null.
void* KeyValues::operator new(size_t size) noexcept {
    return KeyValuesSystem()->AllocKeyValuesMemory(static_cast<int>(size));
}

void KeyValues::operator delete(void* memory) { KeyValuesSystem()->FreeKeyValuesMemory(memory); }

KeyValues::~KeyValues() {
    // Siblings are released in a loop, each cut off from the rest first, so that a long
    // list of keys does not recurse.
    for (KeyValues* key = m_pSub; key;) {
        KeyValues* next = key->m_pPeer;
        key->m_pPeer = nullptr;
        // Deleting a key runs this destructor for its own keys, so the recursion goes as deep as
        // the nesting, not as far as the list is long.
        delete key;
        key = next;
    }
    // Only a node still linked to followers gets work here, such as the one deleteThis was called
    // on; the loops cut the others off first. The test against this ends the walk if the list
    // leads back to this node.
    for (KeyValues* key = m_pPeer; key && key != this;) {
        KeyValues* next = key->m_pPeer;
        key->m_pPeer = nullptr;
        delete key;
        key = next;
    }
    ReleaseStrings();
}

void KeyValues::deleteThis() { delete this; }

// The pointers are cleared so that a second release, or the destructor after it, does nothing.
void KeyValues::ReleaseStrings() {
    delete[] m_sValue;
    m_sValue = nullptr;
    delete[] m_wsValue;
    m_wsValue = nullptr;
}

const char* KeyValues::GetName() const { return KeyValuesSystem()->GetStringForSymbol(m_iKeyName); }

KeyValues* KeyValues::GetFirstValue() const {
    KeyValues* key = m_pSub;
    while (key && key->m_iDataType == TYPE_NONE) key = key->m_pPeer;
    return key;
}

// Looks one level down only and compares symbols, not text. Of several keys with the same name the
// first added is found.
KeyValues* KeyValues::FindKey(HKeySymbol key_symbol) const {
    for (KeyValues* key = m_pSub; key; key = key->m_pPeer) {
        if (key->m_iKeyName == key_symbol) return key;
    }
    return nullptr;
}

// For "a/b/c" this finds "a", then calls itself on that key with "b/c", then with "c". A trailing
// slash leaves an empty rest, so "a/" gives the key "a" itself.
KeyValues* KeyValues::FindKey(const char* key_name, bool create) {
    if (!key_name || !*key_name) return this;
    const char* slash = std::strchr(key_name, '/');
    if (!slash) return FindOrAddChild(key_name, create);

    // The symbol table takes one name at a time: look up the first step, then the rest.
    const size_t length = static_cast<size_t>(slash - key_name);
    char* first = new (std::nothrow) char[length + 1];
    if (!first) return nullptr;
    std::memcpy(first, key_name, length);
    first[length] = '\0';
    KeyValues* step = FindOrAddChild(first, create);
    delete[] first;
    return step ? step->FindKey(slash + 1, create) : nullptr;
}

KeyValues* KeyValues::FindOrAddChild(const char* name, bool create) {
    const HKeySymbol symbol = KeyValuesSystem()->GetSymbolForString(name);
    // The chained records are searched for reading and creating alike, but a key that is missing
    // everywhere is added to this record, not to a chained one.
    for (const KeyValues* record = this; record; record = record->m_pChain) {
        if (KeyValues* found = record->FindKey(symbol)) return found;
    }
    if (!create) return nullptr;
    KeyValues* added = new KeyValues(name);
    // If new gave null, AddSubKey ignores it and the caller receives null.
    AddSubKey(added);
    return added;
}

const KeyValues* KeyValues::Resolve(const char* key_name) const {
    // Finding without creating never changes the record.
    return const_cast<KeyValues*>(this)->FindKey(key_name, false);
}

int KeyValues::GetInt(const char* key_name, int default_value) const {
    const KeyValues* key = Resolve(key_name);
    if (!key) return default_value;
    switch (key->m_iDataType) {
        case TYPE_STRING: {
            int value = 0;
            ReadLeadingDecimal(key->m_sValue, &value);
            return value;
        }
        // A float is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        case TYPE_FLOAT:
            return TruncateToInt(key->m_flValue);
        // These kinds give 0, not the caller's default, which is kept for a missing key.
        case TYPE_WSTRING:
        case TYPE_UINT64:
            return 0;
        default:
            return key->m_iValue;
    }
}

// Numbers are not turned into text. The result points into the node, so it lasts until the key's
// text is next set or the node is released.
const char* KeyValues::GetString(const char* key_name, const char* default_value) const {
    const KeyValues* key = Resolve(key_name);
    if (!key || key->m_iDataType != TYPE_STRING || !key->m_sValue) return default_value;
    return key->m_sValue;
}

Color KeyValues::GetColor(const char* key_name, Color default_value) const {
    const KeyValues* key = Resolve(key_name);
    if (!key || key->m_iDataType != TYPE_COLOR) return default_value;
    return Color(key->m_Color[0], key->m_Color[1], key->m_Color[2], key->m_Color[3]);
}

// Walks to the end of the list on each call. Keys already linked behind sub_key come along with
// it.
void KeyValues::AddSubKey(KeyValues* sub_key) {
    if (!sub_key) return;
    if (!m_pSub) {
        m_pSub = sub_key;
    } else {
        KeyValues* last = m_pSub;
        while (last->m_pPeer) last = last->m_pPeer;
        last->m_pPeer = sub_key;
    }
    // A key that held a value now counts as a record, so GetString and GetColor on it give their
    // defaults.
    m_iDataType = TYPE_NONE;
}

void KeyValues::SetString(const char* key_name, const char* value) {
    KeyValues* key = FindKey(key_name, true);
    if (!key) return;
    // The old text goes before the new one is copied, so value must not point into this key's
    // present text.
    key->ReleaseStrings();
    key->m_sValue = CopyText(value ? value : "");
    // Without memory for the copy the key stays in the list but holds nothing.
    key->m_iDataType = key->m_sValue ? TYPE_STRING : TYPE_NONE;
}

void KeyValues::SetInt(const char* key_name, int value) {
    KeyValues* key = FindKey(key_name, true);
    if (!key) return;
    // The number shares its storage with the float, pointer and colour, and replaces them. A
    // former text stays allocated, unread, until ReleaseStrings.
    key->m_iValue = value;
    key->m_iDataType = TYPE_INT;
}

void KeyValues::SetColor(const char* key_name, Color value) {
    KeyValues* key = FindKey(key_name, true);
    if (!key) return;
    key->m_Color[0] = static_cast<unsigned char>(value.r());
    key->m_Color[1] = static_cast<unsigned char>(value.g());
    key->m_Color[2] = static_cast<unsigned char>(value.b());
    key->m_Color[3] = static_cast<unsigned char>(value.a());
    key->m_iDataType = TYPE_COLOR;
}
