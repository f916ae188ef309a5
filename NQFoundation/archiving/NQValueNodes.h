#pragma once

#include "NQFoundation/archiving/NQSlotTable.h"
#include "NQFoundation/core/NQStableHash.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <deque>
#include <optional>

// The number of each array and dictionary node an archiver wrote, by the
// node (NQValue::node): a value many objects share is written once. Each
// node is kept until the table goes, so that no address can stand for two nodes.
class NQValueNodes {
public:
    // Changes nothing, so that several threads may look nodes up at once while nothing is added.
    std::optional<uint32_t> find(const NQValue& value) const {
        const void* node = value.node();
        if (!node) {
            return std::nullopt;
        }
        const uint64_t hash = hashOf(node);
        const uint64_t entry = _table.find(hash, [&](uint64_t slot) { return matches(slot, hash, value); });
        if (entry == 0) {
            return std::nullopt;
        }
        return _numbers[position(entry)];
    }
    // Keeps the node of a value that find did not answer; a value of no node is left out.
    void add(const NQValue& value, uint32_t number) {
        const void* node = value.node();
        if (!node) {
            return;
        }
        _table.reserveOneMore([](uint64_t entry) { return entry & ~uint64_t(UINT32_MAX); });
        const uint64_t hash = hashOf(node);
        _table.slotFor(hash, [](uint64_t) { return false; }) =
            hash | (static_cast<uint64_t>(_values.size()) + 1);
        _table.added();
        _values.push_back(value);
        _numbers.push_back(number);
    }

private:
    static uint64_t hashOf(const void* node) {
        return NQStableHash::mixBits(reinterpret_cast<std::uintptr_t>(node)) & ~uint64_t(UINT32_MAX);
    }
    static std::size_t position(uint64_t entry) { return static_cast<std::size_t>(entry & UINT32_MAX) - 1; }
    bool matches(uint64_t entry, uint64_t hash, const NQValue& value) const {
        return (entry & ~uint64_t(UINT32_MAX)) == hash && _values[position(entry)].isSameNode(value);
    }

    NQSlotTable _table;
    // Kept in blocks, so that growing never copies what is kept.
    std::deque<NQValue> _values;
    std::deque<uint32_t> _numbers;
};
