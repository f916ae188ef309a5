#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Builds a binary property list ("bplist00") object by object, encoding each
// as it is added, so that the cost grows linearly with the number of objects
// and the memory it takes is the list's own bytes (in chunks) and one offset
// per object.
// Objects are numbered in the order they are added; containers refer to
// objects added before them. References are four bytes wide (a list may hold
// up to 2^32 objects). Strings and scalars added again usually reuse the
// object written first.
class NQBinaryPlistWriter {
public:
    using Ref = uint32_t;
    // Keyed archives refer to objects by 32-bit UIDs, which is all that readers take.
    using UID = uint32_t;

    NQBinaryPlistWriter();

    Ref addBoolean(bool value);
    Ref addInteger(int64_t value);
    // Values above INT64_MAX take the 16-byte integer form.
    Ref addUnsignedInteger(uint64_t value);
    Ref addReal(double value);
    Ref addDate(double secondsSinceReferenceDate);
    // UTF-8 text; written as ASCII when it is, else as UTF-16 (big-endian).
    Ref addString(std::string_view text);
    Ref addData(std::span<const uint8_t> bytes);
    Ref addUID(UID value);
    // A four-byte UID written now, whose value is given later with setUID.
    Ref addUIDPlaceholder();
    void setUID(Ref placeholder, UID value);
    Ref addArray(std::span<const Ref> items);
    Ref addDictionary(std::span<const std::pair<Ref, Ref>> members);

    std::size_t count() const { return _offsets.size(); }
    // Ends the list with `top` as its top object: its bytes, in pieces to be
    // taken in order, valid until the writer is used again. A large list is
    // never copied whole nor grown by doubling: it is kept in chunks.
    std::vector<std::span<const uint8_t>> finish(Ref top);
    // The same as one block of bytes. The writer is left empty.
    std::vector<uint8_t> write(Ref top);
    // The same as the chunks it was kept in, in order, taken over without a
    // copy. The writer is left empty.
    std::vector<std::vector<uint8_t>> writeChunks(Ref top);
    // Empties the writer for a new list.
    void reset();

private:
    enum class Kind : uint8_t { Boolean, Integer, UnsignedInteger, Real, Date, UID };
    // Equal values are found again through small caches indexed by a hash of
    // the value: a hit is checked against the object, a miss writes a new
    // one. Equal objects written twice are still a valid list, and the caches
    // cost no allocation per object, so writing stays linear and cache-friendly.
    static constexpr std::size_t cacheSize = std::size_t(1) << 16;
    static constexpr Ref noEntry = UINT32_MAX;
    // A slot knows what it holds, so that a lookup need not visit the object.
    struct CacheSlot {
        uint64_t key = 0; // the scalar's bits
        Ref ref = noEntry;
        Kind kind = Kind::Boolean;
    };

    // Where the next object starts, from the start of the list; a full chunk
    // is put aside first (an object never spans two chunks).
    uint64_t startObject();
    // Starts the next object at the end of the bytes.
    Ref begin();
    // The bytes at a position of the list, in the chunk that holds them.
    uint8_t* at(uint64_t position);
    Ref addScalar(Kind kind, uint64_t value);
    void appendScalar(Kind kind, uint64_t value);
    // Room for that many bytes at the end, to be written in place.
    uint8_t* appendRoom(std::size_t bytes);

    // The chunk being written; the full ones before it, and the position of each one's start.
    std::vector<uint8_t> _out;
    std::vector<std::vector<uint8_t>> _chunks;
    std::vector<uint64_t> _chunkStarts;
    uint64_t _written = 0;          // the bytes of the full chunks
    std::vector<uint64_t> _offsets; // where each object starts in the list
    // The UID object of each small UID value (an archive's object numbers), noEntry for none yet.
    std::vector<Ref> _uidObjects;
    // Strings: the high bits of the hash and the object, eight bytes a slot,
    // so that the table mostly stays in the processor's cache.
    struct StringSlot {
        uint32_t tag = 0;
        Ref ref = noEntry;
    };
    std::vector<CacheSlot> _scalarCache = std::vector<CacheSlot>(cacheSize);
    std::vector<StringSlot> _stringCache = std::vector<StringSlot>(cacheSize);
};
