#pragma once

#include "NQFoundation/archiving/NQSlotTable.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQStableHash.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The number of each object an archiver met, by address. Each object is
// retained until the table is cleared, so that no address can stand for two
// objects. A slot holds where the object is kept and the high half of its
// address's hash, which picks the slot and which a lookup compares before it
// looks at the object, so that growing the table looks at no object.
template <typename Number> class NQObjectNumbers {
public:
    // The high half of the hash of the object's address, which picks its slot.
    static uint64_t hashOf(const NQObject* object) {
        return NQStableHash::mixBits(reinterpret_cast<std::uintptr_t>(object)) & ~uint64_t(UINT32_MAX);
    }

    // Changes nothing, so that several threads may look objects up at once while nothing is added.
    std::optional<Number> find(const NQObject* object) const {
        const uint64_t hash = hashOf(object);
        const uint64_t entry = _table.find(hash, [&](uint64_t slot) { return matches(slot, hash, object); });
        if (entry == 0) {
            return std::nullopt;
        }
        return _numbers[position(entry)];
    }
    // The number of the object, and whether it was met for the first time:
    // then it is kept, retained, with the number 0 for its caller to set.
    // One lookup, since nearly every object is met for the first time.
    // An object handed over (an rvalue) is moved in, so that its count of owners is not touched.
    template <typename Object> std::pair<Number&, bool> emplace(Object&& object) {
        _table.reserveOneMore([](uint64_t entry) { return entry & ~uint64_t(UINT32_MAX); });
        const uint64_t hash = hashOf(object.get());
        uint64_t& entry =
            _table.slotFor(hash, [&](uint64_t slot) { return matches(slot, hash, object.get()); });
        if (entry != 0) {
            return {_numbers[position(entry)], false};
        }
        entry = hash | (static_cast<uint64_t>(_objects.size()) + 1);
        _table.added();
        _objects.push_back(std::forward<Object>(object));
        return {_numbers.emplace_back(0), true};
    }
    // Each object, retained, and its number, in the order they were met.
    // Walked side by side: finding each index in the blocks anew costs more
    // than the visit of most objects.
    template <typename Visit> void forEach(Visit visit) const {
        auto number = _numbers.begin();
        for (auto object = _objects.begin(); object != _objects.end(); ++object, ++number) {
            visit(*object, *number);
        }
    }
    // The same, each object handed over, leaving the table empty.
    template <typename Visit> void drain(Visit visit) {
        auto number = _numbers.begin();
        for (auto object = _objects.begin(); object != _objects.end(); ++object, ++number) {
            visit(std::move(*object), *number);
        }
        clear();
    }
    std::size_t size() const { return _objects.size(); }
    void clear() {
        _table.clear();
        _objects = {};
        _numbers = {};
    }

    // The objects of another table, with each number changed: they and
    // their slots are taken as they are, without a lookup.
    template <typename Other, typename Renumber>
    static NQObjectNumbers renumbered(NQObjectNumbers<Other>&& other, Renumber renumber) {
        NQObjectNumbers table;
        table._table = std::move(other._table);
        table._objects = std::move(other._objects);
        table._numbers.resize(other._numbers.size());
        std::ranges::transform(other._numbers, table._numbers.begin(), renumber);
        other.clear();
        return table;
    }
    // Takes in the objects of another table, none of which this one holds:
    // the smaller table goes into the larger.
    void join(NQObjectNumbers&& other) {
        if (other.size() > size()) {
            std::swap(*this, other);
        }
        other.drain([this](std::shared_ptr<const NQObject>&& object, Number number) {
            emplace(std::move(object)).first = number;
        });
    }

private:
    template <typename> friend class NQObjectNumbers;
    static std::size_t position(uint64_t entry) { return static_cast<std::size_t>(entry & UINT32_MAX) - 1; }
    bool matches(uint64_t entry, uint64_t hash, const NQObject* object) const {
        return (entry & ~uint64_t(UINT32_MAX)) == hash && _objects[position(entry)].get() == object;
    }

    NQSlotTable _table;
    // Kept in blocks, so that growing never copies what is kept.
    std::deque<std::shared_ptr<const NQObject>> _objects;
    std::deque<Number> _numbers;
};

// The same, in tables of their own by the top bits of the objects' hashes
// (which pick no slot within a table), so that threads may each fill, join or
// empty tables of their own at once. A table of one shard is a plain one.
template <typename Number> class NQObjectShards {
public:
    // 64 shards: enough that threads taking shards each seldom wait for one another.
    static constexpr unsigned threadedShardBits = 6;

    explicit NQObjectShards(unsigned shardBits = 0)
        : _shards(std::size_t(1) << shardBits), _shardBits(shardBits) {}

    std::size_t shardCount() const { return _shards.size(); }
    std::size_t shardOf(const NQObject* object) const {
        return _shardBits == 0
                   ? 0
                   : static_cast<std::size_t>(NQObjectNumbers<Number>::hashOf(object) >> (64 - _shardBits));
    }
    NQObjectNumbers<Number>& shard(std::size_t index) { return _shards[index]; }

    std::optional<Number> find(const NQObject* object) const { return _shards[shardOf(object)].find(object); }
    template <typename Object> std::pair<Number&, bool> emplace(Object&& object) {
        return _shards[shardOf(object.get())].emplace(std::forward<Object>(object));
    }
    void clear() {
        for (NQObjectNumbers<Number>& shard : _shards) {
            shard.clear();
        }
    }

private:
    std::vector<NQObjectNumbers<Number>> _shards;
    unsigned _shardBits;
};
