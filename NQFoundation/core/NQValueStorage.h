#pragma once

// How NQValue keeps what does not fit in the value itself. Internal to
// NQFoundation: NQValue.cpp and the document builder use it.
//
// A string, data, array, dictionary or object value points at its payload (the
// bytes, items or members themselves). Every payload has an owner, the
// reference-counted holder of its memory:
// - a heap block holding this one payload, made by NQValue's factories; the
//   owner sits at a fixed distance before the payload, and the elements are
//   ordinary values, each holding its own references;
// - a document arena holding every payload of one parsed document, made by
//   NQValueDocumentBuilder in blocks that are aligned to their own size, with
//   the owner at the start of each block; the value's flags give the block's
//   size, so the owner is found by masking the payload's address. Values inside
//   an arena refer only to that arena or are scalars: they are laid down
//   without references of their own and never destroyed one by one.
// Copying a value out of either (an item, a member) takes a reference to the
// owner, so any part of a document keeps the whole document alive.

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/text/NQString.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace nqvalue_detail {

// Integers: set when the bits are an unsigned 64-bit number.
constexpr uint8_t unsignedFlag = 1;

// Whether a value of this type points at a payload.
inline bool holdsPayload(NQValueType type) {
    constexpr unsigned mask = 1u << unsigned(NQValueType::String) | 1u << unsigned(NQValueType::Data) |
                              1u << unsigned(NQValueType::Array) | 1u << unsigned(NQValueType::Dictionary) |
                              1u << unsigned(NQValueType::Object);
    return (mask >> unsigned(type)) & 1u;
}

struct Owner {
    std::atomic<uint32_t> references{1};
    // Absent for a document arena, else the type of the heap block's one payload.
    NQValueType heapType = NQValueType::Absent;
    // Heap arrays and dictionaries: how many elements to destroy with the block.
    uint32_t count = 0;
};

// A dictionary keeps, just before its members, a filter of its keys: one
// bit for each key's tag (see keyTag), or every bit when some key is not
// ASCII, since such a key may equal an ASCII one, ignoring case, at another
// length. A lookup whose tag's bit is clear finds nothing without reading a
// member. The filter is made by the dictionary's first lookup, so that a
// parse pays nothing for it: 0 stands for one not made yet (a dictionary
// with members has a bit set). Lookups from several threads may each make
// it; they store the same bits.
using KeyFilter = uint64_t;
constexpr std::size_t keyFilterBytes = sizeof(KeyFilter);

// A heap block: its owner, then (for a dictionary) its key filter, then the
// payload, aligned for values. Only a dictionary's header holds a filter: the
// short strings most blocks hold take a smaller allocation without one.
constexpr std::size_t heapHeaderBytes = 16;
static_assert(sizeof(Owner) <= heapHeaderBytes);
inline std::size_t heapHeaderBytesOf(NQValueType type) {
    return type == NQValueType::Dictionary ? heapHeaderBytes + keyFilterBytes : heapHeaderBytes;
}

// Dictionaries with more members than this carry a hash index after their
// members; smaller ones are searched in order.
constexpr uint32_t indexThreshold = 8;

inline bool hasIndex(uint32_t count) {
    return count > indexThreshold;
}
// Slots of the index: a power of two, at most half full.
inline uint32_t indexSlots(uint32_t count) {
    return std::bit_ceil(count * 2);
}
inline std::size_t dictionaryPayloadBytes(uint32_t count) {
    return count * sizeof(NQValueMember) + (hasIndex(count) ? indexSlots(count) * sizeof(uint32_t) : 0);
}

// Keys and most strings are short: they are read as two overlapping words
// (bytes, below 4) rather than through memcpy or memcmp. Answers whether
// every visit answered true, or none for a longer run.
constexpr std::size_t shortBytes = 16;
template <typename Visit>
[[gnu::always_inline]] inline std::optional<bool> visitShort(std::size_t length, Visit visit) {
    if (length > shortBytes) {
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

[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, std::size_t length) {
    auto same = visitShort(length, [&](std::size_t offset, auto word) {
        decltype(word) other;
        std::memcpy(&word, a + offset, sizeof word);
        std::memcpy(&other, b + offset, sizeof other);
        return word == other;
    });
    return same ? *same : std::memcmp(a, b, length) == 0;
}

inline bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

// Six bits from a key's length and its first and last bytes, with ASCII
// letters in lower case: keys that are equal, or equal ignoring ASCII case,
// have the same tag.
inline unsigned keyTag(std::string_view key) {
    uint32_t ends = key.empty() ? 0 : (uint32_t(uint8_t(key.front())) << 8 | uint8_t(key.back())) | 0x2020;
    uint32_t mixed = (uint32_t(key.size()) << 16 | ends) * 0x9E3779B1u;
    return mixed >> 26;
}

// What a key adds to its dictionary's filter.
inline KeyFilter keyFilterBits(std::string_view key) {
    return NQString::isASCII(key) ? KeyFilter(1) << keyTag(key) : ~KeyFilter(0);
}

KeyFilter makeKeyFilter(const NQValueMember* members, uint32_t count);

inline std::atomic_ref<KeyFilter> keyFilterSlot(const NQValueMember* members) {
    // The slot lies in the payload's own writable memory, just before the members.
    return std::atomic_ref<KeyFilter>(
        *(reinterpret_cast<KeyFilter*>(const_cast<NQValueMember*>(members)) - 1));
}
inline void clearKeyFilter(NQValueMember* members) {
    reinterpret_cast<KeyFilter*>(members)[-1] = 0;
}

// Whether no key of the dictionary with these members can equal `key`,
// exactly or ignoring ASCII case. Only the first lookup of a dictionary
// calls anything, to make its filter.
bool filterExcludesMakingFilter(const NQValueMember* members, uint32_t count, std::string_view key);
inline bool filterExcludes(const NQValueMember* members, uint32_t count, std::string_view key) {
    KeyFilter filter = keyFilterSlot(members).load(std::memory_order_relaxed);
    return filter != 0 ? ((filter >> keyTag(key)) & 1) == 0 : filterExcludesMakingFilter(members, count, key);
}

// A fast hash of a short key. The last bytes are read with whole-word loads
// (overlapping what was read before), never byte by byte.
inline uint64_t hashKey(std::string_view key) {
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    const char* text = key.data();
    std::size_t length = key.size();
    auto load64 = [](const char* at) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        return word;
    };
    auto load32 = [](const char* at) {
        uint32_t word;
        std::memcpy(&word, at, 4);
        return uint64_t(word);
    };
    uint64_t hash = length * multiplier;
    uint64_t last;
    if (length >= 8) {
        for (std::size_t offset = 0; offset + 8 < length; offset += 8) {
            hash = (hash ^ load64(text + offset)) * multiplier;
            hash ^= hash >> 29;
        }
        last = load64(text + length - 8);
    } else if (length >= 4) {
        last = load32(text) | load32(text + length - 4) << 32;
    } else if (length > 0) {
        last = uint64_t(uint8_t(text[0])) | uint64_t(uint8_t(text[length / 2])) << 8 |
               uint64_t(uint8_t(text[length - 1])) << 16;
    } else {
        last = 0;
    }
    hash = (hash ^ last) * multiplier;
    // Spreads every bit into the low ones that pick a slot.
    hash ^= hash >> 32;
    hash *= 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 29);
}

// Fills the index that follows `count` members; an index slot holds a
// member's position plus one, 0 when free. Answers false, the index left
// unfinished, at a key that an earlier member has too.
inline bool fillIndex(NQValueMember* members, uint32_t count) {
    uint32_t mask = indexSlots(count) - 1;
    auto* index = reinterpret_cast<uint32_t*>(members + count);
    std::memset(index, 0, (mask + 1) * sizeof(uint32_t));
    for (uint32_t position = 0; position < count; ++position) {
        uint32_t slot = static_cast<uint32_t>(hashKey(members[position].key)) & mask;
        while (index[slot] != 0) {
            if (members[index[slot] - 1].key == members[position].key) {
                return false;
            }
            slot = (slot + 1) & mask;
        }
        index[slot] = position + 1;
    }
    return true;
}
// The member with this exact key, or null; `members` are a dictionary's.
// Most lookups are of keys a dictionary does not have: a filter already made
// turns them away with no call, so with no registers to save.
const NQValueMember* scanMembers(const NQValueMember* members, uint32_t count, std::string_view key);
const NQValueMember* findMemberMakingFilter(const NQValueMember* members, uint32_t count,
                                            std::string_view key);
inline const NQValueMember* findMember(const NQValueMember* members, uint32_t count, std::string_view key) {
    KeyFilter filter = keyFilterSlot(members).load(std::memory_order_relaxed);
    if (filter == 0) {
        return findMemberMakingFilter(members, count, key);
    }
    if (((filter >> keyTag(key)) & 1) == 0) {
        return nullptr;
    }
    return scanMembers(members, count, key);
}

// A heap block with room for `bytes` of payload; answers the payload.
void* allocateHeapPayload(NQValueType type, uint32_t count, std::size_t bytes);

// A value's state, laid out as NQValue is, for the builder's stacks.
struct RawValue {
    NQValueType type;
    uint8_t flags; // integers: unsignedFlag; payloads: 0 on the heap, else log2 of the arena block's size
    uint32_t size;
    uint64_t bits;
};
static_assert(sizeof(RawValue) == sizeof(NQValue));

// Memory of one document, handed out in blocks and freed at once. The first
// block holds the arena itself and, for a small document, all of it; no block
// is larger than 32 KiB (but for a payload that needs more), so that what a
// document keeps is little more than what it uses.
class Arena final : public Owner {
public:
    // Where an allocation went: its address and the log2 of its block's size.
    struct Allocation {
        void* address;
        uint8_t blockShift;
    };

    // sizeHint: about how large the document's source is in bytes.
    static Arena* create(std::size_t sizeHint);
    // Frees every block, the one holding the arena last.
    static void destroy(Arena* arena) noexcept;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Whether `bytes` with no alignment fit in the current block.
    bool hasRoom(std::size_t bytes) const { return bytes < static_cast<std::size_t>(_end - _cursor); }
    // Always inside a block, even for zero bytes, so that masking finds the owner.
    Allocation allocate(std::size_t bytes, std::size_t alignment) {
        auto address = reinterpret_cast<std::uintptr_t>(_cursor);
        std::size_t padding = (alignment - address % alignment) % alignment;
        if (padding + bytes >= static_cast<std::size_t>(_end - _cursor)) {
            return allocateInNewBlock(bytes);
        }
        void* result = _cursor + padding;
        _cursor += padding + bytes;
        return {result, _blockShift};
    }

private:
    // At the start of each block, where masking a payload's address lands.
    struct Block {
        Owner* owner;
        Block* previous;
        uint8_t shift;
    };
    static constexpr std::size_t blockHeaderBytes = 24;
    static_assert(sizeof(Block) <= blockHeaderBytes);

    Arena() = default;
    ~Arena() = default;
    Allocation allocateInNewBlock(std::size_t bytes);
    static Block* newBlock(uint8_t shift, Owner* owner, Block* previous);
    // Hands out the rest of this block from `from` on.
    void useBlock(Block* block, char* from);

    char* _cursor = nullptr;
    char* _end = nullptr;
    Block* _last = nullptr;
    uint8_t _blockShift = 0;
    uint8_t _nextBlockShift = 0;
};

// Frees an owner whose last reference went.
void destroyOwner(Owner* owner) noexcept;

inline Owner* ownerOf(const RawValue& value) {
    if (value.flags == 0) {
        return reinterpret_cast<Owner*>(value.bits - heapHeaderBytesOf(value.type));
    }
    uint64_t block = value.bits & ~((uint64_t(1) << value.flags) - 1);
    return *reinterpret_cast<Owner**>(block);
}

inline void retainOwner(Owner* owner) noexcept {
    owner->references.fetch_add(1, std::memory_order_relaxed);
}

inline void releaseOwner(Owner* owner) noexcept {
    if (owner->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        destroyOwner(owner);
    }
}

} // namespace nqvalue_detail

// What the storage code may do with a value's state: read it, lay a value
// down without taking a reference (inside its own arena), or adopt a
// reference already counted.
class NQValueBuilderAccess {
public:
    using RawValue = nqvalue_detail::RawValue;

    static RawValue raw(const NQValue& value) {
        return {value._type, value._flags, value._size, value._bits};
    }
    static RawValue rawPayload(NQValueType type, uint32_t size, const void* payload, uint8_t blockShift = 0) {
        return {type, blockShift, size, reinterpret_cast<std::uintptr_t>(payload)};
    }
    template <typename T = char> static const T* payload(const NQValue& value) {
        return reinterpret_cast<const T*>(static_cast<std::uintptr_t>(value._bits));
    }
    // Constructs a value, or a member, at `where` without a reference of its own.
    static void place(void* where, const RawValue& raw) { new (where) NQValue(adopt(raw)); }
    static void placeMember(void* where, std::string_view key, const RawValue& raw) {
        new (where) NQValueMember{key, adopt(raw)};
    }
    // A value that takes over one reference to its payload's owner.
    static NQValue adopt(const RawValue& raw) { return NQValue(raw.type, raw.flags, raw.size, raw.bits); }
};
