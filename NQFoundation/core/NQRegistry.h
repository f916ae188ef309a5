#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A closed set of named entries of one kind (a factory, a reader, a table
// kind), kept in the order they were first registered. The library fills
// each of its registries from an explicit list at initialisation (a static
// initialiser of a static library can be dropped by the linker); a host adds
// its own entries the same way. Registration and lookup may race: every
// access holds the registry's lock, and lookups answer copies.
template <typename Entry> class NQRegistry {
public:
    using Entries = std::vector<std::pair<std::string, Entry>>;

    // Adds the entry, or replaces the one of that name in its place.
    void add(std::string name, Entry entry) {
        std::scoped_lock lock(_mutex);
        if (auto found = _index.find(name); found != _index.end()) {
            _entries[found->second].second = std::move(entry);
            return;
        }
        _index.emplace(name, _entries.size());
        _entries.emplace_back(std::move(name), std::move(entry));
    }

    // Removes the entry of that name, if any.
    void remove(std::string_view name) {
        std::scoped_lock lock(_mutex);
        auto found = _index.find(name);
        if (found == _index.end()) {
            return;
        }
        const std::size_t position = found->second;
        _index.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& entry : _index) {
            if (entry.second > position) {
                --entry.second;
            }
        }
    }

    std::optional<Entry> find(std::string_view name) const {
        std::scoped_lock lock(_mutex);
        auto found = _index.find(name);
        return found == _index.end() ? std::nullopt : std::optional<Entry>(_entries[found->second].second);
    }

    bool contains(std::string_view name) const {
        std::scoped_lock lock(_mutex);
        return _index.find(name) != _index.end();
    }

    // A snapshot of the entries in registration order.
    Entries entries() const {
        std::scoped_lock lock(_mutex);
        return _entries;
    }

    std::vector<std::string> names() const {
        std::scoped_lock lock(_mutex);
        std::vector<std::string> names;
        names.reserve(_entries.size());
        for (const auto& entry : _entries) {
            names.push_back(entry.first);
        }
        return names;
    }

    // Registers an entry for the guard's lifetime, then puts back what was
    // there before (the entry it replaced, or nothing), as a host or a test
    // that stands in for one entry needs.
    class Scoped {
    public:
        Scoped(NQRegistry& registry, std::string name, Entry entry)
            : _registry(registry), _name(std::move(name)), _previous(registry.find(_name)) {
            _registry.add(_name, std::move(entry));
        }
        ~Scoped() {
            if (_previous) {
                _registry.add(_name, std::move(*_previous));
            } else {
                _registry.remove(_name);
            }
        }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        NQRegistry& _registry;
        std::string _name;
        std::optional<Entry> _previous;
    };

private:
    mutable std::mutex _mutex;
    Entries _entries;
    // Name to position in _entries.
    std::map<std::string, std::size_t, std::less<>> _index;
};
