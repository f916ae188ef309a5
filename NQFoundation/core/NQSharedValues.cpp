#include "NQFoundation/core/NQSharedValues.h"

#include "NQFoundation/core/NQStableHash.h"
#include "NQFoundation/core/NQValueStorage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace {

using nqvalue_detail::RawValue;

RawValue rawOf(const NQValue& value) {
    return NQValueBuilderAccess::raw(value);
}

// Whether the value can be kept in the table: no object anywhere in it, and
// every payload in it a heap block of its own.
bool isShareable(const NQValue& value) {
    const RawValue raw = rawOf(value);
    if (raw.type == NQValueType::Object) {
        return false;
    }
    if (!nqvalue_detail::holdsPayload(raw.type)) {
        return true;
    }
    if (raw.flags != 0) {
        return false;
    }
    if (value.isArray()) {
        return std::ranges::all_of(value.items(), isShareable);
    }
    if (value.isDictionary()) {
        return std::ranges::all_of(value.members(),
                                   [](const NQValueMember& member) { return isShareable(member.value); });
    }
    return true;
}

uint64_t combined(uint64_t hash, uint64_t part) {
    return NQStableHash::mixBits(hash ^ (part + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2)));
}

uint64_t bytesHash(std::string_view bytes) {
    return std::hash<std::string_view>()(bytes);
}

uint64_t hashOf(const NQValue& value) {
    const RawValue raw = rawOf(value);
    uint64_t hash = uint64_t(raw.type);
    switch (raw.type) {
    case NQValueType::String:
        return combined(hash, bytesHash(value.stringView()));
    case NQValueType::Data: {
        auto bytes = value.asData();
        return combined(hash, bytesHash({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    }
    case NQValueType::Array:
        for (const NQValue& item : value.items()) {
            hash = combined(hash, hashOf(item));
        }
        return hash;
    case NQValueType::Dictionary:
        for (const NQValueMember& member : value.members()) {
            hash = combined(combined(hash, bytesHash(member.key)), hashOf(member.value));
        }
        return hash;
    default:
        return combined(combined(hash, raw.flags), raw.bits);
    }
}

// Equal in every part: same types and flags throughout (1 is not 1.0, a
// signed integer not an unsigned one), members in the same order.
bool same(const NQValue& a, const NQValue& b) {
    const RawValue x = rawOf(a);
    const RawValue y = rawOf(b);
    if (x.type != y.type || x.size != y.size) {
        return false;
    }
    switch (x.type) {
    case NQValueType::String:
        return a.stringView() == b.stringView();
    case NQValueType::Data:
        return x.size == 0 || std::memcmp(a.asData().data(), b.asData().data(), x.size) == 0;
    case NQValueType::Array:
        return std::ranges::equal(a.items(), b.items(), same);
    case NQValueType::Dictionary:
        return std::ranges::equal(a.members(), b.members(),
                                  [](const NQValueMember& m, const NQValueMember& n) {
                                      return m.key == n.key && same(m.value, n.value);
                                  });
    default:
        return x.flags == y.flags && x.bits == y.bits;
    }
}

uint64_t stringHash(std::string_view text) {
    return combined(uint64_t(NQValueType::String), bytesHash(text));
}

// A key looked for, with its hash, which is worked out once, before any lock is taken.
template <typename Key> struct Sought {
    const Key& key;
    std::size_t hash;
};

struct ValueHash {
    using is_transparent = void;
    std::size_t operator()(const NQValue& value) const noexcept { return hashOf(value); }
    template <typename Key> std::size_t operator()(const Sought<Key>& sought) const noexcept {
        return sought.hash;
    }
};

struct ValueEqual {
    using is_transparent = void;
    static bool equal(std::string_view text, const NQValue& value) {
        return value.isString() && value.stringView() == text;
    }
    static bool equal(const NQValue& a, const NQValue& b) { return same(a, b); }
    bool operator()(const NQValue& a, const NQValue& b) const noexcept { return same(a, b); }
    template <typename Key> bool operator()(const Sought<Key>& sought, const NQValue& value) const noexcept {
        return equal(sought.key, value);
    }
    template <typename Key> bool operator()(const NQValue& value, const Sought<Key>& sought) const noexcept {
        return equal(sought.key, value);
    }
};

using ValueSet = std::unordered_set<NQValue, ValueHash, ValueEqual>;

// Whether the table's copy is the only one left: nothing else can take a new
// copy without the part's lock, so a value found so stays unheld.
bool onlyTheTableHolds(const NQValue& value) {
    const nqvalue_detail::Owner* owner = nqvalue_detail::ownerOf(rawOf(value));
    return owner->references.load(std::memory_order_acquire) == 1;
}

class Part {
public:
    // The kept value equal to the key, or the one `make` answers, kept from now on.
    template <typename Key, typename Make> NQValue value(const Sought<Key>& sought, Make make) {
        std::scoped_lock lock(_mutex);
        if (auto found = _values.find(sought); found != _values.end()) {
            return *found;
        }
        NQValue made = make();
        _values.insert(made);
        if (_values.size() >= _entriesBeforePruning) {
            std::erase_if(_values, onlyTheTableHolds);
            _entriesBeforePruning = std::max(smallestPruningSize, 2 * _values.size());
        }
        return made;
    }

    std::size_t size() const {
        std::scoped_lock lock(_mutex);
        return _values.size();
    }

private:
    static constexpr std::size_t smallestPruningSize = 32;

    mutable std::mutex _mutex;
    ValueSet _values;
    std::size_t _entriesBeforePruning = smallestPruningSize;
};

// Enough parts that threads asking for different values at once seldom
// meet at one lock.
constexpr std::size_t partCount = 128;

std::array<Part, partCount>& parts() {
    static std::array<Part, partCount> all;
    return all;
}

// The high bits pick the part; the table inside uses the low ones.
Part& partOf(std::size_t hash) {
    return parts()[(hash >> 32) % partCount];
}

// The memo of the thread's outermost ThreadMemo, if one lives.
thread_local ValueSet* threadMemo = nullptr;

// The shared value equal to `key`: the one in the thread's memo, else the
// one the shared table answers, which the memo then keeps.
template <typename Key, typename Make> NQValue sharedValue(const Key& key, std::size_t hash, Make make) {
    const Sought<Key> sought{key, hash};
    if (!threadMemo) {
        return partOf(hash).value(sought, make);
    }
    if (auto found = threadMemo->find(sought); found != threadMemo->end()) {
        return *found;
    }
    NQValue shared = partOf(hash).value(sought, make);
    threadMemo->insert(shared);
    return shared;
}

} // namespace

struct NQSharedValues::ThreadMemo::Table {
    ValueSet values;
};

NQSharedValues::ThreadMemo::ThreadMemo() {
    if (!threadMemo) {
        _table = std::make_unique<Table>();
        threadMemo = &_table->values;
    }
}

NQSharedValues::ThreadMemo::~ThreadMemo() {
    if (_table) {
        threadMemo = nullptr;
    }
}

NQValue NQSharedValues::value(const NQValue& value) {
    if (!nqvalue_detail::holdsPayload(value.type()) || !isShareable(value)) {
        return value;
    }
    return sharedValue(value, hashOf(value), [&] { return value; });
}

NQValue NQSharedValues::string(std::string_view text) {
    return sharedValue(text, stringHash(text), [&] { return NQValue::string(text); });
}

NQValue NQSharedValues::text(const std::optional<std::string>& text) {
    return text ? string(*text) : NQValue();
}

std::optional<std::string> NQSharedValues::textOf(const NQValue& kept) {
    if (!kept.isString()) {
        return std::nullopt;
    }
    return std::string(kept.stringView());
}

std::size_t NQSharedValues::size() {
    std::size_t total = 0;
    for (const Part& part : parts()) {
        total += part.size();
    }
    return total;
}
