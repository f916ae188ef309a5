#pragma once

#include "NQFoundation/archiving/NQArchiveKeyEntries.h"
#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQClassSides.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiverShared.h"
#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// What one decoder of an archive holds: its place in the archive and its
// memos. The caller's decoder also owns what the decoders share; while a large
// table or list is decoded ahead (NQKeyedUnarchiverTables.cpp), each thread
// that takes part has a decoder of its own. How the keys of the current object
// are read is NQKeyedUnarchiverLookups.cpp, how an entry is decoded
// NQKeyedUnarchiverEntries.cpp.
struct NQKeyedUnarchiver::State {
    using Shared = NQKeyedUnarchiverShared;
    using Status = Shared::Status;
    using Slot = Shared::Slot;
    using Ref = NQBinaryPlistReader::Ref;
    using Kind = NQBinaryPlistReader::Kind;
    using Reference = NQKeyedUnarchiver::Reference;
    using ValueDecoder = NQValue (State::*)(Ref);

    struct ValueClass {
        std::string_view name;
        ValueDecoder decode;
    };
    // What a class record stands for, found on its first use: a value class
    // and its decoder, or a class the registry makes instances of (found on
    // its first instance).
    struct ClassInfo {
        std::string_view name;
        ValueDecoder decode = nullptr;
        std::optional<NQCodingRegistry::Maker> maker;
    };

    // The caller's decoder owns the shared part; it goes after every other member.
    std::unique_ptr<Shared> ownedShared;

    State(Shared& shared, unsigned decoder, std::size_t depth)
        : shared(shared), decoder(decoder), reader(&shared.reader), objects(shared.objects), depth(depth),
          keyEntries(shared.reader) {}

    Shared& shared;
    const unsigned decoder;
    const NQBinaryPlistReader* reader;
    NQKeyedUnarchiver* unarchiver = nullptr;
    std::span<const Ref> objects;
    Ref current = 0; // the dictionary whose keys are being read
    // Where the next key of the current dictionary is looked for first:
    // objects read their keys in the order they wrote them.
    std::size_t cursor = 0;
    std::size_t depth = 0;
    // The class records used so far, by their "$objects" entry. Objects of
    // one class come in runs: the record found last is looked at first.
    std::deque<ClassInfo> classInfos;
    std::unordered_map<uint64_t, ClassInfo*> classInfoOf;
    uint64_t lastClassIndex = 0;
    ClassInfo* lastClassInfo = nullptr;
    NQArchiveKeyEntries keyEntries;
    // Dictionaries by their two lists (those of a record whose key list
    // another record used before).
    std::unordered_map<uint64_t, NQValue> dictionaryValues;
    // Key indexes of large dictionaries, built on their first lookup.
    std::unordered_map<Ref, std::unordered_map<Ref, Ref>> keyIndexes;
    NQClassSides sides;

    // ---- Starting and ending (NQKeyedUnarchiver.cpp) ----

    static NQError corrupted(std::string_view reason);
    static NQResult<std::unique_ptr<State>> make(std::span<const uint8_t> data,
                                                 const NQCodingRegistry& registry, Context* context,
                                                 bool mayDecodeAhead);
    static std::unique_ptr<State> start(std::shared_ptr<const NQBinaryPlistReader> plist,
                                        const NQCodingRegistry& registry, Context* context,
                                        Shared::Layout layout, bool mayDecodeAhead);
    static NQResult<Shared::Layout> readLayout(const NQBinaryPlistReader& plist);
    static NQResult<std::shared_ptr<NQObject>> unarchiveRoot(std::unique_ptr<State> first);
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveChecked(std::shared_ptr<void> bytes, std::span<const uint8_t> data, const DataCheck& check,
                     const NQCodingRegistry& registry, Context* context);
    NQResult<std::shared_ptr<NQObject>> decodeRoot();

    // ---- The keys of the current object (NQKeyedUnarchiverLookups.cpp) ----

    const Ref* find(Ref dictionary, std::string_view key);
    const Ref* lookUp(Ref dictionary, std::string_view text);
    const Ref* lookUpKey(Ref dictionary, Ref key, bool fromEnd);
    const Ref* lookUpCurrent(Ref key);
    const Ref* field(Ref dictionary, std::string_view key, Kind kind);
    NQValue valueForKey(std::string_view key);
    Reference referenceForKey(std::string_view key, bool weakLink = false);
    Reference referenceAt(uint64_t index, bool weakLink);
    std::optional<std::string_view> stringAt(uint64_t index);
    std::optional<uint64_t> uidOf(Ref ref);
    std::shared_ptr<NQObject> objectAt(uint64_t index);
    NQValue valueAt(uint64_t index);
    NQValue plainValue(Ref ref);

    // ---- Decoding one "$objects" entry (NQKeyedUnarchiverEntries.cpp) ----

    bool resolve(uint64_t index, bool weakLink);
    bool waitForRelease(uint64_t index, Slot seen);
    bool makeForWeakLink(uint64_t index, Slot pending);
    void hold(uint64_t index, std::shared_ptr<NQObject> instance);
    void dropInstance(uint64_t index);
    NQValue decodeEntry(uint64_t index);
    ClassInfo* classOf(Ref ref);
    NQValue decodeClassObject(uint64_t index, Ref ref);
    const NQCodingRegistry::Maker* makerOf(ClassInfo& info);
    std::shared_ptr<NQObject> makeInstance(ClassInfo& info);
    NQValue decodeInstance(uint64_t index, Ref ref, ClassInfo& info);
    NQValue listValue(Ref list);
    NQValue decodeArray(Ref ref);
    NQValue decodeDictionary(Ref ref);
    NQValue decodeString(Ref ref);
    NQValue decodeData(Ref ref);
    NQValue decodeDate(Ref ref);
    NQValue decodeNull(Ref) { return NQValue::null(); }

    // ---- Tables and lists read straight into objects (NQKeyedUnarchiverTables.cpp) ----

    std::optional<std::pair<uint64_t, std::array<Ref, 2>>>
    freshContainer(std::string_view key, ValueDecoder decode, std::span<const std::string_view> listKeys);
    template <typename Read> bool readingContainer(uint64_t index, Read read);
    template <typename Take> bool takeItems(std::size_t count, Take take);
    std::optional<std::vector<std::shared_ptr<NQObject>>> objectListForKey(std::string_view key);
    std::optional<std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>>>
    objectTableForKey(std::string_view key);

    // ---- What the decoders share ----

    Shared::Results& results(const Slot& slot) const { return *shared.results[slot.keeper()]; }
    const std::shared_ptr<NQObject>& instanceOf(const Slot& slot) const {
        static const std::shared_ptr<NQObject> none;
        return slot.holdsInstance() ? results(slot).instances[slot.held() - 1] : none;
    }
    const NQValue* valueOf(const Slot& slot) const {
        return !slot.isInstance() && slot.held() != 0 ? &results(slot).values[slot.held() - 1] : nullptr;
    }

    bool failed() const { return shared.failed(); }
    void fail(NQError failure) { shared.fail(std::move(failure)); }

    static Reference held(Reference::Kind kind, std::shared_ptr<NQObject> object = nullptr,
                          std::string_view text = {}) {
        return {kind, std::move(object), text};
    }

    // The value kept for a property-list entry, else made and kept (see
    // NQKeyedUnarchiverShared::entryWords).
    template <typename Make> NQValue rememberedEntry(Ref ref, Make make) {
        if (const NQValue* kept = shared.entryValue(ref)) {
            return *kept;
        }
        NQValue value = make();
        if (failed()) {
            return value;
        }
        return shared.keepEntryValue(ref, decoder, std::move(value));
    }

    // The value kept in `memo` (absent: not read yet), else made and kept.
    template <typename Make> NQValue remembered(NQValue& memo, Make make) {
        if (!memo.isAbsent()) {
            return memo;
        }
        NQValue value = make();
        if (!failed()) {
            memo = value;
        }
        return value;
    }
};
