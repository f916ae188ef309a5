#pragma once

#include "NQFoundation/archiving/NQSlotTable.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builds a binary property list ("bplist00") object by object, encoding each
// as it is added, so that the cost grows linearly with the number of objects.
// The list is kept in memory in chunks, or handed to an output a chunk at a
// time as it is written, so that a list of any size takes one chunk and a few
// bytes per object.
// Objects are numbered in the order they are added; containers refer to
// objects added before them. References are four bytes wide (a list holds
// fewer than 2^31 objects). A string added again is the object written
// first; a scalar added again usually is.
class NQBinaryPlistWriter {
public:
    using Ref = uint32_t;
    // Keyed archives refer to objects by 32-bit UIDs, which is all that readers take.
    using UID = uint32_t;

    // Where a list's bytes go as they are written.
    class Output {
    public:
        virtual ~Output() = default;
        // Takes a chunk of bytes that follow those taken before, leaving the
        // vector empty to be filled again.
        virtual void take(std::vector<uint8_t>& chunk) = 0;
        // Changes bytes taken before, from `position` of the list on.
        virtual void overwrite(uint64_t position, std::span<const uint8_t> bytes) = 0;
    };

    // Hands the list to `output` as it is written (the output outlives the
    // writer), or keeps it in memory without one.
    explicit NQBinaryPlistWriter(Output* output = nullptr);
    ~NQBinaryPlistWriter();
    NQBinaryPlistWriter(const NQBinaryPlistWriter&) = delete;
    NQBinaryPlistWriter& operator=(const NQBinaryPlistWriter&) = delete;
    // Only the writer moved to may be used.
    NQBinaryPlistWriter(NQBinaryPlistWriter&&) noexcept;
    NQBinaryPlistWriter& operator=(NQBinaryPlistWriter&&) noexcept;

    Ref addBoolean(bool value);
    Ref addInteger(int64_t value);
    // Values above INT64_MAX take the 16-byte integer form.
    Ref addUnsignedInteger(uint64_t value);
    Ref addReal(double value);
    Ref addDate(double secondsSinceReferenceDate);
    // UTF-8 text; written as ASCII when it is, else as UTF-16 (big-endian).
    Ref addString(std::string_view text) { return stringEntry(text).ref; }
    // The same, for a caller that numbers its string objects (a keyed archive
    // by UID): answers the number of the string object, which `number(ref)`
    // gives when the object has none yet. The string object added again is
    // the one found through the cache, so its number goes with it.
    template <typename Number> uint32_t addNumberedString(std::string_view text, Number number) {
        StringEntry& entry = stringEntry(text);
        if (entry.number == noEntry) {
            entry.number = number(entry.ref);
        }
        return entry.number;
    }
    Ref addData(std::span<const uint8_t> bytes);
    Ref addUID(UID value);
    // A four-byte UID written now, whose value is given later with setUID.
    Ref addUIDPlaceholder();
    void setUID(Ref placeholder, UID value);
    Ref addArray(std::span<const Ref> items);
    Ref addDictionary(std::span<const std::pair<Ref, Ref>> members);
    // An array too long to be held twice (an archive's table of objects),
    // written a chunk at a time: it may span chunks, so none of its items
    // is a placeholder, and nothing of it is changed afterwards.
    Ref addLongArray(const std::deque<Ref>& items);

    // A list may be written in parts, each by a writer of its own (made by
    // the list's part(), on a thread of its own, say), appended to the list in order. A
    // part's objects refer to the list's own as outside(ref), and to the
    // list's UID values as outside(value); their other references and UID
    // values are the part's. A list holds fewer than outsideBit objects.
    NQBinaryPlistWriter part() const;
    static constexpr uint32_t outsideBit = uint32_t(1) << 31;
    static constexpr uint32_t outside(uint32_t refOrUID) { return refOrUID | outsideBit; }
    // The string object of a text added before, and its caller's number
    // (noNumber for none), or none. It changes nothing, so that parts may
    // look strings up on their threads while nothing is added to the list.
    static constexpr uint32_t noNumber = UINT32_MAX;
    struct FoundString {
        Ref ref;
        uint32_t number;
    };
    std::optional<FoundString> findString(std::string_view text) const;
    // A part written keeps only its objects: what finds strings, scalars and
    // UIDs again goes.
    void endPart();
    // Changes a part's objects to what they are in the list, once the list
    // has numbered them: its own references from `base` on, its own UID
    // values to `uids[value]`. A reference to one of its strings that the
    // list holds already (`sameStrings`: its own, the list's) becomes the
    // list's. Changes nothing but the part, so that parts are made ready on
    // threads of their own.
    void readyPart(Ref base, std::span<const UID> uids,
                   std::span<const std::pair<Ref, Ref>> sameStrings = {});
    // Appends a part made ready for this list at its count; the part's UID
    // placeholders become the list's, to be set with setUID.
    void appendPart(NQBinaryPlistWriter&& part);

    std::size_t count() const { return _count; }
    // Ends the list with `top` as its top object. A writer that keeps the
    // list answers its bytes, in pieces to be taken in order, valid until the
    // writer is used again: a large list is never copied whole nor grown by
    // doubling. A writer with an output has handed it every byte and answers none.
    std::vector<std::span<const uint8_t>> finish(Ref top);
    // The same as one block of bytes, from a writer that keeps the list. The writer is left empty.
    std::vector<uint8_t> write(Ref top);
    // Empties the writer for a new list.
    void reset();

private:
    class KeptChunks;
    enum class Kind : uint8_t { Boolean, Integer, UnsignedInteger, Real, Date, UID };
    // Equal scalars are found again through a small cache indexed by a hash
    // of the value: a hit is checked against its slot, a miss writes a new
    // object. Equal scalars written twice are still a valid list, and the
    // cache costs no allocation per object, so writing stays linear and
    // cache-friendly. The cache grows with the list, so that a small list
    // pays for a small one.
    static constexpr std::size_t minimumScalarSlots = 256;
    static constexpr std::size_t maximumScalarSlots = std::size_t(1) << 16;
    static constexpr Ref noEntry = noNumber;
    // A slot knows what it holds, so that a lookup need not visit the object.
    struct CacheSlot {
        uint64_t key = 0; // the scalar's bits
        Ref ref = noEntry;
        Kind kind = Kind::Boolean;
    };
    // Each string is written once. Its entry says where its text was kept
    // (up to where the next entry's begins), its object and its caller's number.
    struct StringEntry {
        uint64_t kept = 0;
        Ref ref = noEntry;
        uint32_t number = noEntry;
    };

    // Where the next object starts, from the start of the list; a full chunk
    // is handed on first (an object never spans two chunks).
    uint64_t startObject();
    // Starts the next object at the end of the bytes.
    Ref begin();
    // Where the objects start, in their order, from the start of the list.
    template <typename Visit> void forEachOffset(Visit visit) const;

    // Numbers the next object, which starts at `position`.
    Ref addOffset(uint64_t position);
    // Hands the chunk being written to the output.
    void handOn();
    // Makes room for the chunk to be written after one handed on.
    void nextChunk();
    Ref addScalar(Kind kind, uint64_t value);
    // The entry of the string object of the text: found again, or written now.
    StringEntry& stringEntry(std::string_view text);
    std::string_view keptText(std::size_t entry) const;
    bool slotHoldsText(uint64_t slot, uint64_t hash, std::string_view text) const;
    // Doubles the scalar cache, keeping every slot: a value's slot goes to
    // one of the two its hash picks in the larger cache.
    void growScalarCache();
    void appendScalar(Kind kind, uint64_t value);
    // Room for that many bytes at the end, to be written in place.
    uint8_t* appendRoom(std::size_t bytes);

    std::unique_ptr<KeptChunks> _kept; // a writer that keeps its list
    Output* _output;
    // The chunk being written, and the bytes handed on before it.
    std::vector<uint8_t> _out;
    uint64_t _written = 0;
    // Where each object starts, as the step from where the one before it
    // started: most objects are small, so a step takes one byte; a longer
    // one is farStep, its object's start kept in _farOffsets.
    static constexpr uint8_t farStep = 0;
    std::deque<uint8_t> _offsetSteps;
    std::size_t _count = 0; // the steps' number, kept at hand
    std::vector<uint64_t> _farOffsets;
    uint64_t _lastOffset = 0;
    // Where each UID placeholder starts, in the order they were written.
    std::vector<std::pair<Ref, uint64_t>> _placeholders;
    // The UID object of each small UID value (an archive's object numbers), noEntry for none yet.
    std::vector<Ref> _uidObjects;
    // The strings written: their entries by a hash of their text (the hash's
    // high half, which picks the slot, and the entry's place, from 1), and
    // their texts one after another.
    NQSlotTable _stringSlots;
    std::vector<StringEntry> _stringEntries;
    std::string _texts;
    std::vector<CacheSlot> _scalarCache;
    // A part: no header, UIDs four bytes wide (so that they change in place
    // when the part joins its list), kept in chunks of the part's size.
    bool _isPart = false;
    // The blocks of this list's parts kept for its next parts (a part's:
    // its list's), and whether some are kept.
    class SpareBlocks;
    std::shared_ptr<SpareBlocks> _spares;
    bool _keptBlocks = false;
};
