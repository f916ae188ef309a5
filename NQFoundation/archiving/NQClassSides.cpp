/*
 * Keeps, in an open-addressed hash table, the byte offset that a cast found for a triple of type
 * addresses. A lookup ends at the triple's entry or at the free place where it belongs, which a
 * miss fills at once. Entries are never removed, so no probe chain breaks.
 */
#include "NQFoundation/archiving/NQClassSides.h"

#include <bit>
#include <cstdint>
#include <utility>

const void* NQClassSides::of(const void* object, const Query& query) {
    Entry& entry = placeOf(query);
    if (!entry.objectClass) {
        const void* found = query.cast(object);
        // A failed cast is kept too; hasSide tells it from a side at offset 0, which starts where
        // the object does.
        entry = {&query.objectClass, &query.knownAs, &query.side,
                 found ? static_cast<const std::byte*>(found) - static_cast<const std::byte*>(object) : 0,
                 found != nullptr};
        // Growing replaces the entries, so `entry` must not be used afterwards. With 64 places,
        // the 33rd triple doubles them.
        if (++_count * 2 > _entries.size()) {
            grow();
        }
        return found;
    }
    return entry.hasSide ? static_cast<const std::byte*>(object) + entry.offset : nullptr;
}

// One multiply: the table asks for this on every object an archive meets.
std::size_t NQClassSides::hashOf(const std::type_info* objectClass, const std::type_info* knownAs,
                                 const std::type_info* side) {
    // Without the rotations, equal knownAs and side would cancel out.
    const uint64_t bits = reinterpret_cast<std::uintptr_t>(objectClass) ^
                          std::rotl(static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(knownAs)), 21) ^
                          std::rotl(static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(side)), 42);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> 32);
}

NQClassSides::Entry& NQClassSides::placeOf(const Query& query) {
    const std::size_t mask = _entries.size() - 1;
    // Ends because a place is always free.
    for (std::size_t at = hashOf(&query.objectClass, &query.knownAs, &query.side) & mask;;
         at = (at + 1) & mask) {
        Entry& entry = _entries[at];
        if (!entry.objectClass || (entry.objectClass == &query.objectClass &&
                                   entry.knownAs == &query.knownAs && entry.side == &query.side)) {
            return entry;
        }
    }
}

void NQClassSides::grow() {
    std::vector<Entry> old = std::exchange(_entries, std::vector<Entry>(_entries.size() * 2));
    const std::size_t mask = _entries.size() - 1;
    for (const Entry& entry : old) {
        if (entry.objectClass) {
            std::size_t at = hashOf(entry.objectClass, entry.knownAs, entry.side) & mask;
            // The old triples are distinct, so any free place will do.
            while (_entries[at].objectClass) {
                at = (at + 1) & mask;
            }
            _entries[at] = entry;
        }
    }
}
