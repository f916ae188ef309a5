#pragma once

#include "NQFoundation/archiving/NQArchiveKeyEntries.h"
#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQClassSides.h"
#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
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
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// What one decoder of an archive holds: its place in the archive and its
// memos. The caller's decoder also owns what the decoders share; while a large
// table or list is decoded ahead (NQKeyedUnarchiverTables.cpp), each thread
// that takes part has a decoder of its own. The reads of the current object's
// keys and the decoding of an entry, which every object runs through, are
// here, inline; the rest of decoding an entry is NQKeyedUnarchiverEntries.cpp.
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

    // ---- What decoding every object runs through, inline ----

    // A key of the caller's own.
    const Ref* find(Ref dictionary, std::string_view key) {
        if (NQKeyedArchiveFormat::needsEscape(key)) {
            return lookUp(dictionary, NQKeyedArchiveFormat::escapedKey(key));
        }
        return lookUp(dictionary, key);
    }

    const Ref* lookUp(Ref dictionary, std::string_view text) {
        if (reader->kind(dictionary) != Kind::Dictionary) {
            return nullptr;
        }
        const std::optional<Ref>& key = keyEntries.entry(text);
        return key ? lookUpKey(dictionary, *key, false) : nullptr;
    }

    // Keys are compared by entry: the reader makes keys of one text one entry.
    // fromEnd: the key is the archive's own, which a record holds after the others.
    const Ref* lookUpKey(Ref dictionary, Ref key, bool fromEnd) {
        constexpr std::size_t indexedSize = 32;
        const auto keys = reader->keys(dictionary);
        if (keys.size() <= indexedSize) {
            if (dictionary == current && !fromEnd) {
                return lookUpCurrent(key);
            }
            for (std::size_t step = 0, count = keys.size(); step < count; ++step) {
                const std::size_t at = fromEnd ? count - 1 - step : step;
                if (keys[at] == key) {
                    return &reader->values(dictionary)[at];
                }
            }
            return nullptr;
        }
        auto [found, inserted] = keyIndexes.try_emplace(dictionary);
        auto& index = found->second;
        if (inserted) {
            auto values = reader->values(dictionary);
            for (std::size_t i = 0; i < keys.size(); ++i) {
                index.emplace(keys[i], values[i]);
            }
        }
        if (auto hit = index.find(key); hit != index.end()) {
            return &hit->second;
        }
        return nullptr;
    }

    // The current dictionary's value for a key, looked for from the cursor
    // on (and then from the start), so that keys read in the order they were
    // written are each found at once. A key written twice answers one of its values.
    // Lookups answer where the value's reference lies in the reader's table, or none.
    const Ref* lookUpCurrent(Ref key) {
        const auto keys = reader->keys(current);
        for (std::size_t step = 0, count = keys.size(); step < count; ++step) {
            std::size_t at = cursor + step < count ? cursor + step : cursor + step - count;
            if (keys[at] == key) {
                cursor = at + 1;
                return &reader->values(current)[at];
            }
        }
        return nullptr;
    }

    // A member of one of the archive's own records, which must be of the
    // given kind. The key is one of the format's own, whose
    // entry is found once.
    const Ref* field(Ref dictionary, std::string_view key, Kind kind) {
        const Ref* ref = nullptr;
        if (reader->kind(dictionary) == Kind::Dictionary) {
            const std::optional<Ref>& entry = keyEntries.memberEntry(key);
            ref = entry ? lookUpKey(dictionary, *entry, true) : nullptr;
        }
        if (!ref || reader->kind(*ref) != kind) {
            fail(corrupted(std::string("\"").append(key).append("\" is missing or of the wrong type")));
            return nullptr;
        }
        return ref;
    }

    // What a key of the current object holds: a referenced object or value, or
    // a scalar stored in place. Only a weak link may refer to an object whose
    // decoding is under way: these are the objects that own the current one.
    NQValue valueForKey(std::string_view key) {
        if (failed()) {
            return {};
        }
        auto ref = find(current, key);
        if (!ref) {
            return {};
        }
        if (reader->kind(*ref) == Kind::UID) {
            return valueAt(reader->uid(*ref));
        }
        return plainValue(*ref);
    }

    // The same, told without making a value: what valueForKey would answer,
    // as absent, null, an object, a string's text or anything else.
    Reference referenceForKey(std::string_view key, bool weakLink = false) {
        if (failed()) {
            return {};
        }
        auto ref = find(current, key);
        if (!ref) {
            return {};
        }
        switch (reader->kind(*ref)) {
        case Kind::UID:
            return referenceAt(reader->uid(*ref), weakLink);
        case Kind::Null:
            return held(Reference::Kind::None);
        case Kind::String:
            return held(Reference::Kind::Text, nullptr, reader->string(*ref));
        case Kind::Array:
        case Kind::Set:
        case Kind::Dictionary:
            return {};
        default:
            return held(Reference::Kind::Other);
        }
    }

    // The text of a string entry stays valid as long as the unarchiver: it is
    // the archive's, or that of a value the unarchiver keeps.
    Reference referenceAt(uint64_t index, bool weakLink) {
        if (index == 0) {
            return held(Reference::Kind::None);
        }
        if (index < objects.size() && reader->kind(objects[index]) == Kind::String) {
            return held(Reference::Kind::Text, nullptr, reader->string(objects[index]));
        }
        if (!resolve(index, weakLink)) {
            return {};
        }
        const Slot slot = shared.slot(index);
        if (const auto& instance = instanceOf(slot)) {
            return held(Reference::Kind::Object, instance);
        }
        // An instance whose decoding gave no object reads as null.
        const NQValue& value = valueOf(slot) ? *valueOf(slot) : NQValue::absent();
        if (value.isAbsent() || value.isNull()) {
            return held(Reference::Kind::None);
        }
        if (value.isString()) {
            return held(Reference::Kind::Text, nullptr, value.stringView());
        }
        return held(Reference::Kind::Other);
    }

    std::optional<std::string_view> stringAt(uint64_t index) {
        Reference reference = referenceAt(index, false);
        return reference.kind == Reference::Kind::Text ? std::optional(reference.text) : std::nullopt;
    }

    std::optional<uint64_t> uidOf(Ref ref) {
        if (reader->kind(ref) != Kind::UID) {
            fail(corrupted("an object reference is not a UID"));
            return std::nullopt;
        }
        return reader->uid(ref);
    }

    std::shared_ptr<NQObject> objectAt(uint64_t index) {
        return resolve(index, false) ? instanceOf(shared.slot(index)) : nullptr;
    }

    // The object or value of one "$objects" entry.
    NQValue valueAt(uint64_t index) {
        if (index == 0 && !failed()) {
            return NQValue::null();
        }
        if (!resolve(index, false)) {
            return {};
        }
        const Slot slot = shared.slot(index);
        if (const auto& instance = instanceOf(slot)) {
            return NQValue::object(instance);
        }
        // An instance whose decoding gave no object reads as null.
        return valueOf(slot) ? *valueOf(slot) : NQValue::null();
    }

    // A property-list value that stands for itself, not for an archived object.
    NQValue plainValue(Ref ref) {
        const NQBinaryPlistReader& plist = *reader;
        switch (plist.kind(ref)) {
        case Kind::Null:
            return NQValue::null();
        case Kind::Boolean:
            return NQValue::boolean(plist.boolean(ref));
        case Kind::Integer:
            return plist.isUnsigned(ref) ? NQValue::unsignedInteger(static_cast<uint64_t>(plist.integer(ref)))
                                         : NQValue::integer(plist.integer(ref));
        case Kind::Real:
            return NQValue::real(plist.real(ref));
        case Kind::Date:
            return NQValue::date(NQDate{plist.real(ref)});
        case Kind::Data:
            return rememberedEntry(ref, [&] { return NQValue::data(plist.data(ref)); });
        case Kind::String:
            return rememberedEntry(ref, [&] { return NQValue::string(plist.string(ref)); });
        case Kind::UID:
        case Kind::Array:
        case Kind::Set:
        case Kind::Dictionary:
            break;
        }
        return {};
    }

    // Decodes one "$objects" entry once, however often it is referenced; false
    // for the null reference or after an error.
    bool resolve(uint64_t index, bool weakLink) {
        if (failed() || index == 0) {
            return false;
        }
        if (index >= objects.size()) {
            fail(corrupted("an object reference is out of range"));
            return false;
        }
        for (Slot slot = shared.slot(index);; slot = shared.slot(index)) {
            if (slot.status() == Status::Done || (weakLink && slot.holdsInstance())) {
                return true;
            }
            if (slot.status() == Status::Decoding) {
                if (slot.decoder() == decoder || !waitForRelease(index, slot)) {
                    fail(corrupted(slot.holdsInstance() ? "an object owns an object that owns it"
                                                        : "a value contains itself"));
                    return false;
                }
                continue;
            }
            if (weakLink) {
                if (!makeForWeakLink(index, slot)) {
                    return false;
                }
                continue;
            }
            if (depth >= NQKeyedArchiveFormat::maximumNesting) {
                fail(corrupted("objects are nested too deeply"));
                return false;
            }
            const Slot claimed = slot.status() == Status::Made ? slot.with(Status::Decoding, decoder)
                                                               : Slot::make(Status::Decoding, decoder);
            if (shared.claim(index, slot, claimed)) {
                break;
            }
        }
        ++depth;
        NQValue value = decodeEntry(index);
        --depth;
        Slot slot = shared.slot(index);
        if (failed()) {
            dropInstance(index);
            shared.release(index, Slot::make(Status::Done, decoder));
            return false;
        }
        if (!slot.isInstance() && !value.isAbsent()) {
            slot = Slot::make(Status::Decoding, decoder, false,
                              shared.results[decoder]->values.append(std::move(value)));
        }
        shared.release(index, slot.with(Status::Done, decoder));
        return true;
    }

    NQValue decodeEntry(uint64_t index) {
        Ref ref = objects[index];
        switch (reader->kind(ref)) {
        case Kind::Dictionary:
            return decodeClassObject(index, ref);
        case Kind::UID:
        case Kind::Array:
        case Kind::Set:
            fail(corrupted("an object table entry is not an object"));
            return {};
        default:
            return plainValue(ref);
        }
    }

    // The class record of an object record, found once per class record.
    ClassInfo* classOf(Ref ref) {
        auto classRef = field(ref, NQKeyedArchiveFormat::classKey, Kind::UID);
        if (!classRef) {
            return nullptr;
        }
        uint64_t classIndex = reader->uid(*classRef);
        if (classIndex == 0 || classIndex >= objects.size() ||
            reader->kind(objects[classIndex]) != Kind::Dictionary) {
            fail(corrupted("a class reference does not name a class record"));
            return nullptr;
        }
        if (classIndex == lastClassIndex) {
            return lastClassInfo;
        }
        ClassInfo*& info = classInfoOf[classIndex];
        if (!info) {
            auto name = field(objects[classIndex], NQKeyedArchiveFormat::classNameKey, Kind::String);
            if (!name) {
                return nullptr;
            }
            static constexpr ValueClass valueClasses[] = {
                {NQKeyedArchiveFormat::arrayClassName, &State::decodeArray},
                {NQKeyedArchiveFormat::mutableArrayClassName, &State::decodeArray},
                {NQKeyedArchiveFormat::dictionaryClassName, &State::decodeDictionary},
                {NQKeyedArchiveFormat::mutableDictionaryClassName, &State::decodeDictionary},
                {NQKeyedArchiveFormat::stringClassName, &State::decodeString},
                {NQKeyedArchiveFormat::mutableStringClassName, &State::decodeString},
                {NQKeyedArchiveFormat::dataClassName, &State::decodeData},
                {NQKeyedArchiveFormat::mutableDataClassName, &State::decodeData},
                {NQKeyedArchiveFormat::dateClassName, &State::decodeDate},
                {NQKeyedArchiveFormat::nullClassName, &State::decodeNull},
            };
            info = &classInfos.emplace_back(ClassInfo{reader->string(*name), nullptr, std::nullopt});
            for (const ValueClass& valueClass : valueClasses) {
                if (valueClass.name == info->name) {
                    info->decode = valueClass.decode;
                }
            }
        }
        lastClassIndex = classIndex;
        lastClassInfo = info;
        return info;
    }

    NQValue decodeClassObject(uint64_t index, Ref ref) {
        ClassInfo* info = classOf(ref);
        if (!info) {
            return {};
        }
        if (info->decode) {
            return rememberedEntry(ref, [&] { return (this->*info->decode)(ref); });
        }
        return decodeInstance(index, ref, *info);
    }

    // What makes instances of an object record's class, found on its first
    // use; none after an error.
    const NQCodingRegistry::Maker* makerOf(ClassInfo& info) {
        if (!info.maker) {
            info.maker = shared.registry.makerForClass(info.name);
            if (!info.maker) {
                fail(NQError::defaultNQErrorWithDeveloperDescription(
                    "The keyed archive holds an object of the class " + quotedClassName(info.name) +
                    ", which is not registered for decoding."));
                return nullptr;
            }
        }
        return &*info.maker;
    }

    // Fills the instance a weak link made for the entry, or a new one.
    NQValue decodeInstance(uint64_t index, Ref ref, ClassInfo& info) {
        NQObject* instance = instanceOf(shared.slot(index)).get();
        if (!instance) {
            std::shared_ptr<NQObject> made = makeInstance(info);
            if (!made) {
                return {};
            }
            instance = made.get();
            hold(index, std::move(made));
        }
        const NQCodingRegistry::Maker* maker = makerOf(info);
        if (!maker) {
            return {};
        }
        NQCoding* coding = maker->coding(instance);
        const Ref outer = current;
        const std::size_t outerCursor = cursor;
        current = ref;
        cursor = 0;
        bool decoded = coding->initWithCoder(*unarchiver);
        current = outer;
        cursor = outerCursor;
        if (failed() || !decoded) {
            dropInstance(index);
        }
        return {};
    }

    // The instance an entry this decoder claimed decodes into, recorded
    // before its initWithCoder runs so that weak links back to it resolve.
    void hold(uint64_t index, std::shared_ptr<NQObject> instance) {
        const uint32_t held = shared.results[decoder]->instances.append(std::move(instance));
        shared.setSlot(index, Slot::make(Status::Decoding, decoder, true, held));
    }

    // An instance whose decoding gave no object. While tables are decoded
    // ahead another thread may have taken the instance: the decoding then
    // fails, to be done again on one thread.
    void dropInstance(uint64_t index) {
        Slot slot = shared.slot(index);
        if (!slot.holdsInstance()) {
            return;
        }
        if (shared.aheadUnderWay.load(std::memory_order_relaxed)) {
            fail(corrupted("an object decodes as no object while tables are decoded ahead"));
            return;
        }
        results(slot).instances[slot.held() - 1].reset();
        shared.setSlot(index, Slot::make(slot.status(), decoder));
    }

    // ---- The rest of decoding an entry (NQKeyedUnarchiverEntries.cpp) ----

    static std::string quotedClassName(std::string_view name);
    bool waitForRelease(uint64_t index, Slot seen);
    bool makeForWeakLink(uint64_t index, Slot pending);
    std::shared_ptr<NQObject> makeInstance(ClassInfo& info);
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
