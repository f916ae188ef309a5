#include "NQFoundation/core/NQValueStorage.h"

#include "NQFoundation/core/NQObject.h"

#include <algorithm>
#include <memory>

namespace nqvalue_detail {

namespace {

constexpr uint8_t smallestBlockShift = 9;
constexpr uint8_t largestBlockShift = 23;

uint8_t log2Ceiling(std::size_t size) {
    return static_cast<uint8_t>(std::bit_width(std::max<std::size_t>(size, 2) - 1));
}

} // namespace

const NQValueMember* findMember(const NQValueMember* members, uint32_t count, std::string_view key) {
    if (!hasIndex(count)) {
        for (uint32_t position = 0; position < count; ++position) {
            if (members[position].key == key) {
                return members + position;
            }
        }
        return nullptr;
    }
    const auto* index = reinterpret_cast<const uint32_t*>(members + count);
    uint32_t mask = indexSlots(count) - 1;
    for (uint32_t slot = static_cast<uint32_t>(hashKey(key)) & mask; index[slot] != 0;
         slot = (slot + 1) & mask) {
        if (members[index[slot] - 1].key == key) {
            return members + index[slot] - 1;
        }
    }
    return nullptr;
}

void* allocateHeapPayload(NQValueType type, uint32_t count, std::size_t bytes) {
    void* memory = ::operator new(heapHeaderBytes + bytes);
    auto* owner = new (memory) Owner();
    owner->heapType = type;
    owner->count = count;
    return static_cast<char*>(memory) + heapHeaderBytes;
}

Arena::Arena(std::size_t sizeHint)
    : _nextBlockShift(std::clamp(log2Ceiling(sizeHint * 2), smallestBlockShift, largestBlockShift)) {}

Arena::~Arena() {
    while (_last) {
        Block* previous = _last->previous;
        ::operator delete(_last, std::align_val_t(std::size_t(1) << _last->shift));
        _last = previous;
    }
}

Arena::Block* Arena::newBlock(uint8_t shift) {
    std::size_t size = std::size_t(1) << shift;
    auto* block = new (::operator new(size, std::align_val_t(size))) Block{this, _last, shift};
    _last = block;
    return block;
}

Arena::Allocation Arena::allocateInNewBlock(std::size_t bytes) {
    // Room for the header, the worst alignment padding and the byte that keeps
    // a zero-sized payload inside its block.
    std::size_t needed = blockHeaderBytes + bytes + alignof(std::max_align_t) + 1;
    if (needed > (std::size_t(1) << _nextBlockShift) / 2) {
        // A large payload gets a block of its own; the current block stays in use.
        uint8_t shift = log2Ceiling(needed);
        return {reinterpret_cast<char*>(newBlock(shift)) + blockHeaderBytes, shift};
    }
    Block* block = newBlock(_nextBlockShift);
    _blockShift = _nextBlockShift;
    _cursor = reinterpret_cast<char*>(block) + blockHeaderBytes;
    _end = reinterpret_cast<char*>(block) + (std::size_t(1) << _blockShift);
    _nextBlockShift = std::min<uint8_t>(_nextBlockShift + 1, largestBlockShift);
    void* result = _cursor;
    _cursor += bytes;
    return {result, _blockShift};
}

void destroyOwner(Owner* owner) noexcept {
    if (owner->heapType == NQValueType::Absent) {
        delete static_cast<Arena*>(owner);
        return;
    }
    char* payload = reinterpret_cast<char*>(owner) + heapHeaderBytes;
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
