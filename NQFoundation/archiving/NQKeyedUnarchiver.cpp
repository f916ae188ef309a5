#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include "NQFoundation/archiving/NQArchiveFileInput.h"
#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQFreshPages.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQKeyedUnarchiverShared.h"
#include "NQFoundation/core/NQSharedValues.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;
using Kind = NQBinaryPlistReader::Kind;

namespace {

NQError corrupted(std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription(
        "The keyed archive is corrupted: " + std::string(reason) + ".");
}

// A class name taken from an archive, shortened for a message.
std::string quotedClassName(std::string_view name) {
    constexpr std::size_t longest = 100;
    std::string quoted = "\"";
    quoted.append(name.substr(0, longest)).append(name.size() > longest ? "...\"" : "\"");
    return quoted;
}

// Whether the threads decoding ahead an archive made room in their heaps yet.
std::atomic<bool> decodersMadeRoom = false;

} // namespace

struct NQKeyedUnarchiver::State {
    using Shared = NQKeyedUnarchiverShared;
    using Status = Shared::Status;
    using Slot = Shared::Slot;

    // The caller's decoder owns the shared part; it goes after every other member.
    std::unique_ptr<Shared> ownedShared;

    State(Shared& shared, unsigned decoder, std::size_t depth)
        : shared(shared), decoder(decoder), reader(&shared.reader), objects(shared.objects), depth(depth) {}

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
    // A key text callers asked for and the archive's entry of that text, if any.
    // A key text's length and its first and last bytes, read as words: for
    // texts of up to two words they are the whole text.
    struct KeyWords {
        uint64_t head = 0;
        uint64_t tail = 0;
        std::size_t size = 0;
        bool operator==(const KeyWords&) const = default;
        bool holdWholeText() const { return size <= 2 * sizeof(uint64_t); }
    };
    struct KnownKey {
        bool known = false;
        KeyWords words;
        std::string text;
        std::optional<Ref> ref;
    };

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
    // Callers ask for the same few key texts again and again: each is looked
    // up among the archive's keys once and kept here, by a hash of its text.
    std::array<KnownKey, 1024> knownKeys;
    // The keys of the archive's own records.
    static constexpr std::string_view memberKeys[] = {
        format::classKey,        format::classNameKey,  format::objectsMemberKey, format::keysMemberKey,
        format::stringMemberKey, format::dataMemberKey, format::timeMemberKey};
    std::array<KnownKey, std::size(memberKeys)> memberKeyEntries;
    // Dictionaries by their two lists (those of a record whose key list
    // another record used before).
    std::unordered_map<uint64_t, NQValue> dictionaryValues;
    // Key indexes of large dictionaries, built on their first lookup.
    std::unordered_map<Ref, std::unordered_map<Ref, Ref>> keyIndexes;
    NQClassSides sides;

    // The caller's decoder, at the archive's top level; it owns what the decoders share.
    // The reader keeps what it needs of the data: the data may go once this returns.
    static NQResult<std::unique_ptr<State>> make(std::span<const uint8_t> data,
                                                 const NQCodingRegistry& registry, Context* context,
                                                 bool mayDecodeAhead) {
        auto plist = std::make_shared<const NQBinaryPlistReader>(NQ_TRY(NQBinaryPlistReader::read(data)));
        Shared::Layout layout = NQ_TRY(readLayout(*plist));
        return start(std::move(plist), registry, context, layout, mayDecodeAhead);
    }

    static std::unique_ptr<State> start(std::shared_ptr<const NQBinaryPlistReader> plist,
                                        const NQCodingRegistry& registry, Context* context,
                                        Shared::Layout layout, bool mayDecodeAhead) {
        auto shared = std::make_unique<Shared>(std::move(plist), registry, context, layout, mayDecodeAhead);
        auto state = std::make_unique<State>(*shared, 0, 0);
        state->current = layout.topLevel;
        state->ownedShared = std::move(shared);
        return state;
    }

    // The root object of the archive the caller's decoder reads; decoded again
    // on one thread when decoding tables ahead ended with an error.
    static NQResult<std::shared_ptr<NQObject>> unarchiveRoot(std::unique_ptr<State> first) {
        const Shared& shared = *first->ownedShared;
        std::shared_ptr<const NQBinaryPlistReader> plist = shared.plist;
        const NQCodingRegistry& registry = shared.registry;
        Context* const context = shared.context;
        const Shared::Layout layout = shared.layout;
        // The objects of an archive hold many copies of few values, which
        // the decoders on every thread ask the shared table for.
        NQSharedValues::ThreadMemo sharedValues;
        {
            NQKeyedUnarchiver unarchiver(std::move(first));
            NQResult<std::shared_ptr<NQObject>> root = unarchiver._state->decodeRoot();
            if (root || !unarchiver._state->shared.decodedAhead) {
                return root;
            }
        }
        NQKeyedUnarchiver unarchiver(start(std::move(plist), registry, context, layout, false));
        return unarchiver._state->decodeRoot();
    }

    // The root of an archive whose bytes (data) `owner` holds, handed out
    // only once they pass the check. The check runs on another thread while
    // the property list is read and its objects are decoded (the reader
    // checks every byte it uses, and decoding holds against any bytes), and
    // the bytes go once both the read and the check are done with them. A
    // refusal answers the check's error, whatever the decoding answered, and
    // what the decoding made goes before this returns. Where no thread can be
    // started, the check runs here, before anything is decoded.
    template <typename Owner>
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveChecked(Owner owner, std::span<const uint8_t> data, const DataCheck& check,
                     const NQCodingRegistry& registry, Context* context) {
        auto bytes = std::make_shared<Owner>(std::move(owner));
        std::future<std::optional<NQError>> refusal;
        if (check) {
            refusal = std::async(std::launch::async | std::launch::deferred, [&check, data, bytes]() mutable {
                std::optional<NQError> refused = check(data);
                bytes.reset();
                return refused;
            });
        }
        auto state = make(data, registry, context, true);
        bytes.reset();
        if (refusal.valid() && refusal.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) {
            if (std::optional<NQError> refused = refusal.get()) {
                return NQFailure(std::move(*refused));
            }
        }
        NQResult<std::shared_ptr<NQObject>> root =
            state ? unarchiveRoot(std::move(*state)) : NQFailure(std::move(state.error()));
        if (std::optional<NQError> refused = refusal.valid() ? refusal.get() : std::nullopt) {
            return NQFailure(std::move(*refused));
        }
        return root;
    }

    static NQResult<Shared::Layout> readLayout(const NQBinaryPlistReader& plist) {
        Ref top = plist.top();
        auto member = [&](std::string_view key, Kind kind) -> std::optional<Ref> {
            auto ref = plist.find(top, key);
            if (!ref || plist.kind(*ref) != kind) {
                return std::nullopt;
            }
            return ref;
        };
        auto archiver = member(format::archiverKey, Kind::String);
        auto version = member(format::versionKey, Kind::Integer);
        auto topLevel = member(format::topKey, Kind::Dictionary);
        auto table = member(format::objectsKey, Kind::Array);
        if (!archiver || plist.string(*archiver) != format::archiverName || !version || !topLevel || !table) {
            return NQFailure(
                NQError::defaultNQErrorWithDeveloperDescription("The data is not a keyed archive."));
        }
        if (plist.integer(*version) != format::version || plist.isUnsigned(*version)) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                "The keyed archive has the unsupported version " + std::to_string(plist.integer(*version)) +
                "."));
        }
        return Shared::Layout{plist.items(*table), *topLevel};
    }

    Shared::Results& results(const Slot& slot) const { return *shared.results[slot.keeper()]; }
    const std::shared_ptr<NQObject>& instanceOf(const Slot& slot) const {
        static const std::shared_ptr<NQObject> none;
        return slot.holdsInstance() ? results(slot).instances[slot.held() - 1] : none;
    }
    const NQValue* valueOf(const Slot& slot) const {
        return !slot.isInstance() && slot.held() != 0 ? &results(slot).values[slot.held() - 1] : nullptr;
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

    bool failed() const { return shared.failed(); }
    void fail(NQError failure) { shared.fail(std::move(failure)); }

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

    // The entry of one of the format's member keys: the very constant (no
    // other text has its address) is found without hashing its text.
    const std::optional<Ref>& memberKeyEntry(std::string_view key) {
        for (std::size_t i = 0; i < std::size(memberKeys); ++i) {
            if (memberKeys[i].data() == key.data() && memberKeys[i].size() == key.size()) {
                if (!memberKeyEntries[i].known) {
                    remember(memberKeyEntries[i], key);
                }
                return memberKeyEntries[i].ref;
            }
        }
        return keyEntry(key);
    }

    // The archive's entry for a key text, none when no dictionary has that key.
    const std::optional<Ref>& keyEntry(std::string_view key) {
        constexpr std::size_t probes = 8;
        const std::size_t mask = knownKeys.size() - 1;
        const KeyWords words = keyWords(key);
        const std::size_t first = quickHash(words) & mask;
        for (std::size_t at = first, probe = 0; probe < probes; at = (at + 1) & mask, ++probe) {
            KnownKey& known = knownKeys[at];
            if (!known.known) {
                return remember(known, key);
            }
            if (known.words == words && (words.holdWholeText() || known.text == key)) {
                return known.ref;
            }
        }
        // A table this crowded takes keys that callers make up: they take each other's place.
        return remember(knownKeys[first], key);
    }

    const std::optional<Ref>& remember(KnownKey& known, std::string_view key) {
        known.known = true;
        known.words = keyWords(key);
        known.text.assign(key);
        known.ref = reader->keyString(key);
        return known.ref;
    }

    static KeyWords keyWords(std::string_view text) {
        constexpr std::size_t word = sizeof(uint64_t);
        constexpr std::size_t half = sizeof(uint32_t);
        KeyWords words{0, 0, text.size()};
        if (text.size() >= word) {
            std::memcpy(&words.head, text.data(), word);
            std::memcpy(&words.tail, text.data() + text.size() - word, word);
        } else if (text.size() >= half) {
            uint32_t first = 0;
            uint32_t last = 0;
            std::memcpy(&first, text.data(), half);
            std::memcpy(&last, text.data() + text.size() - half, half);
            words.head = (uint64_t(first) << 32) | last;
        } else {
            for (char c : text) {
                words.head = (words.head << 8) | static_cast<uint8_t>(c);
            }
        }
        return words;
    }

    // Key texts differ in their length, their start or their end.
    static std::size_t quickHash(const KeyWords& words) {
        return static_cast<std::size_t>(
            ((words.head * 0x9E3779B97F4A7C15u) ^ (words.tail * 0xC2B2AE3D27D4EB4Fu) ^ words.size) >> 40);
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

    const Ref* lookUp(Ref dictionary, std::string_view text) {
        if (reader->kind(dictionary) != Kind::Dictionary) {
            return nullptr;
        }
        const std::optional<Ref>& key = keyEntry(text);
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

    // A key of the caller's own.
    const Ref* find(Ref dictionary, std::string_view key) {
        if (format::needsEscape(key)) {
            return lookUp(dictionary, format::escapedKey(key));
        }
        return lookUp(dictionary, key);
    }

    // A member of one of the archive's own records, which must be of the
    // given kind. The key is one of the format's own (memberKeys), whose
    // entry is found once.
    const Ref* field(Ref dictionary, std::string_view key, Kind kind) {
        const Ref* ref = nullptr;
        if (reader->kind(dictionary) == Kind::Dictionary) {
            const std::optional<Ref>& entry = memberKeyEntry(key);
            ref = entry ? lookUpKey(dictionary, *entry, true) : nullptr;
        }
        if (!ref || reader->kind(*ref) != kind) {
            fail(corrupted(std::string("\"").append(key).append("\" is missing or of the wrong type")));
            return nullptr;
        }
        return ref;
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

    static Reference held(Reference::Kind kind, std::shared_ptr<NQObject> object = nullptr,
                          std::string_view text = {}) {
        return {kind, std::move(object), text};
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
            if (depth >= format::maximumNesting) {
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

    // What a weak link to an entry nothing decoded yet (pending) takes: an
    // instance made for it, which the entry's owner fills when it decodes
    // the entry. An entry that is no object gives the link none (false).
    bool makeForWeakLink(uint64_t index, Slot pending) {
        const Ref ref = objects[index];
        if (reader->kind(ref) != Kind::Dictionary) {
            return false;
        }
        ClassInfo* info = classOf(ref);
        if (!info || info->decode) {
            return false;
        }
        std::shared_ptr<NQObject> instance = makeInstance(*info);
        if (!instance) {
            return false;
        }
        NQAppendOnlyStore<std::shared_ptr<NQObject>>& instances = shared.results[decoder]->instances;
        const uint32_t held = instances.append(std::move(instance));
        if (!shared.claim(index, pending, Slot::make(Status::Made, decoder, true, held))) {
            // Another decoder reached the entry first: its instance stands.
            instances[held - 1].reset();
        }
        return true;
    }

    // Waits until another decoder lets go of an entry it holds (seen); false
    // after an error, or when the wait would never end: the entry was under
    // way before tables were decoded ahead (it owns the table being decoded),
    // or its decoder waits, through others maybe, for this one.
    bool waitForRelease(uint64_t index, Slot seen) {
        if (seen.decoder() == 0 || failed()) {
            return false;
        }
        std::unique_lock lock(shared.waitMutex);
        for (unsigned holder = seen.decoder(), step = 0; step < Shared::decoderCount; ++step) {
            if (holder == decoder || holder == 0) {
                return false;
            }
            const uint64_t awaited = shared.awaited[holder];
            const Slot awaitedSlot = awaited != 0 ? shared.slot(awaited) : Slot{};
            if (awaitedSlot.status() != Status::Decoding) {
                break;
            }
            holder = awaitedSlot.decoder();
        }
        shared.awaited[decoder] = index;
        shared.waiting.fetch_add(1, std::memory_order_seq_cst);
        shared.released.wait(lock, [&] {
            return shared.hasFailed.load(std::memory_order_seq_cst) ||
                   shared.slotSeenByWaiter(index).word != seen.word;
        });
        shared.waiting.fetch_sub(1, std::memory_order_relaxed);
        shared.awaited[decoder] = 0;
        return !failed();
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
        auto classRef = field(ref, format::classKey, Kind::UID);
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
            auto name = field(objects[classIndex], format::classNameKey, Kind::String);
            if (!name) {
                return nullptr;
            }
            static constexpr ValueClass valueClasses[] = {
                {format::arrayClassName, &State::decodeArray},
                {format::mutableArrayClassName, &State::decodeArray},
                {format::dictionaryClassName, &State::decodeDictionary},
                {format::mutableDictionaryClassName, &State::decodeDictionary},
                {format::stringClassName, &State::decodeString},
                {format::mutableStringClassName, &State::decodeString},
                {format::dataClassName, &State::decodeData},
                {format::mutableDataClassName, &State::decodeData},
                {format::dateClassName, &State::decodeDate},
                {format::nullClassName, &State::decodeNull},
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

    // A new empty instance of an object record's class, or none after an error.
    std::shared_ptr<NQObject> makeInstance(ClassInfo& info) {
        const NQCodingRegistry::Maker* maker = makerOf(info);
        if (!maker) {
            return nullptr;
        }
        std::shared_ptr<NQObject> instance = maker->factory();
        if (!instance || !maker->coding(instance.get())) {
            fail(NQError::defaultNQErrorWithDeveloperDescription(
                "The class " + quotedClassName(info.name) + " is registered but does not decode itself."));
            return nullptr;
        }
        return instance;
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

    // The reference lists of a container record the key refers to, when they
    // can be read straight into objects: a record of a class that decodes
    // as given, not read as a value yet nor being read, whose lists were
    // never read so. Marks them read and the record as being read (see
    // readingContainer); none (without error) when the caller must read a
    // value instead.
    std::optional<std::pair<uint64_t, std::array<Ref, 2>>>
    freshContainer(std::string_view key, ValueDecoder decode, std::span<const std::string_view> listKeys) {
        auto ref = find(current, key);
        if (!ref || reader->kind(*ref) != Kind::UID) {
            return std::nullopt;
        }
        uint64_t index = reader->uid(*ref);
        if (index == 0 || index >= objects.size() || shared.slot(index).status() != Status::Pending ||
            reader->kind(objects[index]) != Kind::Dictionary) {
            return std::nullopt;
        }
        const ClassInfo* record = classOf(objects[index]);
        if (!record || record->decode != decode) {
            return std::nullopt;
        }
        std::array<Ref, 2> lists{};
        for (std::size_t i = 0; i < listKeys.size(); ++i) {
            auto list = field(objects[index], listKeys[i], Kind::Array);
            if (!list || shared.isMarked(*list, Shared::listWalked)) {
                return std::nullopt;
            }
            lists[i] = *list;
        }
        if (!shared.claim(index, Slot{}, Slot::make(Status::Decoding, decoder, false, 0))) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < listKeys.size(); ++i) {
            shared.mark(lists[i], Shared::listWalked);
        }
        return std::pair{index, lists};
    }

    // Runs `read` as one level of nesting of the container record that
    // freshContainer marked as under way, so that a value inside it that
    // contains it is refused; then lets it go, to be read as a value if asked again.
    template <typename Read> bool readingContainer(uint64_t index, Read read) {
        bool succeeded = false;
        if (depth >= format::maximumNesting) {
            fail(corrupted("objects are nested too deeply"));
        } else {
            ++depth;
            succeeded = read();
            --depth;
        }
        shared.release(index, Slot{});
        return succeeded && !failed();
    }

    // Takes every item of a large table or list that is read straight into
    // objects (take(state, i) with the decoder that takes item i, false when
    // it fails): on several threads where it may (see
    // NQKeyedUnarchiverShared), each item decoded and taken by one of them,
    // else on this decoder, in order, up to the first that fails. Only the
    // caller's decoder decodes ahead, and only where it may. The threads are
    // worth their start only in an archive of many entries: a small one
    // (that of a small application) decodes faster on one thread. False
    // after an error.
    template <typename Take> bool takeItems(std::size_t count, Take take) {
        constexpr std::size_t fewestItems = 64;
        constexpr std::size_t fewestEntries = std::size_t(16) << 10;
        const bool mayDecodeAhead =
            decoder == 0 && shared.mayDecodeAhead && count >= fewestItems && objects.size() >= fewestEntries;
        const unsigned cores = mayDecodeAhead ? std::thread::hardware_concurrency() : 0;
        const unsigned helpers = cores > 1 ? std::min(Shared::mostHelpers, cores - 1) : 0;
        if (helpers == 0) {
            for (std::size_t i = 0; i < count; ++i) {
                if (!take(*this, i) || failed()) {
                    return false;
                }
            }
            return !failed();
        }
        // The decoders ahead (this thread's among them) start where this one
        // is, and keep their memos from one table to the next.
        for (unsigned aheadDecoder = 1; aheadDecoder < 2 + helpers; ++aheadDecoder) {
            std::unique_ptr<NQKeyedUnarchiver>& ahead = shared.aheadDecoders[aheadDecoder];
            if (!ahead) {
                shared.addResults(aheadDecoder);
                ahead.reset(new NQKeyedUnarchiver(std::make_unique<State>(shared, aheadDecoder, depth)));
            }
            ahead->_state->depth = depth;
        }
        if (!shared.aheadThreads) {
            // A thread of its own holds a share of the archive's objects, and
            // makes room for them in its heap: in the first archive the
            // process decodes ahead. Later ones take up the same heaps, as the
            // first ones went, and making room again would only give pages back.
            const bool firstArchive = !decodersMadeRoom.exchange(true, std::memory_order_relaxed);
            shared.aheadThreads = std::make_unique<NQHelperThreads>(firstArchive);
        }
        shared.decodedAhead = true;
        shared.aheadUnderWay.store(true, std::memory_order_relaxed);
        std::atomic<std::size_t> next = 0;
        auto decodeItems = [this, count, &take, &next](unsigned aheadDecoder) {
            NQSharedValues::ThreadMemo sharedValues;
            State& state = *shared.aheadDecoders[aheadDecoder]->_state;
            for (std::size_t i = next++; i < count && !state.failed(); i = next++) {
                if (!take(state, i)) {
                    return;
                }
            }
        };
        // The caller's decoder is 1; each thread that takes part has one of its own.
        std::atomic<unsigned> nextDecoder = 2;
        const std::function<void()> decodeHere = [&] { decodeItems(1); };
        if (!shared.aheadThreads->run(helpers, [&] { decodeItems(nextDecoder++); }, decodeHere)) {
            decodeHere();
        }
        shared.aheadUnderWay.store(false, std::memory_order_relaxed);
        return !failed();
    }

    std::optional<std::vector<std::shared_ptr<NQObject>>> objectListForKey(std::string_view key) {
        static constexpr std::string_view listKeys[] = {format::objectsMemberKey};
        if (failed()) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<NQObject>> objectList;
        if (auto container = freshContainer(key, &State::decodeArray, listKeys)) {
            // An element that is no object is null.
            const std::span<const Ref> items = reader->items(container->second[0]);
            if (!readingContainer(container->first, [&] {
                    objectList.resize(items.size());
                    return takeItems(items.size(), [&](State& state, std::size_t i) {
                        auto uid = state.uidOf(items[i]);
                        if (!uid) {
                            return false;
                        }
                        objectList[i] = state.objectAt(*uid);
                        return true;
                    });
                })) {
                return std::nullopt;
            }
            return objectList;
        }
        if (failed()) {
            return std::nullopt;
        }
        NQValue value = valueForKey(key);
        if (!value.isArray()) {
            return std::nullopt;
        }
        for (const NQValue& item : value.items()) {
            objectList.push_back(item.asObject());
        }
        return objectList;
    }

    std::optional<std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>>>
    objectTableForKey(std::string_view key) {
        static constexpr std::string_view listKeys[] = {format::keysMemberKey, format::objectsMemberKey};
        if (failed()) {
            return std::nullopt;
        }
        std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>> members;
        if (auto container = freshContainer(key, &State::decodeDictionary, listKeys)) {
            auto [keyList, valueList] = container->second;
            if (reader->items(keyList).size() != reader->items(valueList).size()) {
                shared.release(container->first, Slot{});
                fail(corrupted("a dictionary has more keys than values or more values than keys"));
                return std::nullopt;
            }
            const std::span<const Ref> keys = reader->items(keyList);
            const std::span<const Ref> values = reader->items(valueList);
            bool read = readingContainer(container->first, [&] {
                members.resize(keys.size());
                return takeItems(keys.size(), [&](State& state, std::size_t i) {
                    auto keyUID = state.uidOf(keys[i]);
                    auto valueUID = keyUID ? state.uidOf(values[i]) : std::nullopt;
                    if (!valueUID) {
                        return false;
                    }
                    std::optional<std::string_view> name = state.stringAt(*keyUID);
                    if (!name) {
                        state.fail(corrupted("a dictionary key is not a string"));
                        return false;
                    }
                    members[i] = {*name, state.objectAt(*valueUID)};
                    return true;
                });
            });
            if (!read) {
                return std::nullopt;
            }
            return members;
        }
        if (failed()) {
            return std::nullopt;
        }
        // The members of a dictionary value are kept by the unarchiver, so their keys stay valid.
        NQValue value = valueForKey(key);
        if (!value.isDictionary()) {
            return std::nullopt;
        }
        for (const NQValueMember& member : value.members()) {
            members.emplace_back(member.key, member.value.asObject());
        }
        return members;
    }

    // The values a list of UIDs refers to, as an array.
    NQValue listValue(Ref list) {
        return rememberedEntry(list, [&] {
            std::vector<NQValue> values;
            values.reserve(reader->items(list).size());
            for (Ref item : reader->items(list)) {
                auto uid = uidOf(item);
                if (!uid) {
                    return NQValue();
                }
                values.push_back(valueAt(*uid));
                if (failed()) {
                    return NQValue();
                }
            }
            return NQValue::array(std::move(values));
        });
    }

    NQValue decodeArray(Ref ref) {
        auto list = field(ref, format::objectsMemberKey, Kind::Array);
        return list ? listValue(*list) : NQValue();
    }

    NQValue decodeDictionary(Ref ref) {
        auto keyList = field(ref, format::keysMemberKey, Kind::Array);
        auto valueList = keyList ? field(ref, format::objectsMemberKey, Kind::Array) : nullptr;
        if (!valueList) {
            return {};
        }
        if (reader->items(*keyList).size() != reader->items(*valueList).size()) {
            fail(corrupted("a dictionary has more keys than values or more values than keys"));
            return {};
        }
        // The members straight from the two lists. Each record is read once;
        // records that share their lists (which only a crafted file has) are
        // read through a memo from the second on.
        auto read = [&] {
            const auto keys = reader->items(*keyList);
            const auto values = reader->items(*valueList);
            std::vector<std::pair<std::string, NQValue>> members;
            members.reserve(keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                auto keyUID = uidOf(keys[i]);
                auto valueUID = keyUID ? uidOf(values[i]) : std::nullopt;
                if (!valueUID) {
                    return NQValue();
                }
                std::optional<std::string_view> key = stringAt(*keyUID);
                if (failed()) {
                    return NQValue();
                }
                if (!key) {
                    fail(corrupted("a dictionary key is not a string"));
                    return NQValue();
                }
                members.emplace_back(std::string(*key), valueAt(*valueUID));
                if (failed()) {
                    return NQValue();
                }
            }
            return NQValue::dictionary(std::move(members));
        };
        if (!shared.mark(*keyList, Shared::keyListRead)) {
            return read();
        }
        return remembered(dictionaryValues[(uint64_t(*keyList) << 32) | *valueList], read);
    }

    NQValue decodeString(Ref ref) {
        auto text = field(ref, format::stringMemberKey, Kind::String);
        return text ? NQValue::string(reader->string(*text)) : NQValue();
    }

    NQValue decodeData(Ref ref) {
        auto bytes = field(ref, format::dataMemberKey, Kind::Data);
        return bytes ? NQValue::data(reader->data(*bytes)) : NQValue();
    }

    NQValue decodeDate(Ref ref) {
        auto time = field(ref, format::timeMemberKey, Kind::Real);
        return time ? NQValue::date(NQDate{reader->real(*time)}) : NQValue();
    }

    NQValue decodeNull(Ref) { return NQValue::null(); }

    NQResult<std::shared_ptr<NQObject>> decodeRoot() {
        NQValue root = valueForKey(format::rootKey);
        if (failed()) {
            return NQFailure(*shared.errorIfAny());
        }
        if (!root.isAbsent() && !root.isNull() && !root.isObject()) {
            return NQFailure(corrupted("the root is not an object"));
        }
        return root.asObject();
    }
};

NQKeyedUnarchiver::NQKeyedUnarchiver(std::unique_ptr<State> state) : _state(std::move(state)) {
    _state->unarchiver = this;
}

NQKeyedUnarchiver::~NQKeyedUnarchiver() = default;

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithData(std::span<const uint8_t> data, const NQCodingRegistry& registry) {
    return State::unarchiveRoot(NQ_TRY(State::make(data, registry, nullptr, true)));
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithBytes(std::vector<uint8_t> bytes, const NQCodingRegistry& registry) {
    return unarchiveCheckedObjectWithBytes(std::move(bytes), nullptr, registry);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveCheckedObjectWithBytes(std::vector<uint8_t> bytes, const DataCheck& check,
                                                   const NQCodingRegistry& registry) {
    const std::span<const uint8_t> data = bytes;
    return State::unarchiveChecked(std::move(bytes), data, check, registry, nullptr);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveCheckedObjectWithFile(const std::filesystem::path& path, const DataCheck& check,
                                                  const NQCodingRegistry& registry, Context* context) {
    NQArchiveFileInput contents = NQ_TRY(NQArchiveFileInput::read(path));
    const std::span<const uint8_t> data = contents.bytes();
    return State::unarchiveChecked(contents.takeStorage(), data, check, registry, context);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithFile(const std::filesystem::path& path,
                                           const NQCodingRegistry& registry) {
    return unarchiveCheckedObjectWithFile(path, nullptr, registry);
}

NQResult<std::unique_ptr<NQKeyedUnarchiver>>
NQKeyedUnarchiver::unarchiverForReadingWithData(std::span<const uint8_t> data,
                                                const NQCodingRegistry& registry) {
    auto state = NQ_TRY(State::make(data, registry, nullptr, false));
    return std::unique_ptr<NQKeyedUnarchiver>(new NQKeyedUnarchiver(std::move(state)));
}

NQKeyedUnarchiver::Context* NQKeyedUnarchiver::context() const {
    return _state->shared.context;
}

const std::optional<NQError>& NQKeyedUnarchiver::error() const {
    return _state->shared.errorIfAny();
}

bool NQKeyedUnarchiver::containsValueForKey(std::string_view key) const {
    return _state->find(_state->current, key) != nullptr;
}

std::shared_ptr<NQObject> NQKeyedUnarchiver::decodeObject(std::string_view key) {
    return _state->referenceForKey(key).object;
}

std::weak_ptr<NQObject> NQKeyedUnarchiver::decodeWeakObject(std::string_view key) {
    return _state->referenceForKey(key, true).object;
}

NQValue NQKeyedUnarchiver::decodeValue(std::string_view key) {
    return _state->valueForKey(key);
}

NQKeyedUnarchiver::Reference NQKeyedUnarchiver::decodeReference(std::string_view key) {
    return _state->referenceForKey(key);
}

std::optional<std::string> NQKeyedUnarchiver::decodeString(std::string_view key) {
    Reference reference = _state->referenceForKey(key);
    if (reference.kind == Reference::Kind::Text) {
        return std::string(reference.text);
    }
    return std::nullopt;
}

std::optional<bool> NQKeyedUnarchiver::decodeBool(std::string_view key) {
    return _state->valueForKey(key).asBoolean();
}

std::optional<int64_t> NQKeyedUnarchiver::decodeInt64(std::string_view key) {
    return _state->valueForKey(key).asInt64();
}

std::optional<int32_t> NQKeyedUnarchiver::decodeInt32(std::string_view key) {
    auto value = decodeInt64(key);
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<uint64_t> NQKeyedUnarchiver::decodeUInt64(std::string_view key) {
    return _state->valueForKey(key).asUInt64();
}

std::optional<double> NQKeyedUnarchiver::decodeDouble(std::string_view key) {
    return _state->valueForKey(key).asDouble();
}

std::optional<std::vector<std::shared_ptr<NQObject>>>
NQKeyedUnarchiver::decodeObjectList(std::string_view key) {
    return _state->objectListForKey(key);
}

std::optional<std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>>>
NQKeyedUnarchiver::decodeObjectTable(std::string_view key) {
    return _state->objectTableForKey(key);
}

const void* NQKeyedUnarchiver::sideOfObject(const NQObject& object, const NQClassSides::Query& query) {
    return _state->sides.of(&object, query);
}

void NQKeyedUnarchiver::failWithError(NQError error) {
    _state->fail(std::move(error));
}
