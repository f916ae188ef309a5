#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Builds a binary property list ("bplist00") object by object and writes it
// in one pass, so the cost grows linearly with the number of objects.
// Objects are numbered in the order they are added; containers refer to
// objects added before them. Strings and scalars added again usually reuse
// the entry written first.
class NQBinaryPlistWriter {
public:
    using Ref = uint32_t;
    // Keyed archives refer to objects by 32-bit UIDs, which is all that readers take.
    using UID = uint32_t;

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
    // A UID written once, whose value is given later with setUID.
    Ref addUIDPlaceholder();
    void setUID(Ref placeholder, UID value);
    Ref addArray(std::span<const Ref> items);
    Ref addDictionary(std::span<const std::pair<Ref, Ref>> members);

    std::size_t count() const { return _entries.size(); }
    std::vector<uint8_t> write(Ref top) const;

private:
    enum class Kind : uint8_t { Boolean, Integer, UnsignedInteger, Real, Date, AsciiString, Utf16String, Data, UID, Array, Dictionary };
    struct Entry {
        Kind kind;
        uint64_t count;  // characters, bytes or members
        uint64_t value;  // the scalar's bits, or the offset of its bytes or references
    };
    // Equal values are found again through small caches indexed by a hash of
    // the value: a hit is checked against the entry, a miss writes a new entry.
    // Equal objects written twice are still a valid list, and the caches cost no
    // allocation per object, so writing stays linear and cache-friendly.
    static constexpr std::size_t cacheSize = std::size_t(1) << 16;
    static constexpr Ref noEntry = UINT32_MAX;
    // A slot knows what it holds, so that a lookup need not visit the entry.
    struct CacheSlot {
        uint64_t key = 0; // a scalar's bits, or a string's hash
        Ref ref = noEntry;
        Kind kind = Kind::Boolean;
    };

    Ref add(Entry entry);
    Ref addScalar(Kind kind, uint64_t value);
    void writeEntry(const Entry& entry, std::size_t referenceSize, std::vector<uint8_t>& out) const;

    std::vector<Entry> _entries;
    std::vector<uint8_t> _bytes; // string and data contents
    std::vector<Ref> _references; // container contents
    std::vector<CacheSlot> _scalarCache = std::vector<CacheSlot>(cacheSize);
    std::vector<CacheSlot> _stringCache = std::vector<CacheSlot>(cacheSize);
};
