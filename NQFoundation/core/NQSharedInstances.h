#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

// One shared instance per distinct value, for immutable objects that a model
// holds many of with few distinct values (a cell's rectangle, an alignment):
// every caller that asks for an equal key gets the same object, so the model
// keeps one of each and the archive, which keeps shared references shared,
// writes one. Callers on several threads at once get the same instance: every
// access holds the table's lock.
//
// The table holds its instances weakly: an instance lives as long as
// something else holds it, and is made again when asked for after it went.
// Entries whose instances went are dropped each time the table has doubled,
// so it stays within about twice the instances alive.
template <typename T, typename Key, typename Hash = std::hash<Key>> class NQSharedInstances {
public:
    // The instance for the key: the one alive, or the one `make` answers,
    // which is kept for the callers after this one.
    template <typename Make> std::shared_ptr<T> instance(const Key& key, Make&& make) {
        std::scoped_lock lock(_mutex);
        auto [entry, added] = _instances.try_emplace(key);
        if (!added) {
            if (std::shared_ptr<T> alive = entry->second.lock()) {
                return alive;
            }
        }
        std::shared_ptr<T> made = std::forward<Make>(make)();
        entry->second = made;
        if (added && _instances.size() >= _entriesBeforePruning) {
            std::erase_if(_instances, [](const auto& kept) { return kept.second.expired(); });
            _entriesBeforePruning = std::max(smallestPruningSize, 2 * _instances.size());
        }
        return made;
    }

    // Entries kept, alive or not yet dropped.
    std::size_t size() const {
        std::scoped_lock lock(_mutex);
        return _instances.size();
    }

private:
    static constexpr std::size_t smallestPruningSize = 64;

    mutable std::mutex _mutex;
    std::unordered_map<Key, std::weak_ptr<T>, Hash> _instances;
    std::size_t _entriesBeforePruning = smallestPruningSize;
};
