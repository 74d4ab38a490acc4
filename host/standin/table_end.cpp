// Tables that end in a report instead of in whatever memory follows them.
#include "host/standin/table_end.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace standin {

namespace {

// Entries past the end: more than any plug-in of this generation reaches beyond.
constexpr int kGuardEntries = 16;
// What comes before the slots of an Itanium table: the offset to the top and the type.
constexpr int kHeaderEntries = 2;

struct GuardedTable {
    const char* name;
    int slots;
    const void* const* original;
    std::vector<const void*> entries;
};

std::map<const void*, GuardedTable>& Tables() {
    static std::map<const void*, GuardedTable> tables;
    return tables;
}

std::function<void(const std::string&)>& Ender() {
    static std::function<void(const std::string&)> ender;
    return ender;
}

// The entries' functions: members, so that each is called as the interface's methods are
// (with the object in the register on Windows), and finds its table by the object.
struct Overrun {
    template <int Index>
    int Entry() {
        const auto found = Tables().find(this);
        const std::string name = found == Tables().end() ? "an interface" : found->second.name;
        const int slot = (found == Tables().end() ? 0 : found->second.slots) + Index;
        EndRun("the plug-in called slot " + std::to_string(slot) + " of " + name +
               ", past the end of its table");
    }
};

template <int Index>
const void* EntryAddress() {
    int (Overrun::*method)() = &Overrun::Entry<Index>;
    const void* address = nullptr;
    static_assert(sizeof(method) >= sizeof(address), "a member pointer holds the address");
    std::memcpy(&address, &method, sizeof(address));
    return address;
}

template <size_t... Index>
std::vector<const void*> GuardEntries(std::index_sequence<Index...>) {
    return {EntryAddress<static_cast<int>(Index)>()...};
}

}  // namespace

void GuardTableEnd(void* object, int slots, const char* interface_name) {
    const void* const* table = *static_cast<const void* const* const*>(object);
    GuardedTable guarded{interface_name, slots, table, {}};
    guarded.entries.assign(table - kHeaderEntries, table + slots);
    const std::vector<const void*> guard = GuardEntries(std::make_index_sequence<kGuardEntries>());
    guarded.entries.insert(guarded.entries.end(), guard.begin(), guard.end());
    GuardedTable& kept = Tables()[object] = std::move(guarded);
    *static_cast<const void**>(object) = kept.entries.data() + kHeaderEntries;
}

void ReleaseTableEnd(void* object) {
    const auto found = Tables().find(object);
    if (found == Tables().end()) return;
    *static_cast<const void* const**>(object) = found->second.original;
    Tables().erase(found);
}

void SetRunEnder(std::function<void(const std::string& message)> ender) {
    Ender() = std::move(ender);
}

void EndRun(const std::string& message) {
    if (Ender()) Ender()(message);
    std::fprintf(stderr, "quellor-host: %s\n", message.c_str());
    std::fflush(nullptr);
    std::_Exit(3);
}

}  // namespace standin
