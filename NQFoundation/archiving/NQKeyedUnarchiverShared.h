#pragma once

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQFreshPages.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/threading/NQHelperThreads.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

// Elements one thread appends and any thread reads once it is told where
// (through an entry's word, published with release): room for as many as
// the archive has entries is taken once, so an element never moves.
template <typename T> class NQAppendOnlyStore {
public:
    explicit NQAppendOnlyStore(std::size_t capacity) : _pages(capacity * sizeof(T)) {}
    ~NQAppendOnlyStore() { std::destroy_n(items(), _count); }
    NQAppendOnlyStore(const NQAppendOnlyStore&) = delete;
    NQAppendOnlyStore& operator=(const NQAppendOnlyStore&) = delete;

    // 1 + the element's index.
    uint32_t append(T item) {
        std::construct_at(items() + _count, std::move(item));
        return static_cast<uint32_t>(++_count);
    }
    T& operator[](std::size_t index) { return items()[index]; }

private:
    T* items() { return static_cast<T*>(_pages.pages()); }
    NQFreshPages _pages;
    std::size_t _count = 0;
};

// What the threads decoding one archive share: the property list, what
// each "$objects" entry decoded to, and the error that ends the decoding.
//
// A large table or list of objects (the knowledge base's thousands of
// panels, say) may have its objects decoded ahead on several threads, each
// with a decoder of its own (its own place in the archive and its own
// memos); what they share is the entries' words. An entry is claimed by one
// thread, which decodes it once; a thread that needs an entry another one
// decodes waits for it, and a weak link takes the instance at once. A weak
// link owns nothing, so it decodes nothing: an object it reaches first is
// made for it and decoded when its owner reaches it. So only ownership
// leads from one decoding to the next, and a wait that would close a circle
// of waiting threads, or one for an entry that was under way before the
// threads started (an object that owns the table), is an object that owns
// an object that owns it. Decoding on threads may reach entries in another
// order than one thread would, so whenever it ends with an error, or an
// object decodes as no object, everything is decoded again on one thread,
// whose answer stands.
class NQKeyedUnarchiverShared {
public:
    using Ref = NQBinaryPlistReader::Ref;

    // The decoders: the first is the caller's; while a table is decoded
    // ahead, the caller's thread works as one more decoder beside the
    // helpers. As many as an entry's word has room to name.
    static constexpr unsigned mostHelpers = 14;
    static constexpr unsigned decoderCount = 2 + mostHelpers;
    static constexpr unsigned decoderBits = 4;
    static_assert(decoderCount <= 1u << decoderBits, "an entry's word names its decoder in four bits");

    // Made: an instance a weak link took before anything decoded the entry.
    enum class Status : uint8_t { Pending, Decoding, Done, Made };
    // One word per "$objects" entry: its status, the decoder that claimed
    // it, and what it decoded to: 1 + an index into the instances (also
    // while its initWithCoder runs) or values of the decoder that keeps it
    // (the one that made it), or 0 for nothing. Instances are held as they
    // are, not as values, so that reading an archive makes no value per object.
    struct Slot {
        static constexpr unsigned decoderShift = 3;
        static constexpr unsigned keeperShift = decoderShift + decoderBits;
        static constexpr uint64_t decoderMask = (uint64_t(1) << decoderBits) - 1;
        uint64_t word = 0;
        static Slot make(Status status, unsigned decoder, bool isInstance, uint32_t held, unsigned keeper) {
            return {static_cast<uint64_t>(status) | (uint64_t(isInstance) << 2) |
                    (uint64_t(decoder) << decoderShift) | (uint64_t(keeper) << keeperShift) |
                    (uint64_t(held) << 32)};
        }
        static Slot make(Status status, unsigned decoder, bool isInstance = false, uint32_t held = 0) {
            return make(status, decoder, isInstance, held, decoder);
        }
        // The same holding, in another status and claimed by another decoder.
        Slot with(Status status, unsigned decoder) const {
            return make(status, decoder, isInstance(), held(), keeper());
        }
        Status status() const { return static_cast<Status>(word & 3); }
        bool isInstance() const { return (word & 4) != 0; }
        unsigned decoder() const { return static_cast<unsigned>((word >> decoderShift) & decoderMask); }
        unsigned keeper() const { return static_cast<unsigned>((word >> keeperShift) & decoderMask); }
        uint32_t held() const { return static_cast<uint32_t>(word >> 32); }
        bool holdsInstance() const { return isInstance() && held() != 0; }
    };
    struct Results {
        Results(std::size_t objectCount, std::size_t entryCount)
            : instances(objectCount), values(objectCount), entryValues(entryCount) {}
        NQAppendOnlyStore<std::shared_ptr<NQObject>> instances;
        NQAppendOnlyStore<NQValue> values;
        NQAppendOnlyStore<NQValue> entryValues;
    };

    // The archive's layout, checked: its "$objects" table and its top-level dictionary.
    struct Layout {
        std::span<const Ref> objects;
        Ref topLevel = 0;
    };

    NQKeyedUnarchiverShared(std::shared_ptr<const NQBinaryPlistReader> plist,
                            const NQCodingRegistry& registry, NQKeyedUnarchiver::Context* context,
                            Layout layout, bool mayDecodeAhead);
    // The decoders' results and memos hold a reference to every object
    // decoded and a copy of many values: letting them go touches each once,
    // which the threads that decoded tables ahead share.
    ~NQKeyedUnarchiverShared();
    NQKeyedUnarchiverShared(const NQKeyedUnarchiverShared&) = delete;
    NQKeyedUnarchiverShared& operator=(const NQKeyedUnarchiverShared&) = delete;

    // A decoder's results, made with the decoder: an archive no table of
    // which is decoded ahead has those of the caller's decoder only.
    void addResults(unsigned decoder);

    Slot slot(uint64_t index) const {
        return {std::atomic_ref(const_cast<uint64_t&>(words[index])).load(std::memory_order_acquire)};
    }
    void setSlot(uint64_t index, Slot slot) {
        std::atomic_ref(words[index]).store(slot.word, std::memory_order_release);
    }
    // As seen by a decoder about to wait, ordered with release's look at the waiting count.
    Slot slotSeenByWaiter(uint64_t index) const {
        return {std::atomic_ref(const_cast<uint64_t&>(words[index])).load(std::memory_order_seq_cst)};
    }
    bool claim(uint64_t index, Slot pending, Slot claimed) {
        return std::atomic_ref(words[index])
            .compare_exchange_strong(pending.word, claimed.word, std::memory_order_acq_rel);
    }
    // An entry a decoder held and lets go (done, or read straight and put
    // back): a decoder waiting for it goes on.
    void release(uint64_t index, Slot slot) {
        std::atomic_ref(words[index]).store(slot.word, std::memory_order_seq_cst);
        wakeWaiters();
    }
    void wakeWaiters() {
        if (waiting.load(std::memory_order_seq_cst) > 0) {
            std::scoped_lock lock(waitMutex);
            released.notify_all();
        }
    }

    // The value kept for a property-list entry, or none.
    const NQValue* entryValue(Ref ref) {
        const uint64_t word = std::atomic_ref(entryWords[ref]).load(std::memory_order_acquire);
        return word == 0 ? nullptr : &results[word >> 32]->entryValues[static_cast<uint32_t>(word) - 1];
    }
    // Keeps a decoder's value of an entry, unless another decoder kept one
    // first: the value kept.
    NQValue keepEntryValue(Ref ref, unsigned decoder, NQValue value);

    bool isMarked(Ref ref, uint8_t mark) const {
        return (std::atomic_ref(const_cast<uint8_t&>(marks[ref])).load(std::memory_order_relaxed) & mark) !=
               0;
    }
    // Marks the entry; whether it was marked so before.
    bool mark(Ref ref, uint8_t mark) {
        return isMarked(ref, mark) ||
               (std::atomic_ref(marks[ref]).fetch_or(mark, std::memory_order_relaxed) & mark) != 0;
    }

    bool failed() const { return hasFailed.load(std::memory_order_acquire); }
    // Keeps the first error of any decoder, and wakes the decoders that wait.
    void fail(NQError failure);
    const std::optional<NQError>& errorIfAny() const {
        static const std::optional<NQError> none;
        return failed() ? error : none;
    }

    std::shared_ptr<const NQBinaryPlistReader> plist;
    const NQBinaryPlistReader& reader;
    const NQCodingRegistry& registry;
    NQKeyedUnarchiver::Context* const context;
    const Layout layout;
    // The "$objects" table.
    std::span<const Ref> objects;
    NQFreshTable<uint64_t> words;
    // Values by the property-list entry they are read from (strings, data,
    // value objects, lists of references), which any decoder may take: 1 +
    // an index into a decoder's entry values (that decoder in the high
    // half), or 0. A crafted file may refer to one entry from many places;
    // each is read once (or once per decoder that reaches it at the same
    // time), so that work and memory stay proportional to the file.
    NQFreshTable<uint64_t> entryWords;
    // Marks per property-list entry, which any decoder sets: a list of
    // references read straight into objects (one read so again is read as
    // a value instead, and kept, so that no list is walked more than a few
    // times however many objects refer to it), a key list a dictionary was
    // read from.
    static constexpr uint8_t listWalked = 1;
    static constexpr uint8_t keyListRead = 2;
    NQFreshTable<uint8_t> marks;
    std::array<std::unique_ptr<Results>, decoderCount> results;
    // Whether tables may be decoded ahead, whether some were, and whether
    // that is under way (the helpers then take no instance back).
    const bool mayDecodeAhead;
    bool decodedAhead = false;
    std::atomic<bool> aheadUnderWay = false;

    std::mutex errorMutex;
    std::optional<NQError> error;
    std::atomic<bool> hasFailed = false;

    std::mutex waitMutex;
    std::condition_variable released;
    std::atomic<int> waiting = 0;
    // Per decoder, the entry it waits for (0: none; the null reference is never waited for).
    std::array<uint64_t, decoderCount> awaited{};
    // The decoders of tables decoded ahead, made for the first one.
    std::array<std::unique_ptr<NQKeyedUnarchiver>, decoderCount> aheadDecoders;
    // The threads that decode ahead, started for the first table and kept
    // for the next ones: an archive has a dozen such tables and lists, and
    // starting threads for each took their creator a few milliseconds.
    std::unique_ptr<NQHelperThreads> aheadThreads;
};
