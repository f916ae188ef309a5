#pragma once

#include "NQFoundation/archiving/NQFreshPages.h"
#include "NQFoundation/core/NQResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQHelperThreads;

// Reads a binary property list ("bplist00") into a flat table of objects.
// Everything is checked once, up front: the trailer, every offset, marker,
// count and object reference lies within the data, no two objects share
// bytes (so the work done on a table is bounded by the size of the data),
// and text is valid. Containers hold references into the table, never
// nested copies, so a table whose references form a cycle reads like any
// other; following them is the caller's business. Dictionary keys of the
// same text are one entry (the first), so that a caller looking up many
// dictionaries compares references, not text. The reader keeps its own copy
// of the strings' and data's bytes (a small part of a list), so that the
// data may go once it is read. A UID (a keyed archive holds one per object
// reference) is kept in the references to it, not as an entry of its own.
class NQBinaryPlistReader {
public:
    using Ref = uint32_t;
    enum class Kind : uint8_t {
        Null,
        Boolean,
        Integer,
        Real,
        Date,
        Data,
        String,
        UID,
        Array,
        Set,
        Dictionary
    };

    static NQResult<NQBinaryPlistReader> read(std::span<const uint8_t> data);

    // The size of a caller's table per entry, which references of other
    // kinds index: the number of entries (UIDs kept in references take none).
    std::size_t count() const { return _count; }
    Ref top() const { return _top; }
    Kind kind(Ref ref) const { return isHeldUID(ref) ? Kind::UID : _entries[ref].kind; }

    bool boolean(Ref ref) const { return _entries[ref].value != 0; }
    // Integers: a value above INT64_MAX is unsigned; integer() gives the bits either way.
    int64_t integer(Ref ref) const { return static_cast<int64_t>(_entries[ref].value); }
    bool isUnsigned(Ref ref) const { return _entries[ref].flag; }
    // Reals and dates (seconds since 2001-01-01).
    double real(Ref ref) const;
    uint64_t uid(Ref ref) const { return isHeldUID(ref) ? ref & ~heldUID : _entries[ref].value; }
    // A string's text as UTF-8.
    std::string_view string(Ref ref) const;
    std::span<const uint8_t> data(Ref ref) const;
    // Arrays and sets: the items; dictionaries: the keys, then the values.
    std::span<const Ref> items(Ref ref) const;
    std::span<const Ref> keys(Ref ref) const { return items(ref); }
    std::span<const Ref> values(Ref ref) const;

    // Whether the entry is a string of exactly this text (the length is compared first).
    bool isString(Ref ref, std::string_view text) const {
        return kind(ref) == Kind::String && _entries[ref].count == text.size() && string(ref) == text;
    }

    // A dictionary's value for a string key: the first such key, or with
    // fromEnd the last (a keyed archive writes its own keys after the others).
    std::optional<Ref> find(Ref dictionary, std::string_view key, bool fromEnd = false) const;
    // The entry every dictionary key of this text refers to; none when no dictionary has such a key.
    std::optional<Ref> keyString(std::string_view text) const;

private:
    // 16 bytes: a table entry per object of the list, however large.
    struct Entry {
        uint64_t value; // the scalar's bits, or where its bytes (in _bytes) or references start
        uint32_t count; // bytes, items or members
        Kind kind;
        bool flag; // integers: unsigned; while the list is read, strings: converted to UTF-8
    };
    // A reference with this bit set is a UID of the value in its other bits.
    static constexpr Ref heldUID = Ref(1) << 31;
    static bool isHeldUID(Ref ref) { return (ref & heldUID) != 0; }

    struct Layout;
    struct Stretch;

    explicit NQBinaryPlistReader(std::span<const uint8_t> data) : _data(data) {}
    std::optional<std::string> parse();
    // A large list is read in stretches of its objects, which several threads take in turn: the
    // same threads for each pass of the reading.
    static std::size_t stretchCountFor(uint64_t objectCount);
    template <typename Work>
    static void forEachStretch(NQHelperThreads& threads, std::vector<Stretch>& stretches, Work work);
    std::vector<Stretch> readStretches(NQHelperThreads& threads, const Layout& layout, std::size_t count,
                                       std::span<Ref> refs);
    void readStretch(const Layout& layout, Stretch& stretch, std::span<Ref> refs);
    static std::optional<std::string> faultOf(const std::vector<Stretch>& stretches, const Layout& layout);
    // Where the stretches' entries, bytes and references go in the whole
    // tables, which it makes, and the count; the entries of several
    // stretches are moved together, and what each object number became with them.
    void place(NQHelperThreads& threads, std::vector<Stretch>& stretches, const Layout& layout,
               std::span<Ref> refs);
    std::optional<std::string> parseObject(uint64_t offset, uint64_t end, Entry& entry, uint64_t& length,
                                           std::string& converted) const;
    static bool holdsReferences(Kind kind);
    static uint64_t referencesOf(const Entry& entry);
    // Lists the string entries of a dictionary's keys that no stretch has
    // listed yet, marking them in `unified` (one word per entry).
    void listKeyStrings(std::span<const Ref> keys, std::span<Ref> unified, Stretch& stretch) const;
    // Dictionary keys of one text to one entry, once every stretch has
    // listed its keys, their stretches each on a thread of its own.
    void unifyKeyStrings(NQHelperThreads& threads, std::vector<Stretch>& stretches, std::span<Ref> unified);

    std::span<const uint8_t> _data; // while reading
    // The tables, each filled in stretches on threads of their own.
    NQFreshTable<Entry> _entries;
    NQFreshTable<Ref> _references;
    NQFreshTable<char> _bytes;    // strings' (as UTF-8) and data's bytes
    std::vector<Ref> _keyStrings; // the entries dictionary keys refer to, in the order of their text
    std::size_t _count = 0;
    uint64_t _referenceSize = 1;
    Ref _top = 0;
};
