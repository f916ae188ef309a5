#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// An open-addressed table of 64-bit slots (0 for free), at most three
// quarters full, that grows by doubling. Its user packs a slot with what
// tells it from another of the same hash and where the entry lies; the
// table stays a few bytes per entry and starts small, since an archive looks
// up every object and string it meets, however few.
class NQSlotTable {
public:
    // The first slot, from the one the hash picks on, that matches or is free.
    template <typename Matches> uint64_t& slotFor(uint64_t hash, Matches matches) {
        return _slots[probe(hash, matches)];
    }
    // The slot that matches, or 0: a lookup that changes nothing, so that
    // several threads may look up at once while nothing adds.
    template <typename Matches> uint64_t find(uint64_t hash, Matches matches) const {
        return _slots[probe(hash, matches)];
    }
    // Makes room for one more entry, to be put in a free slot slotFor answers
    // after this; `hashOf` gives again the hash of a slot's entry.
    template <typename HashOf> void reserveOneMore(HashOf hashOf) {
        if ((_count + 1) * 4 <= _slots.size() * 3) {
            return;
        }
        std::vector<uint64_t> old = std::exchange(_slots, std::vector<uint64_t>(_slots.size() * 2));
        for (uint64_t entry : old) {
            if (entry != 0) {
                slotFor(hashOf(entry), [](uint64_t) { return false; }) = entry;
            }
        }
    }
    // Counts the entry put in the slot made room for.
    void added() { ++_count; }
    void clear() {
        _slots = std::vector<uint64_t>(minimumSlots);
        _count = 0;
    }

private:
    template <typename Matches> std::size_t probe(uint64_t hash, Matches matches) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash >> 32) & mask;; slot = (slot + 1) & mask) {
            if (_slots[slot] == 0 || matches(_slots[slot])) {
                return slot;
            }
        }
    }

    static constexpr std::size_t minimumSlots = 64;
    std::vector<uint64_t> _slots = std::vector<uint64_t>(minimumSlots);
    std::size_t _count = 0;
};
