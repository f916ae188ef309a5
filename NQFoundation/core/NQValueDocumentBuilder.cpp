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

NQValueDocumentBuilder::NQValueDocumentBuilder(std::size_t sizeHint)
    : _stack(std::make_unique<RawValue[]>(initialStackEntries)), _stackSlots(initialStackEntries),
      _sizeHint(sizeHint) {
    _starts.reserve(initialOpenContainers);
}

NQValueDocumentBuilder::~NQValueDocumentBuilder() {
    if (_arena) {
        releaseOwner(_arena);
    }
}

Arena& NQValueDocumentBuilder::createArena() {
    _arena = Arena::create(_sizeHint);
    return *_arena;
}

void NQValueDocumentBuilder::growStack() {
    auto larger = std::make_unique<RawValue[]>(_stackSlots * 2);
    std::copy_n(_stack.get(), _top, larger.get());
    _stack = std::move(larger);
    _stackSlots *= 2;
}

void NQValueDocumentBuilder::pushBytesMakingRoom(NQValueType type, const void* bytes, std::size_t size) {
    if (size > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("NQValueDocumentBuilder: more than 4 GiB of text or data");
    }
    appendBytes(type, bytes, size);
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
    if (_stackSlots > retainedStackEntries) {
        _stack = std::make_unique<RawValue[]>(initialStackEntries);
        _stackSlots = initialStackEntries;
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
