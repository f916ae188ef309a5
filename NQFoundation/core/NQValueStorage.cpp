#include "NQFoundation/core/NQValueStorage.h"

#include "NQFoundation/core/NQObject.h"

#include <algorithm>
#include <memory>

namespace nqvalue_detail {

namespace {

constexpr uint8_t smallestBlockShift = 7;
constexpr uint8_t largestBlockShift = 15;

uint8_t log2Ceiling(std::size_t size) {
    return static_cast<uint8_t>(std::bit_width(std::max<std::size_t>(size, 2) - 1));
}

uint8_t log2Floor(std::size_t size) {
    return static_cast<uint8_t>(std::bit_width(std::max<std::size_t>(size, 1)) - 1);
}

} // namespace

KeyFilter makeKeyFilter(const NQValueMember* members, uint32_t count) {
    KeyFilter filter = 0;
    for (uint32_t position = 0; position < count; ++position) {
        filter |= keyFilterBits(members[position].key);
    }
    return filter;
}

bool filterExcludesMakingFilter(const NQValueMember* members, uint32_t count, std::string_view key) {
    KeyFilter filter = makeKeyFilter(members, count);
    keyFilterSlot(members).store(filter, std::memory_order_relaxed);
    return ((filter >> keyTag(key)) & 1) == 0;
}

const NQValueMember* findMemberMakingFilter(const NQValueMember* members, uint32_t count,
                                            std::string_view key) {
    return filterExcludesMakingFilter(members, count, key) ? nullptr : scanMembers(members, count, key);
}

// Past the filter: through the index, or member by member.
const NQValueMember* scanMembers(const NQValueMember* members, uint32_t count, std::string_view key) {
    if (!hasIndex(count)) {
        for (uint32_t position = 0; position < count; ++position) {
            if (sameKey(members[position].key, key)) {
                return members + position;
            }
        }
        return nullptr;
    }
    const auto* index = reinterpret_cast<const uint32_t*>(members + count);
    uint32_t mask = indexSlots(count) - 1;
    for (uint32_t slot = static_cast<uint32_t>(hashKey(key)) & mask; index[slot] != 0;
         slot = (slot + 1) & mask) {
        if (sameKey(members[index[slot] - 1].key, key)) {
            return members + index[slot] - 1;
        }
    }
    return nullptr;
}

void* allocateHeapPayload(NQValueType type, uint32_t count, std::size_t bytes) {
    // At least one byte past the header, so that the payload address of an
    // empty text lies inside its allocation: a leak checker counts a value
    // that still holds it as a reference only then.
    const std::size_t header = heapHeaderBytesOf(type);
    void* memory = ::operator new(header + std::max<std::size_t>(bytes, 1));
    auto* owner = new (memory) Owner();
    owner->heapType = type;
    owner->count = count;
    return static_cast<char*>(memory) + header;
}

Arena* Arena::create(std::size_t sizeHint) {
    // A small document's values take up to about twice its source: the first
    // block is the largest power of two within that, and the blocks after it
    // start small, so that a document a little larger than its first block
    // wastes little of the next. A large document has blocks of the largest
    // size only.
    uint8_t shift = std::clamp(log2Floor(blockHeaderBytes + sizeof(Arena) + sizeHint * 2), smallestBlockShift,
                               largestBlockShift);
    Block* block = newBlock(shift, nullptr, nullptr);
    char* start = reinterpret_cast<char*>(block) + blockHeaderBytes;
    auto* arena = new (start) Arena();
    block->owner = arena;
    // The arena's size keeps the payloads that follow it aligned.
    arena->useBlock(block, start + sizeof(Arena));
    arena->_nextBlockShift =
        shift == largestBlockShift ? shift : std::max<uint8_t>(shift - 2, smallestBlockShift);
    return arena;
}

void Arena::destroy(Arena* arena) noexcept {
    Block* block = arena->_last;
    arena->~Arena();
    // The first block, which held the arena, is the last in the list.
    while (block) {
        Block* previous = block->previous;
        ::operator delete(block, std::align_val_t(std::size_t(1) << block->shift));
        block = previous;
    }
}

Arena::Block* Arena::newBlock(uint8_t shift, Owner* owner, Block* previous) {
    std::size_t size = std::size_t(1) << shift;
    return new (::operator new(size, std::align_val_t(size))) Block{owner, previous, shift};
}

void Arena::useBlock(Block* block, char* from) {
    _last = block;
    _blockShift = block->shift;
    _cursor = from;
    _end = reinterpret_cast<char*>(block) + (std::size_t(1) << block->shift);
}

Arena::Allocation Arena::allocateInNewBlock(std::size_t bytes) {
    // Room for the header, the worst alignment padding and the byte that keeps
    // a zero-sized payload inside its block.
    std::size_t needed = blockHeaderBytes + bytes + alignof(std::max_align_t) + 1;
    if (needed > (std::size_t(1) << _nextBlockShift) / 2) {
        // A large payload gets a block of its own; the current block stays in use.
        uint8_t shift = log2Ceiling(needed);
        _last = newBlock(shift, this, _last);
        return {reinterpret_cast<char*>(_last) + blockHeaderBytes, shift};
    }
    // Past the header, a block is aligned for every payload.
    Block* block = newBlock(_nextBlockShift, this, _last);
    useBlock(block, reinterpret_cast<char*>(block) + blockHeaderBytes);
    _nextBlockShift = std::min<uint8_t>(_nextBlockShift + 1, largestBlockShift);
    void* result = _cursor;
    _cursor += bytes;
    return {result, _blockShift};
}

void destroyOwner(Owner* owner) noexcept {
    if (owner->heapType == NQValueType::Absent) {
        Arena::destroy(static_cast<Arena*>(owner));
        return;
    }
    char* payload = reinterpret_cast<char*>(owner) + heapHeaderBytesOf(owner->heapType);
    switch (owner->heapType) {
    case NQValueType::Array:
        std::destroy_n(reinterpret_cast<NQValue*>(payload), owner->count);
        break;
    case NQValueType::Dictionary:
        std::destroy_n(reinterpret_cast<NQValueMember*>(payload), owner->count);
        break;
    case NQValueType::Object:
        std::destroy_at(reinterpret_cast<std::shared_ptr<NQObject>*>(payload));
        break;
    default:
        break;
    }
    owner->~Owner();
    ::operator delete(owner);
}

} // namespace nqvalue_detail
