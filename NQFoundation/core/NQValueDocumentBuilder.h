#pragma once

#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/core/NQValue.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nqvalue_detail {
class Arena;
struct RawValue;
} // namespace nqvalue_detail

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
class NQValueDocumentBuilder {
public:
    // sizeHint: about how large the source is in bytes, to size the first block.
    explicit NQValueDocumentBuilder(std::size_t sizeHint = 0);
    ~NQValueDocumentBuilder();
    NQValueDocumentBuilder(const NQValueDocumentBuilder&) = delete;
    NQValueDocumentBuilder& operator=(const NQValueDocumentBuilder&) = delete;

    void null();
    void boolean(bool value);
    void integer(int64_t value);
    void unsignedInteger(uint64_t value);
    void real(double value);
    void date(NQDate value);
    void string(std::string_view text);
    void data(std::span<const uint8_t> bytes);
    void startArray();
    void endArray();
    void startDictionary();
    void key(std::string_view text);
    void endDictionary();

    // About how large the source of the document to come is, before its first value.
    void setSizeHint(std::size_t sizeHint) { _sizeHint = sizeHint; }

    // Containers open now.
    std::size_t depth() const { return _starts.size(); }
    // The root value once every container is closed; absent before any value.
    NQValue finish();

private:
    nqvalue_detail::Arena& arena();
    void push(const nqvalue_detail::RawValue& value);
    [[gnu::noinline]] void growStack();
    void pushBytes(NQValueType type, const void* bytes, std::size_t size);
    void appendBytes(NQValueType type, const void* bytes, std::size_t size);
    [[gnu::noinline]] void pushBytesMakingRoom(NQValueType type, const void* bytes, std::size_t size);
    void removeRepeatedKeys(std::size_t first);

    // Values of the open containers, dictionaries' keys before their values,
    // in the slots below _top.
    std::vector<nqvalue_detail::RawValue> _stack;
    std::size_t _top = 0;
    // Where each open container's elements start on the stack.
    std::vector<std::size_t> _starts;
    nqvalue_detail::Arena* _arena = nullptr;
    std::size_t _sizeHint;
};
