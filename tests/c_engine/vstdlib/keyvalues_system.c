// vstdlib stand-in: KeyValuesSystem, the allocator of every KeyValues node and the one symbol
// table of their names. Symbols are case-sensitive (each spelling is a symbol of its own) and
// count up from 1: 0 is never handed out, so a look-up by symbol 0 finds nothing, and -1 is
// the invalid symbol. Nodes are handed out filled with 0xA5, so a node the caller does not
// initialise fully shows.
#include "keyvalues_system.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "internal.h"
#include "records.h"
#include "support_libraries.h"

// Serves KeyValues nodes and name symbols from one static object whose slot table casts each
// function to a common pointer type. Two growing arrays hold the state: live allocations with
// their sizes, and copies of the names. Allocating records a node and freeing looks it up, so a
// pointer that is not live is reported instead of freed. The accounting functions at the end read
// the same arrays for the control object, and the release function empties both.
struct allocation {
    void* memory;
    int size;
};

static struct {
    struct allocation* items;
    int count;
    int capacity;
} allocations;

static struct {
    char** texts;  // symbol s names texts[s - 1]
    int count;
    int capacity;
} symbols;

// Grows *items (of item_size bytes each) to room for one more; false when memory ran out.
static bool reserve_one(void** items, int count, int* capacity, size_t item_size) {
    // Capacity goes 0, 64, 128, 256 and so on. When realloc fails the old array is still valid,
    // and *items and *capacity keep their values, so the caller's table stays usable.
    if (count < *capacity) return true;
    const int grown = *capacity ? *capacity * 2 : 64;
    void* larger = realloc(*items, (size_t)grown * item_size);
    if (!larger) return false;
    *items = larger;
    *capacity = grown;
    return true;
}

// A linear search giving the current index or -1. An index holds only until the next free, which
// may move another entry into its place.
static int find_allocation(const void* memory) {
    for (int i = 0; i < allocations.count; ++i)
        if (allocations.items[i].memory == memory) return i;
    return -1;
}

static void MEMBER register_sizeof_keyvalues(struct keyvalues_system* self, int size) {
    (void)self;
    vstdlib_fault("KeyValuesSystem slot 0 RegisterSizeofKeyValues(%d): KeyValues never calls it",
                  size);
}

static void* MEMBER alloc_keyvalues_memory(struct keyvalues_system* self, int size) {
    (void)self;
    // A size other than that of struct key_values is reported but still served, provided it lies
    // within 1 to 4096.
    if (size != (int)sizeof(struct key_values))
        vstdlib_fault(
            "KeyValuesSystem slot 1 AllocKeyValuesMemory(%d): a KeyValues node is %d "
            "bytes",
            size, (int)sizeof(struct key_values));
    if (size < 1 || size > 4096) return NULL;
    void* memory = malloc((size_t)size);
    // The table entry is reserved before the node is handed out, so a node that cannot be recorded
    // is released here and the caller gets NULL. The free also covers a failed malloc, since
    // free(NULL) does nothing.
    if (!memory || !reserve_one((void**)&allocations.items, allocations.count,
                                &allocations.capacity, sizeof(struct allocation))) {
        free(memory);
        return NULL;
    }
    memset(memory, 0xA5, (size_t)size);
    allocations.items[allocations.count++] = (struct allocation){memory, size};
    return memory;
}

static void MEMBER free_keyvalues_memory(struct keyvalues_system* self, void* memory) {
    (void)self;
    if (!memory) return;
    const int index = find_allocation(memory);
    if (index < 0) {
        vstdlib_fault(
            "KeyValuesSystem slot 2 FreeKeyValuesMemory(%p): not a live node of "
            "AllocKeyValuesMemory",
            memory);
        return;
    }
    // The recorded size tells how much to overwrite, so this must come before the entry is
    // replaced. A later read through a stale pointer may then show 0xDD bytes.
    memset(memory, 0xDD, (size_t)allocations.items[index].size);
    free(memory);
    // The last entry fills the gap, so order is not kept. With 3 entries and index 0, the count
    // drops to 2 and items[2] is copied to items[0]; freeing the last entry copies it onto itself.
    allocations.items[index] = allocations.items[--allocations.count];
}

static int MEMBER get_symbol_for_string(struct keyvalues_system* self, const char* name) {
    (void)self;
    if (!name) return KEYVALUES_INVALID_SYMBOL;
    // A known spelling gives its earlier symbol again, so equal names compare equal as numbers.
    for (int i = 0; i < symbols.count; ++i)
        if (strcmp(symbols.texts[i], name) == 0) return i + 1;
    const size_t length = strlen(name);
    char* copy = malloc(length + 1);
    if (!copy ||
        !reserve_one((void**)&symbols.texts, symbols.count, &symbols.capacity, sizeof(char*))) {
        free(copy);
        vstdlib_fault("KeyValuesSystem slot 3 GetSymbolForString: out of memory");
        return KEYVALUES_INVALID_SYMBOL;
    }
    memcpy(copy, name, length + 1);
    // The count after the increment is the new symbol: the first name lands in texts[0] and gets
    // 1, matching the i + 1 of the search above.
    symbols.texts[symbols.count++] = copy;
    return symbols.count;
}

static const char* MEMBER get_string_for_symbol(struct keyvalues_system* self, int symbol) {
    (void)self;
    // The invalid symbol reads as empty text without a fault, while other symbols outside 1 to
    // count also read as empty but are reported.
    if (symbol == KEYVALUES_INVALID_SYMBOL) return "";
    if (symbol < 1 || symbol > symbols.count) {
        vstdlib_fault("KeyValuesSystem slot 4 GetStringForSymbol(%d): no such symbol", symbol);
        return "";
    }
    return symbols.texts[symbol - 1];
}

static void MEMBER add_to_memory_leak_list(struct keyvalues_system* self, void* memory, int size) {
    (void)self;
    vstdlib_fault(
        "KeyValuesSystem slot 5 AddKeyValuesToMemoryLeakList(%p, %d): KeyValues never "
        "calls it",
        memory, size);
}

static void MEMBER remove_from_memory_leak_list(struct keyvalues_system* self, void* memory) {
    (void)self;
    vstdlib_fault(
        "KeyValuesSystem slot 6 RemoveKeyValuesFromMemoryLeakList(%p): KeyValues never "
        "calls it",
        memory);
}

static const slot_fn keyvalues_system_table[KVS_SLOTS] = {
    [KVS_SLOT_REGISTER_SIZEOF_KEYVALUES] = (slot_fn)register_sizeof_keyvalues,
    [KVS_SLOT_ALLOC_KEYVALUES_MEMORY] = (slot_fn)alloc_keyvalues_memory,
    [KVS_SLOT_FREE_KEYVALUES_MEMORY] = (slot_fn)free_keyvalues_memory,
    [KVS_SLOT_GET_SYMBOL_FOR_STRING] = (slot_fn)get_symbol_for_string,
    [KVS_SLOT_GET_STRING_FOR_SYMBOL] = (slot_fn)get_string_for_symbol,
    [KVS_SLOT_ADD_TO_MEMORY_LEAK_LIST] = (slot_fn)add_to_memory_leak_list,
    [KVS_SLOT_REMOVE_FROM_MEMORY_LEAK_LIST] = (slot_fn)remove_from_memory_leak_list,
};

static struct keyvalues_system the_keyvalues_system = {keyvalues_system_table};

VSTDLIB_API struct keyvalues_system* KeyValuesSystem(void) { return &the_keyvalues_system; }

int keyvalues_outstanding(void) { return allocations.count; }

int keyvalues_live_size(const void* node) {
    // Null and memory that is not live both give size 0, with no fault.
    const int index = node ? find_allocation(node) : -1;
    return index < 0 ? 0 : allocations.items[index].size;
}

// Unlike the slot function, this look-up is silent and gives NULL for an unknown symbol, so a
// caller can probe.
const char* keyvalues_symbol_name(int symbol) {
    return symbol >= 1 && symbol <= symbols.count ? symbols.texts[symbol - 1] : NULL;
}

// Node pointers, symbol texts and symbol numbers handed out earlier are all void after this.
// Zeroing the counts, capacities and pointers lets the tables grow again from nothing, with
// symbols starting at 1.
void keyvalues_release_all(void) {
    for (int i = 0; i < allocations.count; ++i) free(allocations.items[i].memory);
    free(allocations.items);
    for (int i = 0; i < symbols.count; ++i) free(symbols.texts[i]);
    free(symbols.texts);
    memset(&allocations, 0, sizeof allocations);
    memset(&symbols, 0, sizeof symbols);
}
