// An index into a vector of values that the caller keeps, found by hash: open addressing over
// a table of positions, a few bytes an entry where a map of keys to positions keeps a node of
// 40 bytes and a copy of each key. A long evening has a hundred thousand names and titles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class HashIndex {
public:
    // The position of the value whose hash is hash and for which same(position) holds, or
    // count (the position of a value about to be added) after making room for it. hash_of
    // gives the hash of the value at a position, to move every entry when the table grows.
    template <typename Same, typename HashOf>
    std::uint32_t Find(size_t hash, std::uint32_t count, const Same& same, const HashOf& hash_of) {
        if (!m_Slots.empty()) {
            for (size_t slot = hash & (m_Slots.size() - 1); m_Slots[slot] != kEmpty;
                 slot = (slot + 1) & (m_Slots.size() - 1)) {
                if (same(m_Slots[slot])) return m_Slots[slot];
            }
        }
        // At most half full, so that a search ends soon.
        if ((static_cast<size_t>(count) + 1) * 2 > m_Slots.size()) {
            m_Slots.assign(m_Slots.empty() ? 64 : m_Slots.size() * 2, kEmpty);
            for (std::uint32_t position = 0; position < count; ++position)
                Place(hash_of(position), position);
        }
        Place(hash, count);
        return count;
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    void Place(size_t hash, std::uint32_t position) {
        size_t slot = hash & (m_Slots.size() - 1);
        while (m_Slots[slot] != kEmpty) slot = (slot + 1) & (m_Slots.size() - 1);
        m_Slots[slot] = position;
    }

    std::vector<std::uint32_t> m_Slots;
};

}  // namespace host
