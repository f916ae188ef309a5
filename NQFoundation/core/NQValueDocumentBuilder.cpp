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
    _stack.resize(initialStackEntries);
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

void NQValueDocumentBuilder::growStack() {
    _stack.resize(_stack.size() * 2);
}

// The stack's slots are all there, in use up to _top: a push that finds a
// slot free stores and counts, and so calls nothing.
[[gnu::always_inline]] inline void NQValueDocumentBuilder::push(const RawValue& value) {
    if (_top == _stack.size()) [[unlikely]] {
        growStack();
    }
    _stack[_top++] = value;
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

// Most strings and keys are short and find room in the block and on the
// stack: for them the copy is laid down by code that calls nothing, and so
// saves no registers; the others first make the room.
[[gnu::always_inline]] inline void NQValueDocumentBuilder::appendBytes(NQValueType type, const void* bytes,
                                                                       std::size_t size) {
    Arena::Allocation payload = arena().allocate(size, 1);
    push(NQValueBuilderAccess::rawPayload(type, static_cast<uint32_t>(size), payload.address,
                                          payload.blockShift));
    // Last, as these stores may alias anything, the stack's own pointers too.
    copyBytes(payload.address, bytes, size);
}

void NQValueDocumentBuilder::pushBytes(NQValueType type, const void* bytes, std::size_t size) {
    if (size <= shortBytes && _arena && _arena->hasRoom(size) && _top < _stack.size()) [[likely]] {
        appendBytes(type, bytes, size);
        return;
    }
    pushBytesMakingRoom(type, bytes, size);
}

void NQValueDocumentBuilder::pushBytesMakingRoom(NQValueType type, const void* bytes, std::size_t size) {
    if (size > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("NQValueDocumentBuilder: more than 4 GiB of text or data");
    }
    appendBytes(type, bytes, size);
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
    _starts.push_back(_top);
}

void NQValueDocumentBuilder::startDictionary() {
    _starts.push_back(_top);
}

void NQValueDocumentBuilder::endArray() {
    std::size_t first = _starts.back();
    _starts.pop_back();
    auto count = static_cast<uint32_t>(_top - first);
    Arena::Allocation payload = arena().allocate(count * sizeof(NQValue), alignof(NQValue));
    auto* items = static_cast<NQValue*>(payload.address);
    for (uint32_t i = 0; i < count; ++i) {
        NQValueBuilderAccess::place(items + i, _stack[first + i]);
    }
    _top = first;
    push(NQValueBuilderAccess::rawPayload(NQValueType::Array, count, payload.address, payload.blockShift));
}

void NQValueDocumentBuilder::endDictionary() {
    std::size_t first = _starts.back();
    auto count = static_cast<uint32_t>((_top - first) / 2);
    Arena::Allocation payload =
        arena().allocate(keyFilterBytes + dictionaryPayloadBytes(count), alignof(NQValueMember));
    auto* members = reinterpret_cast<NQValueMember*>(static_cast<char*>(payload.address) + keyFilterBytes);
    clearKeyFilter(members);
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
    _top = first;
    push(NQValueBuilderAccess::rawPayload(NQValueType::Dictionary, count, members, payload.blockShift));
}

// Moves each repeated key's last value to the key's first place and drops the later pairs.
void NQValueDocumentBuilder::removeRepeatedKeys(std::size_t first) {
    std::unordered_map<std::string_view, std::size_t> places;
    std::size_t kept = first;
    for (std::size_t pair = first; pair < _top; pair += 2) {
        auto [found, added] = places.emplace(textOf(_stack[pair]), kept);
        if (added) {
            _stack[kept] = _stack[pair];
            _stack[kept + 1] = _stack[pair + 1];
            kept += 2;
        } else {
            _stack[found->second + 1] = _stack[pair + 1];
        }
    }
    _top = kept;
}

NQValue NQValueDocumentBuilder::finish() {
    RawValue root{NQValueType::Absent, 0, 0, 0};
    if (_starts.empty() && _top == 1) {
        root = _stack[0];
    }
    _top = 0;
    if (_stack.size() > retainedStackEntries) {
        std::vector<RawValue>(initialStackEntries).swap(_stack);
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
