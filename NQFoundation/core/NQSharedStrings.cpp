/*
 * Interns texts as string values in sixteen hash tables, each behind its own mutex. A request
 * hashes the text to choose a part, which answers a copy of its kept value or makes and keeps a
 * new one. When a part reaches its limit, it drops the values whose reference count shows no
 * holder outside the table.
 */
#include "NQFoundation/core/NQSharedStrings.h"

#include "NQFoundation/core/NQValueStorage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>()(text);
    }
    // Must hash as the plain text does, since find looks up a string_view among stored values.
    std::size_t operator()(const NQValue& value) const noexcept { return (*this)(value.stringView()); }
};

struct TextEqual {
    using is_transparent = void;
    static std::string_view textOf(std::string_view text) { return text; }
    static std::string_view textOf(const NQValue& value) { return value.stringView(); }
    template <typename A, typename B> bool operator()(const A& a, const B& b) const noexcept {
        return textOf(a) == textOf(b);
    }
};

// Whether the table's copy is the only one left: nothing else can take a new
// copy without the part's lock, so a text found so stays unheld.
bool onlyTheTableHolds(const NQValue& value) {
    const nqvalue_detail::Owner* owner = nqvalue_detail::ownerOf(NQValueBuilderAccess::raw(value));
    return owner->references.load(std::memory_order_acquire) == 1;
}

class Part {
public:
    NQValue string(std::string_view text) {
        std::scoped_lock lock(_mutex);
        if (auto found = _texts.find(text); found != _texts.end()) {
            return *found;
        }
        NQValue made = NQValue::string(text);
        _texts.insert(made);
        // The local copy in made counts as a second reference, so the new text survives this
        // pruning. If 40 of 64 texts remain, the next pruning waits for 80; if 10 remain, for 64.
        if (_texts.size() >= _entriesBeforePruning) {
            std::erase_if(_texts, onlyTheTableHolds);
            _entriesBeforePruning = std::max(smallestPruningSize, 2 * _texts.size());
        }
        return made;
    }

    std::size_t size() const {
        std::scoped_lock lock(_mutex);
        return _texts.size();
    }

private:
    static constexpr std::size_t smallestPruningSize = 64;

    mutable std::mutex _mutex;
    std::unordered_set<NQValue, TextHash, TextEqual> _texts;
    std::size_t _entriesBeforePruning = smallestPruningSize;
};

constexpr std::size_t partCount = 16;

std::array<Part, partCount>& parts() {
    static std::array<Part, partCount> all;
    return all;
}

} // namespace

NQValue NQSharedStrings::string(std::string_view text) {
    // The high bits pick the part; the table inside uses the low ones.
    return parts()[(TextHash()(text) >> 32) % partCount].string(text);
}

std::size_t NQSharedStrings::size() {
    // Parts are locked one after another, so the total may mix moments while other threads add
    // texts.
    std::size_t total = 0;
    for (const Part& part : parts()) {
        total += part.size();
    }
    return total;
}
