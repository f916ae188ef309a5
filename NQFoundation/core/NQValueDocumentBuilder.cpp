#include "NQFoundation/core/NQValueDocumentBuilder.h"

#include "NQFoundation/core/NQValueStorage.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

using namespace nqvalue_detail;

namespace {

constexpr std::size_t initialStackEntries = 64;
constexpr std::size_t initialOpenContainers = 16;
// Past this, finish() gives the room back rather than keep it for the next document.
constexpr std::size_t retainedStackEntries = 4096;

std::string_view textOf(const RawValue& text) {
    return {reinterpret_cast<const char*>(static_cast<std::uintptr_t>(text.bits)), text.size};
}

// Keys and most strings of a document are short: they are read as two
// overlapping words (bytes, below 4) rather than through memcpy or memcmp.
// Answers whether every visit answered true, or none for a longer run.
template <typename Visit>
[[gnu::always_inline]] inline std::optional<bool> visitShort(std::size_t length, Visit visit) {
    if (length > 16) {
        return std::nullopt;
    }
    if (length >= 8) {
        return visit(0, uint64_t()) && visit(length - 8, uint64_t());
    }
    if (length >= 4) {
        return visit(0, uint32_t()) && visit(length - 4, uint32_t());
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (!visit(i, uint8_t())) {
            return false;
        }
    }
    return true;
}

[[gnu::always_inline]] inline void copyBytes(void* target, const void* source, std::size_t length) {
    auto* to = static_cast<char*>(target);
    const auto* from = static_cast<const char*>(source);
    auto moved = visitShort(length, [&](std::size_t offset, auto word) {
        std::memcpy(&word, from + offset, sizeof word);
        std::memcpy(to + offset, &word, sizeof word);
        return true;
    });
    if (!moved) {
        std::memcpy(to, from, length);
    }
}

[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, std::size_t length) {
    auto same = visitShort(length, [&](std::size_t offset, auto word) {
        decltype(word) other;
        std::memcpy(&word, a + offset, sizeof word);
        std::memcpy(&other, b + offset, sizeof other);
        return word == other;
    });
    return same ? *same : std::memcmp(a, b, length) == 0;
}

bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

// Whether a key of these members repeats. A dictionary large enough for an
// index has it filled on the way; a smaller one, the usual kind, compares its
// few keys with each other.
bool hasRepeatedKey(NQValueMember* members, uint32_t count) {
    if (hasIndex(count)) {
        return !fillIndex(members, count);
    }
    for (uint32_t i = 1; i < count; ++i) {
        for (uint32_t j = 0; j < i; ++j) {
            if (sameKey(members[i].key, members[j].key)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

NQValueDocumentBuilder::NQValueDocumentBuilder(std::size_t sizeHint) : _sizeHint(sizeHint) {
    _stack.reserve(initialStackEntries);
    _starts.reserve(initialOpenContainers);
}

NQValueDocumentBuilder::~NQValueDocumentBuilder() {
    if (_arena) {
        releaseOwner(_arena);
    }
}

Arena& NQValueDocumentBuilder::arena() {
    if (!_arena) {
        _arena = Arena::create(_sizeHint);
    }
    return *_arena;
}

void NQValueDocumentBuilder::push(const RawValue& value) {
    _stack.push_back(value);
}

void NQValueDocumentBuilder::null() {
    push({NQValueType::Null, 0, 0, 0});
}

void NQValueDocumentBuilder::boolean(bool value) {
    push({NQValueType::Boolean, 0, 0, value ? 1u : 0u});
}

void NQValueDocumentBuilder::integer(int64_t value) {
    push({NQValueType::Integer, 0, 0, static_cast<uint64_t>(value)});
}

void NQValueDocumentBuilder::unsignedInteger(uint64_t value) {
    push({NQValueType::Integer, unsignedFlag, 0, value});
}

void NQValueDocumentBuilder::real(double value) {
    push({NQValueType::Real, 0, 0, std::bit_cast<uint64_t>(value)});
}

void NQValueDocumentBuilder::date(NQDate value) {
    push({NQValueType::Date, 0, 0, std::bit_cast<uint64_t>(value.timeIntervalSinceReferenceDate)});
}

void NQValueDocumentBuilder::pushBytes(NQValueType type, const void* bytes, std::size_t size) {
    if (size > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("NQValueDocumentBuilder: more than 4 GiB of text or data");
    }
    Arena::Allocation payload = arena().allocate(size, 1);
    copyBytes(payload.address, bytes, size);
    push(NQValueBuilderAccess::rawPayload(type, static_cast<uint32_t>(size), payload.address,
                                          payload.blockShift));
}

void NQValueDocumentBuilder::string(std::string_view text) {
    pushBytes(NQValueType::String, text.data(), text.size());
}

void NQValueDocumentBuilder::data(std::span<const uint8_t> bytes) {
    pushBytes(NQValueType::Data, bytes.data(), bytes.size());
}

void NQValueDocumentBuilder::key(std::string_view text) {
    string(text);
}

void NQValueDocumentBuilder::startArray() {
    _starts.push_back(_stack.size());
}

void NQValueDocumentBuilder::startDictionary() {
    _starts.push_back(_stack.size());
}

void NQValueDocumentBuilder::endArray() {
    std::size_t first = _starts.back();
    _starts.pop_back();
    auto count = static_cast<uint32_t>(_stack.size() - first);
    Arena::Allocation payload = arena().allocate(count * sizeof(NQValue), alignof(NQValue));
    auto* items = static_cast<NQValue*>(payload.address);
    for (uint32_t i = 0; i < count; ++i) {
        NQValueBuilderAccess::place(items + i, _stack[first + i]);
    }
    _stack.resize(first);
    push(NQValueBuilderAccess::rawPayload(NQValueType::Array, count, payload.address, payload.blockShift));
}

void NQValueDocumentBuilder::endDictionary() {
    std::size_t first = _starts.back();
    auto count = static_cast<uint32_t>((_stack.size() - first) / 2);
    Arena::Allocation payload = arena().allocate(dictionaryPayloadBytes(count), alignof(NQValueMember));
    auto* members = static_cast<NQValueMember*>(payload.address);
    for (uint32_t i = 0; i < count; ++i) {
        NQValueBuilderAccess::placeMember(members + i, textOf(_stack[first + 2 * i]),
                                          _stack[first + 2 * i + 1]);
    }
    if (hasRepeatedKey(members, count)) {
        // The members laid down stay unused in the arena; repeated keys are rare.
        removeRepeatedKeys(first);
        return endDictionary();
    }
    _starts.pop_back();
    _stack.resize(first);
    push(NQValueBuilderAccess::rawPayload(NQValueType::Dictionary, count, payload.address,
                                          payload.blockShift));
}

// Moves each repeated key's last value to the key's first place and drops the later pairs.
void NQValueDocumentBuilder::removeRepeatedKeys(std::size_t first) {
    std::unordered_map<std::string_view, std::size_t> places;
    std::size_t kept = first;
    for (std::size_t pair = first; pair < _stack.size(); pair += 2) {
        auto [found, added] = places.emplace(textOf(_stack[pair]), kept);
        if (added) {
            _stack[kept] = _stack[pair];
            _stack[kept + 1] = _stack[pair + 1];
            kept += 2;
        } else {
            _stack[found->second + 1] = _stack[pair + 1];
        }
    }
    _stack.resize(kept);
}

NQValue NQValueDocumentBuilder::finish() {
    RawValue root{NQValueType::Absent, 0, 0, 0};
    if (_starts.empty() && _stack.size() == 1) {
        root = _stack.back();
    }
    _stack.clear();
    if (_stack.capacity() > retainedStackEntries) {
        std::vector<RawValue>().swap(_stack);
        _stack.reserve(initialStackEntries);
    }
    _starts.clear();
    Arena* arena = std::exchange(_arena, nullptr);
    if (holdsPayload(root.type)) {
        // The value takes over the builder's reference to the arena.
        return NQValueBuilderAccess::adopt(root);
    }
    if (arena) {
        releaseOwner(arena);
    }
    return NQValueBuilderAccess::adopt(root);
}
