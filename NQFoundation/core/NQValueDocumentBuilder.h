#pragma once

#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/core/NQValueStorage.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// Builds one value tree from a stream of events (a parser's callbacks):
// scalars, containers opened and closed, and dictionary keys each followed by
// its value. Callers keep the events well formed (a parser does). A repeated
// key keeps its later value at the place of the first.
//
// Everything the tree holds goes into one arena, allocated in large blocks and
// freed when the last value taken from the tree goes; so a document costs a
// handful of allocations, and a value copied out of it keeps all of it alive.
// Keys are stored as strings are, each where it comes: a document's
// dictionaries are small, and looking each key up among the earlier ones
// costs more than the few bytes a copy takes. After finish() the builder
// starts a new document, keeping the room its stacks took (unless a large
// document made them large), so that a builder kept for many documents
// allocates little but their arenas.
//
// The events a parser sends most (scalars, short strings and keys, opening a
// container) are defined here, so that a parser's callbacks take them in
// with no call of their own.
class NQValueDocumentBuilder {
public:
    // sizeHint: about how large the source is in bytes, to size the first block.
    explicit NQValueDocumentBuilder(std::size_t sizeHint = 0);
    ~NQValueDocumentBuilder();
    NQValueDocumentBuilder(const NQValueDocumentBuilder&) = delete;
    NQValueDocumentBuilder& operator=(const NQValueDocumentBuilder&) = delete;

    void null() { push({NQValueType::Null, 0, 0, 0}); }
    void boolean(bool value) { push({NQValueType::Boolean, 0, 0, value ? 1u : 0u}); }
    void integer(int64_t value) { push({NQValueType::Integer, 0, 0, static_cast<uint64_t>(value)}); }
    void unsignedInteger(uint64_t value) {
        push({NQValueType::Integer, nqvalue_detail::unsignedFlag, 0, value});
    }
    void real(double value) { push({NQValueType::Real, 0, 0, std::bit_cast<uint64_t>(value)}); }
    void date(NQDate value) {
        push({NQValueType::Date, 0, 0, std::bit_cast<uint64_t>(value.timeIntervalSinceReferenceDate)});
    }
    void string(std::string_view text) { pushBytes(NQValueType::String, text.data(), text.size()); }
    void data(std::span<const uint8_t> bytes) { pushBytes(NQValueType::Data, bytes.data(), bytes.size()); }
    void startArray() { _starts.push_back(_top); }
    void endArray();
    void startDictionary() { _starts.push_back(_top); }
    void key(std::string_view text) { string(text); }
    void endDictionary();

    // About how large the source of the document to come is, before its first value.
    void setSizeHint(std::size_t sizeHint) { _sizeHint = sizeHint; }

    // Containers open now.
    std::size_t depth() const { return _starts.size(); }
    // The root value once every container is closed; absent before any value.
    NQValue finish();

private:
    nqvalue_detail::Arena& arena() { return _arena ? *_arena : createArena(); }
    [[gnu::noinline]] nqvalue_detail::Arena& createArena();
    void push(const nqvalue_detail::RawValue& value);
    [[gnu::noinline]] void growStack();
    void pushBytes(NQValueType type, const void* bytes, std::size_t size);
    void appendBytes(NQValueType type, const void* bytes, std::size_t size);
    [[gnu::noinline]] void pushBytesMakingRoom(NQValueType type, const void* bytes, std::size_t size);
    void removeRepeatedKeys(std::size_t first);

    // Values of the open containers, dictionaries' keys before their values,
    // in the slots below _top.
    std::unique_ptr<nqvalue_detail::RawValue[]> _stack;
    std::size_t _stackSlots;
    std::size_t _top = 0;
    // Where each open container's elements start on the stack.
    std::vector<std::size_t> _starts;
    nqvalue_detail::Arena* _arena = nullptr;
    std::size_t _sizeHint;
};

// The stack's slots are all there, in use up to _top: a push that finds a
// slot free stores and counts, and so calls nothing.
[[gnu::always_inline]] inline void NQValueDocumentBuilder::push(const nqvalue_detail::RawValue& value) {
    if (_top == _stackSlots) [[unlikely]] {
        growStack();
    }
    _stack[_top++] = value;
}

// Most strings and keys are short and find room in the block and on the
// stack: for them the copy is laid down by code that calls nothing, and so
// saves no registers; the others first make the room.
[[gnu::always_inline]] inline void NQValueDocumentBuilder::appendBytes(NQValueType type, const void* bytes,
                                                                       std::size_t size) {
    using namespace nqvalue_detail;
    Arena::Allocation payload = arena().allocate(size, 1);
    push(NQValueBuilderAccess::rawPayload(type, static_cast<uint32_t>(size), payload.address,
                                          payload.blockShift));
    // Last, as these stores may alias anything, the stack's own pointers too.
    auto* to = static_cast<char*>(payload.address);
    const auto* from = static_cast<const char*>(bytes);
    auto moved = visitShort(size, [&](std::size_t offset, auto word) {
        std::memcpy(&word, from + offset, sizeof word);
        std::memcpy(to + offset, &word, sizeof word);
        return true;
    });
    if (!moved) {
        std::memcpy(to, from, size);
    }
}

inline void NQValueDocumentBuilder::pushBytes(NQValueType type, const void* bytes, std::size_t size) {
    if (size <= nqvalue_detail::shortBytes && _arena && _arena->hasRoom(size) && _top < _stackSlots)
        [[likely]] {
        appendBytes(type, bytes, size);
        return;
    }
    pushBytesMakingRoom(type, bytes, size);
}
