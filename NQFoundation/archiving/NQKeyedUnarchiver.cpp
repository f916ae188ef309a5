#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <future>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;
using Kind = NQBinaryPlistReader::Kind;

namespace {

NQError corrupted(std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription(
        "The keyed archive is corrupted: " + std::string(reason) + ".");
}

NQError readError(const std::filesystem::path& path, int code) {
    return NQError::defaultNQErrorWithDeveloperDescription("Could not read the archive file " +
                                                           path.string() + ": " +
                                                           std::system_category().message(code) + ".");
}

NQResult<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
    // A FIFO in place of the file must not block the reader: it is refused below.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return NQFailure(readError(path, errno));
    }
    auto fail = [&] {
        int code = errno;
        close(fd);
        return NQFailure(readError(path, code));
    };
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return fail();
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return NQFailure(readError(path, EINVAL));
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            bytes.resize(bytes.size() + 4096);
        }
        ssize_t count = read(fd, bytes.data() + length, bytes.size() - length);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail();
        }
        if (count == 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    close(fd);
    bytes.resize(length);
    return bytes;
}

// A class name taken from an archive, shortened for a message.
std::string quotedClassName(std::string_view name) {
    constexpr std::size_t longest = 100;
    std::string quoted = "\"";
    quoted.append(name.substr(0, longest)).append(name.size() > longest ? "...\"" : "\"");
    return quoted;
}

} // namespace

struct NQKeyedUnarchiver::State {
    explicit State(const NQCodingRegistry& registry) : registry(registry) {}

    enum class Status : uint8_t { Pending, Decoding, Done };
    // What one "$objects" entry decoded to: an instance (also while its
    // initWithCoder runs), else a value kept in slotValues, else nothing.
    // Instances are held as they are, not as values, so that reading an
    // archive makes no value per object.
    struct Slot {
        std::shared_ptr<NQObject> object;
        uint32_t value = 0; // 1 + its index in slotValues, or 0
        Status status = Status::Pending;
    };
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
    struct KnownKey {
        bool known = false;
        std::string text;
        std::optional<Ref> ref;
    };

    std::optional<NQBinaryPlistReader> reader;
    const NQCodingRegistry& registry;
    NQKeyedUnarchiver* unarchiver = nullptr;
    // The "$objects" table and, for each entry, what it decoded to. An object
    // is recorded while its initWithCoder runs, so references back to it resolve.
    std::span<const Ref> objects;
    std::vector<Slot> slots;
    std::vector<NQValue> slotValues;
    Ref current = 0; // the dictionary whose keys are being read
    // Where the next key of the current dictionary is looked for first:
    // objects read their keys in the order they wrote them.
    std::size_t cursor = 0;
    std::size_t depth = 0;
    // The class records used so far; per "$objects" entry, 1 + the index of
    // its record's information in classInfos, or 0.
    std::deque<ClassInfo> classInfos;
    std::vector<uint32_t> classInfoOf;
    // Callers ask for the same few key texts again and again: each is looked
    // up among the archive's keys once and kept here, by a hash of its text.
    std::array<KnownKey, 1024> knownKeys;
    // Lists of references read straight into objects; one read so again is
    // read as a value instead (and kept), so that no list is walked more than
    // twice however many objects refer to it.
    std::vector<bool> walkedLists;
    std::optional<NQError> error;
    // Values by the property-list entry they are read from (strings, data,
    // value objects, lists of references) and dictionaries by their two lists
    // (those of a record whose key list another record used before).
    // A crafted file may refer to one entry from many places; each is read
    // once, so that work and memory stay proportional to the file.
    std::vector<uint32_t> entryMemo; // per entry of the property list: 1 + its index in entryValues, or 0
    std::vector<NQValue> entryValues;
    std::unordered_map<uint64_t, NQValue> dictionaryValues;
    std::vector<bool> dictionaryLists; // key lists a dictionary was read from
    // Key indexes of large dictionaries, built on their first lookup.
    std::unordered_map<Ref, std::unordered_map<Ref, Ref>> keyIndexes;

    // The reader keeps what it needs of the data: the data may go once this returns.
    static NQResult<std::unique_ptr<State>> make(std::span<const uint8_t> data,
                                                 const NQCodingRegistry& registry) {
        auto state = std::make_unique<State>(registry);
        state->reader.emplace(NQ_TRY(NQBinaryPlistReader::read(data)));
        NQ_TRY_VOID(state->readLayout());
        return state;
    }

    NQResult<void> readLayout() {
        const NQBinaryPlistReader& plist = *reader;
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
        objects = plist.items(*table);
        slots.resize(objects.size());
        classInfoOf.resize(objects.size());
        entryMemo.resize(plist.count());
        walkedLists.resize(plist.count());
        dictionaryLists.resize(plist.count());
        current = *topLevel;
        return {};
    }

    void fail(NQError failure) {
        if (!error) {
            error = std::move(failure);
        }
    }

    // The value kept for a property-list entry, else made and kept.
    template <typename Make> NQValue rememberedEntry(Ref ref, Make make) {
        if (entryMemo[ref] != 0) {
            return entryValues[entryMemo[ref] - 1];
        }
        NQValue value = make();
        if (!error) {
            entryValues.push_back(value);
            entryMemo[ref] = static_cast<uint32_t>(entryValues.size());
        }
        return value;
    }

    // The value kept in `memo` (absent: not read yet), else made and kept.
    template <typename Make> NQValue remembered(NQValue& memo, Make make) {
        if (!memo.isAbsent()) {
            return memo;
        }
        NQValue value = make();
        if (!error) {
            memo = value;
        }
        return value;
    }

    // The archive's entry for a key text, none when no dictionary has that key.
    const std::optional<Ref>& keyEntry(std::string_view key) {
        constexpr std::size_t probes = 8;
        const std::size_t mask = knownKeys.size() - 1;
        const std::size_t first = quickHash(key) & mask;
        for (std::size_t at = first, probe = 0; probe < probes; at = (at + 1) & mask, ++probe) {
            KnownKey& known = knownKeys[at];
            if (!known.known) {
                return remember(known, key);
            }
            if (known.text == key) {
                return known.ref;
            }
        }
        // A table this crowded takes keys that callers make up: they take each other's place.
        return remember(knownKeys[first], key);
    }

    const std::optional<Ref>& remember(KnownKey& known, std::string_view key) {
        known.known = true;
        known.text.assign(key);
        known.ref = reader->keyString(key);
        return known.ref;
    }

    // Key texts differ in their length, their start or their end.
    static std::size_t quickHash(std::string_view text) {
        constexpr std::size_t word = sizeof(uint64_t);
        uint64_t head = 0;
        uint64_t tail = 0;
        if (text.size() >= word) {
            std::memcpy(&head, text.data(), word);
            std::memcpy(&tail, text.data() + text.size() - word, word);
        } else {
            for (char c : text) {
                head = (head << 8) | static_cast<uint8_t>(c);
            }
        }
        return static_cast<std::size_t>(
            ((head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ text.size()) >> 40);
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

    // fromEnd: the key is the archive's own, which a record holds after the others.
    // Keys are compared by entry: the reader makes keys of one text one entry.
    const Ref* lookUp(Ref dictionary, std::string_view text, bool fromEnd = false) {
        constexpr std::size_t indexedSize = 32;
        if (reader->kind(dictionary) != Kind::Dictionary) {
            return nullptr;
        }
        const std::optional<Ref>& key = keyEntry(text);
        if (!key) {
            return nullptr;
        }
        const auto keys = reader->keys(dictionary);
        if (keys.size() <= indexedSize) {
            if (dictionary == current && !fromEnd) {
                return lookUpCurrent(*key);
            }
            for (std::size_t step = 0, count = keys.size(); step < count; ++step) {
                const std::size_t at = fromEnd ? count - 1 - step : step;
                if (keys[at] == *key) {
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
        if (auto hit = index.find(*key); hit != index.end()) {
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

    // A member of one of the archive's own records, which must be of the given kind.
    const Ref* field(Ref dictionary, std::string_view key, Kind kind) {
        const Ref* ref = lookUp(dictionary, key, true);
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
        if (error) {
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
        if (error) {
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
        if (index < slots.size() && reader->kind(objects[index]) == Kind::String) {
            return held(Reference::Kind::Text, nullptr, reader->string(objects[index]));
        }
        if (!resolve(index, weakLink)) {
            return {};
        }
        const Slot& slot = slots[index];
        if (slot.object) {
            return held(Reference::Kind::Object, slot.object);
        }
        // An instance whose decoding gave no object reads as null.
        const NQValue& value = slot.value ? slotValues[slot.value - 1] : NQValue::absent();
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
        if (error || index == 0) {
            return false;
        }
        if (index >= slots.size()) {
            fail(corrupted("an object reference is out of range"));
            return false;
        }
        Slot& slot = slots[index];
        if (slot.status == Status::Done || (slot.status == Status::Decoding && weakLink && slot.object)) {
            return true;
        }
        if (slot.status == Status::Decoding) {
            fail(
                corrupted(slot.object ? "an object owns an object that owns it" : "a value contains itself"));
            return false;
        }
        if (depth >= format::maximumNesting) {
            fail(corrupted("objects are nested too deeply"));
            return false;
        }
        slot.status = Status::Decoding;
        ++depth;
        NQValue value = decodeEntry(index);
        --depth;
        slot.status = Status::Done;
        if (error) {
            slot.object.reset();
            return false;
        }
        if (!slot.object && !value.isAbsent()) {
            slotValues.push_back(std::move(value));
            slot.value = static_cast<uint32_t>(slotValues.size());
        }
        return true;
    }

    std::shared_ptr<NQObject> objectAt(uint64_t index) {
        return resolve(index, false) ? slots[index].object : nullptr;
    }

    // The object or value of one "$objects" entry.
    NQValue valueAt(uint64_t index) {
        if (index == 0 && !error) {
            return NQValue::null();
        }
        if (!resolve(index, false)) {
            return {};
        }
        const Slot& slot = slots[index];
        if (slot.object) {
            return NQValue::object(slot.object);
        }
        // An instance whose decoding gave no object reads as null.
        return slot.value ? slotValues[slot.value - 1] : NQValue::null();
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
        if (classInfoOf[classIndex] == 0) {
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
            ClassInfo& info = classInfos.emplace_back(ClassInfo{reader->string(*name), nullptr, std::nullopt});
            for (const ValueClass& valueClass : valueClasses) {
                if (valueClass.name == info.name) {
                    info.decode = valueClass.decode;
                }
            }
            classInfoOf[classIndex] = static_cast<uint32_t>(classInfos.size());
        }
        return &classInfos[classInfoOf[classIndex] - 1];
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

    NQValue decodeInstance(uint64_t index, Ref ref, ClassInfo& info) {
        if (!info.maker) {
            info.maker = registry.makerForClass(info.name);
            if (!info.maker) {
                fail(NQError::defaultNQErrorWithDeveloperDescription(
                    "The keyed archive holds an object of the class " + quotedClassName(info.name) +
                    ", which is not registered for decoding."));
                return {};
            }
        }
        std::shared_ptr<NQObject> instance = info.maker->factory();
        NQCoding* coding = instance ? info.maker->coding(instance.get()) : nullptr;
        if (!coding) {
            fail(NQError::defaultNQErrorWithDeveloperDescription(
                "The class " + quotedClassName(info.name) + " is registered but does not decode itself."));
            return {};
        }
        slots[index].object = std::move(instance);
        const Ref outer = current;
        const std::size_t outerCursor = cursor;
        current = ref;
        cursor = 0;
        bool decoded = coding->initWithCoder(*unarchiver);
        current = outer;
        cursor = outerCursor;
        if (error || !decoded) {
            slots[index].object.reset();
        }
        return {};
    }

    // The reference lists of a container record the key refers to, when they
    // can be read straight into objects: a record of a class that decodes
    // as given, not read as a value yet, whose lists were never read so. Marks
    // them read; none (without error) when the caller must read a value instead.
    std::optional<std::pair<uint64_t, std::array<Ref, 2>>>
    freshContainer(std::string_view key, ValueDecoder decode, std::span<const std::string_view> listKeys) {
        auto ref = find(current, key);
        if (!ref || reader->kind(*ref) != Kind::UID) {
            return std::nullopt;
        }
        uint64_t index = reader->uid(*ref);
        if (index == 0 || index >= slots.size() || slots[index].status != Status::Pending ||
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
            if (!list || walkedLists[*list]) {
                return std::nullopt;
            }
            lists[i] = *list;
        }
        for (std::size_t i = 0; i < listKeys.size(); ++i) {
            walkedLists[lists[i]] = true;
        }
        return std::pair{index, lists};
    }

    // The objects a list of UIDs refers to; an element that is no object is null.
    bool appendObjects(Ref list, std::vector<std::shared_ptr<NQObject>>& out) {
        out.reserve(reader->items(list).size());
        for (Ref item : reader->items(list)) {
            auto uid = uidOf(item);
            if (!uid) {
                return false;
            }
            out.push_back(objectAt(*uid));
            if (error) {
                return false;
            }
        }
        return true;
    }

    // Runs `read` as one level of nesting of the container record, marked as
    // under way so that a value inside it that contains it is refused.
    template <typename Read> bool readingContainer(uint64_t index, Read read) {
        if (depth >= format::maximumNesting) {
            fail(corrupted("objects are nested too deeply"));
            return false;
        }
        slots[index].status = Status::Decoding;
        ++depth;
        bool succeeded = read();
        --depth;
        slots[index].status = Status::Pending;
        return succeeded && !error;
    }

    std::optional<std::vector<std::shared_ptr<NQObject>>> objectListForKey(std::string_view key) {
        static constexpr std::string_view listKeys[] = {format::objectsMemberKey};
        if (error) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<NQObject>> objectList;
        if (auto container = freshContainer(key, &State::decodeArray, listKeys)) {
            if (!readingContainer(container->first,
                                  [&] { return appendObjects(container->second[0], objectList); })) {
                return std::nullopt;
            }
            return objectList;
        }
        if (error) {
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
        if (error) {
            return std::nullopt;
        }
        std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>> members;
        if (auto container = freshContainer(key, &State::decodeDictionary, listKeys)) {
            auto [keyList, valueList] = container->second;
            if (reader->items(keyList).size() != reader->items(valueList).size()) {
                fail(corrupted("a dictionary has more keys than values or more values than keys"));
                return std::nullopt;
            }
            bool read = readingContainer(container->first, [&] {
                members.reserve(reader->items(keyList).size());
                for (std::size_t i = 0; i < reader->items(keyList).size(); ++i) {
                    auto keyUID = uidOf(reader->items(keyList)[i]);
                    auto valueUID = keyUID ? uidOf(reader->items(valueList)[i]) : std::nullopt;
                    if (!valueUID) {
                        return false;
                    }
                    std::optional<std::string_view> name = stringAt(*keyUID);
                    if (!name) {
                        fail(corrupted("a dictionary key is not a string"));
                        return false;
                    }
                    members.emplace_back(*name, objectAt(*valueUID));
                    if (error) {
                        return false;
                    }
                }
                return true;
            });
            if (!read) {
                return std::nullopt;
            }
            return members;
        }
        if (error) {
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
                if (error) {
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
                if (error) {
                    return NQValue();
                }
                if (!key) {
                    fail(corrupted("a dictionary key is not a string"));
                    return NQValue();
                }
                members.emplace_back(std::string(*key), valueAt(*valueUID));
                if (error) {
                    return NQValue();
                }
            }
            return NQValue::dictionary(std::move(members));
        };
        if (!dictionaryLists[*keyList]) {
            dictionaryLists[*keyList] = true;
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
        if (error) {
            return NQFailure(*error);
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
    NQKeyedUnarchiver unarchiver(NQ_TRY(State::make(data, registry)));
    return unarchiver._state->decodeRoot();
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithBytes(std::vector<uint8_t> bytes, const NQCodingRegistry& registry) {
    return unarchiveCheckedObjectWithBytes(std::move(bytes), nullptr, registry);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveCheckedObjectWithBytes(std::vector<uint8_t> bytes, const DataCheck& check,
                                                   const NQCodingRegistry& registry) {
    // The reader checks every byte it uses, so it may read the list before
    // the check has passed; objects are decoded only after. Where no thread
    // can be started, the check runs here, when its answer is asked for.
    std::future<std::optional<NQError>> refusal;
    if (check) {
        refusal =
            std::async(std::launch::async | std::launch::deferred, [&check, &bytes] { return check(bytes); });
    }
    auto state = State::make(bytes, registry);
    std::optional<NQError> refused = refusal.valid() ? refusal.get() : std::nullopt;
    std::vector<uint8_t>().swap(bytes);
    if (refused) {
        return NQFailure(std::move(*refused));
    }
    NQKeyedUnarchiver unarchiver(NQ_TRY(std::move(state)));
    return unarchiver._state->decodeRoot();
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithFile(const std::filesystem::path& path,
                                           const NQCodingRegistry& registry) {
    return unarchiveObjectWithBytes(NQ_TRY(readFile(path)), registry);
}

NQResult<std::unique_ptr<NQKeyedUnarchiver>>
NQKeyedUnarchiver::unarchiverForReadingWithData(std::span<const uint8_t> data,
                                                const NQCodingRegistry& registry) {
    auto state = NQ_TRY(State::make(data, registry));
    return std::unique_ptr<NQKeyedUnarchiver>(new NQKeyedUnarchiver(std::move(state)));
}

const std::optional<NQError>& NQKeyedUnarchiver::error() const {
    return _state->error;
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

void NQKeyedUnarchiver::failWithError(NQError error) {
    _state->fail(std::move(error));
}
