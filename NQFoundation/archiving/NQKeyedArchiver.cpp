#include "NQFoundation/archiving/NQKeyedArchiver.h"

#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistWriter::Ref;
using UID = NQBinaryPlistWriter::UID;

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>()(text);
    }
};
using TextIndex = std::unordered_map<std::string, UID, TextHash, std::equal_to<>>;

NQError writeError(const std::filesystem::path& path, NQAtomicFile::Failure failure) {
    static constexpr std::string_view steps[] = {"create", "write", "read", "replace"};
    return NQError::defaultNQErrorWithDeveloperDescription(
        "Could not " + std::string(steps[static_cast<std::size_t>(failure.step)]) + " the archive file " +
        path.string() + ": " + std::system_category().message(failure.code) + ".");
}

// Hands an archive to a file as it is written, and takes the digest of its
// bytes on the way.
class FileOutput final : public NQBinaryPlistWriter::Output {
public:
    explicit FileOutput(NQAtomicFile& file) : _file(file) {}

    void take(std::vector<uint8_t>& chunk) override {
        _file.append(chunk);
        _hasher.update(chunk);
        chunk.clear();
    }
    void overwrite(uint64_t position, std::span<const uint8_t> bytes) override {
        _file.overwrite(position, bytes);
        _hashedBytesChanged = true;
    }

    // The digest of the file's bytes: the one taken on the way, unless bytes
    // taken were changed since; then the file is read again.
    NQSHA256::Digest digest() {
        if (!_hashedBytesChanged) {
            return _hasher.finish();
        }
        NQSHA256::Hasher again;
        _file.read([&](std::span<const uint8_t> piece) { again.update(piece); });
        return again.finish();
    }

private:
    NQAtomicFile& _file;
    NQSHA256::Hasher _hasher;
    bool _hashedBytesChanged = false;
};

// Numbers by object address in one open-addressed table: the archiver looks
// up every object it meets, and a node-based map costs an allocation and a
// cache miss per object.
class AddressIndex {
public:
    std::optional<uint32_t> find(const void* address) const {
        for (std::size_t slot = slotOf(address);; slot = (slot + 1) & (_slots.size() - 1)) {
            if (_slots[slot].address == address) {
                return _slots[slot].number;
            }
            if (!_slots[slot].address) {
                return std::nullopt;
            }
        }
    }
    // Keeps the number unless the address has one already; answers the number kept and whether it is new.
    std::pair<uint32_t, bool> insert(const void* address, uint32_t number) {
        if ((_count + 1) * 2 > _slots.size()) {
            grow();
        }
        std::size_t slot = slotOf(address);
        for (; _slots[slot].address; slot = (slot + 1) & (_slots.size() - 1)) {
            if (_slots[slot].address == address) {
                return {_slots[slot].number, false};
            }
        }
        _slots[slot] = {address, number};
        ++_count;
        return {number, true};
    }
    template <typename Visit> void forEach(Visit visit) const {
        for (const Slot& slot : _slots) {
            if (slot.address) {
                visit(slot.address, slot.number);
            }
        }
    }

private:
    struct Slot {
        const void* address = nullptr;
        uint32_t number = 0;
    };
    std::size_t slotOf(const void* address) const {
        uint64_t bits = reinterpret_cast<std::uintptr_t>(address);
        bits *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(bits >> 32) & (_slots.size() - 1);
    }
    void grow() {
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(_slots.size() * 2));
        _count = 0;
        for (const Slot& slot : old) {
            if (slot.address) {
                insert(slot.address, slot.number);
            }
        }
    }
    std::vector<Slot> _slots = std::vector<Slot>(64);
    std::size_t _count = 0;
};

} // namespace

struct NQKeyedArchiver::State {
    State(NQKeyedArchiver& archiver, NQBinaryPlistWriter::Output* output)
        : archiver(archiver), writer(output) {
        objects.push_back(writer.addString(format::nullObject));
        classKey = writer.addString(format::classKey);
    }

    NQKeyedArchiver& archiver;
    NQBinaryPlistWriter writer;
    // The "$objects" table: the property-list entry of each archived object, by UID.
    std::vector<Ref> objects;
    // Objects archived in full, by address. Every object met is retained until
    // the end, so that no address can stand for two objects.
    AddressIndex objectIndexes;
    std::vector<std::shared_ptr<const NQObject>> retained;
    // Conditional references: one UID per object, resolved when the archive ends.
    AddressIndex conditionalUIDs;
    // The string object of each property-list string, by entry; 0 for none yet.
    std::vector<UID> stringUIDs;
    TextIndex classIndexes;
    std::optional<UID> nullValueIndex;
    std::optional<UID> emptyArrayIndex;
    std::optional<UID> emptyDictionaryIndex;
    Ref classKey = 0;
    // Members of the objects being encoded, the innermost last; frameStart is
    // where the current object's members begin (0: the "$top" dictionary).
    std::vector<std::pair<Ref, Ref>> members;
    std::size_t frameStart = 0;
    // Items of the value containers being encoded, the innermost last.
    std::vector<Ref> items;
    std::size_t depth = 0;
    std::optional<NQError> error;
    bool finished = false;

    bool accepting() const { return !error && !finished; }

    // Ends the archive: the top object of the property list, or the first
    // error met while encoding (an object that does not answer NQCoding, for example).
    NQResult<Ref> finishArchive();

    void fail(std::string description) {
        if (!error) {
            error = NQError::defaultNQErrorWithDeveloperDescription(description);
        }
    }

    // Every member of every object names its key: a few texts, met again and
    // again, mostly from the same constants. A small cache indexed by where
    // the text lies (and checked against a copy of it) finds them before the
    // writer hashes the whole text.
    struct KeySlot {
        const char* address = nullptr;
        std::array<char, 40> text{};
        uint8_t length = 0;
        Ref ref = 0;
    };
    std::array<KeySlot, 256> keyCache{};

    Ref key(std::string_view name) {
        KeySlot& slot = keyCache[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % keyCache.size()];
        if (slot.address == name.data() && slot.length == name.size() &&
            std::memcmp(slot.text.data(), name.data(), name.size()) == 0) {
            return slot.ref;
        }
        Ref ref =
            format::needsEscape(name) ? writer.addString(format::escapedKey(name)) : writer.addString(name);
        if (name.size() <= slot.text.size()) {
            slot.address = name.data();
            slot.length = static_cast<uint8_t>(name.size());
            std::memcpy(slot.text.data(), name.data(), name.size());
            slot.ref = ref;
        }
        return ref;
    }

    void addMember(std::string_view name, Ref value) { members.emplace_back(key(name), value); }

    UID addObject(Ref entry) {
        if (objects.size() > std::numeric_limits<UID>::max()) {
            fail("The object graph has more objects than an archive can hold.");
            return 0;
        }
        objects.push_back(entry);
        return static_cast<UID>(objects.size() - 1);
    }

    bool enterNesting() {
        if (depth >= format::maximumNesting) {
            fail("The object graph is nested too deeply to be archived.");
            return false;
        }
        ++depth;
        return true;
    }

    // A string object: written once per property-list string, which the writer mostly shares.
    UID stringIndex(std::string_view text) {
        Ref entry = writer.addString(text);
        if (entry >= stringUIDs.size()) {
            stringUIDs.resize(std::max<std::size_t>(entry + 1, stringUIDs.size() * 2), 0);
        }
        if (stringUIDs[entry] == 0) {
            stringUIDs[entry] = addObject(entry);
        }
        return stringUIDs[entry];
    }

    UID classIndex(std::string_view className) {
        if (auto found = classIndexes.find(className); found != classIndexes.end()) {
            return found->second;
        }
        Ref name = writer.addString(className);
        Ref hierarchy[] = {name, writer.addString(format::rootClassName)};
        std::pair<Ref, Ref> record[] = {{writer.addString(format::classesKey), writer.addArray(hierarchy)},
                                        {writer.addString(format::classNameKey), name}};
        UID index = addObject(writer.addDictionary(record));
        classIndexes.emplace(std::string(className), index);
        return index;
    }

    // A value object of one of the platform's classes: its fields, then "$class".
    UID addClassObject(std::string_view className, std::initializer_list<std::pair<Ref, Ref>> fields) {
        std::array<std::pair<Ref, Ref>, 3> record;
        std::copy(fields.begin(), fields.end(), record.begin());
        record[fields.size()] = {classKey, writer.addUID(classIndex(className))};
        return addObject(writer.addDictionary(std::span(record).first(fields.size() + 1)));
    }

    UID objectIndex(const std::shared_ptr<const NQObject>& object) {
        if (!object) {
            return 0;
        }
        if (std::optional<UID> found = objectIndexes.find(object.get())) {
            return *found;
        }
        auto coding = dynamic_cast<const NQCoding*>(object.get());
        if (!coding) {
            fail("Objects of the class " + std::string(object->className()) + " cannot be archived.");
            return 0;
        }
        if (!enterNesting()) {
            return 0;
        }
        // The slot is taken first, so that a reference back to the object from
        // inside its own encoding finds it.
        UID index = addObject(0);
        objectIndexes.insert(object.get(), index);
        retained.push_back(object);
        std::size_t outerStart = frameStart;
        frameStart = members.size();
        coding->encodeWithCoder(archiver);
        members.emplace_back(classKey, writer.addUID(classIndex(object->className())));
        objects[index] = writer.addDictionary(std::span(members).subspan(frameStart));
        members.resize(frameStart);
        frameStart = outerStart;
        --depth;
        return index;
    }

    UID valueIndex(const NQValue& value) {
        switch (value.type()) {
        case NQValueType::Absent:
        case NQValueType::Null:
            if (!nullValueIndex) {
                nullValueIndex = addClassObject(format::nullClassName, {});
            }
            return *nullValueIndex;
        case NQValueType::Boolean:
            return addObject(writer.addBoolean(*value.asBoolean()));
        case NQValueType::Integer:
            return addObject(value.isUnsigned() ? writer.addUnsignedInteger(*value.asUInt64())
                                                : writer.addInteger(*value.asInt64()));
        case NQValueType::Real:
            return addObject(writer.addReal(*value.asDouble()));
        case NQValueType::String:
            return stringIndex(value.stringView());
        case NQValueType::Data:
            return addObject(writer.addData(value.asData()));
        case NQValueType::Date:
            return addClassObject(format::dateClassName,
                                  {{writer.addString(format::timeMemberKey),
                                    writer.addReal(value.asDate()->timeIntervalSinceReferenceDate)}});
        case NQValueType::Array:
        case NQValueType::Dictionary:
            return containerIndex(value);
        case NQValueType::Object:
            return objectIndex(value.asObject());
        }
        return 0;
    }

    // The UIDs of the values, kept on the item stack from `start` on.
    template <typename Values, typename Get> void pushValueUIDs(const Values& values, Get get) {
        for (const auto& element : values) {
            Ref uid = writer.addUID(valueIndex(get(element)));
            items.push_back(uid);
        }
    }

    Ref popItems(std::size_t start) {
        Ref array = writer.addArray(std::span(items).subspan(start));
        items.resize(start);
        return array;
    }

    UID containerIndex(const NQValue& value) {
        // Values are immutable, so all empty lists can be one object, and all empty tables another.
        std::optional<UID>& empty = value.isArray() ? emptyArrayIndex : emptyDictionaryIndex;
        if (value.empty() && empty) {
            return *empty;
        }
        if (!enterNesting()) {
            return 0;
        }
        UID index = 0;
        std::size_t start = items.size();
        if (value.isArray()) {
            pushValueUIDs(value.items(), [](const NQValue& item) -> const NQValue& { return item; });
            Ref objectsArray = popItems(start);
            index = addClassObject(format::arrayClassName,
                                   {{writer.addString(format::objectsMemberKey), objectsArray}});
        } else {
            for (const NQValueMember& member : value.members()) {
                items.push_back(writer.addUID(stringIndex(member.key)));
            }
            Ref keysArray = popItems(start);
            pushValueUIDs(value.members(),
                          [](const NQValueMember& member) -> const NQValue& { return member.value; });
            Ref objectsArray = popItems(start);
            index = addClassObject(format::dictionaryClassName,
                                   {{writer.addString(format::keysMemberKey), keysArray},
                                    {writer.addString(format::objectsMemberKey), objectsArray}});
        }
        --depth;
        if (value.empty()) {
            empty = index;
        }
        return index;
    }
};

NQResult<Ref> NQKeyedArchiver::State::finishArchive() {
    if (finished) {
        return NQFailure(
            NQError::defaultNQErrorWithDeveloperDescription("The archive has already been finished."));
    }
    finished = true;
    if (error) {
        return NQFailure(*error);
    }
    // A conditional reference keeps its object only when the object was archived in full.
    conditionalUIDs.forEach(
        [this](const void* object, Ref uid) { writer.setUID(uid, objectIndexes.find(object).value_or(0)); });
    Ref top = writer.addDictionary(members);
    std::pair<Ref, Ref> archive[] = {
        {writer.addString(format::versionKey), writer.addInteger(format::version)},
        {writer.addString(format::archiverKey), writer.addString(format::archiverName)},
        {writer.addString(format::topKey), top},
        {writer.addString(format::objectsKey), writer.addArray(objects)},
    };
    return writer.addDictionary(archive);
}

NQKeyedArchiver::NQKeyedArchiver() : NQKeyedArchiver(nullptr) {}

NQKeyedArchiver::NQKeyedArchiver(NQBinaryPlistWriter::Output* output)
    : _state(std::make_unique<State>(*this, output)) {}

NQKeyedArchiver::~NQKeyedArchiver() = default;

NQResult<std::vector<uint8_t>>
NQKeyedArchiver::archivedDataWithRootObject(const std::shared_ptr<const NQObject>& root) {
    NQKeyedArchiver archiver;
    archiver.encodeObject(root, format::rootKey);
    return archiver.finishEncoding();
}

NQResult<std::vector<std::vector<uint8_t>>>
NQKeyedArchiver::archivedChunksWithRootObject(const std::shared_ptr<const NQObject>& root) {
    NQKeyedArchiver archiver;
    archiver.encodeObject(root, format::rootKey);
    const Ref top = NQ_TRY(archiver._state->finishArchive());
    return archiver._state->writer.writeChunks(top);
}

NQResult<NQSHA256::Digest>
NQKeyedArchiver::archiveRootObjectIntoFile(const std::shared_ptr<const NQObject>& root, NQAtomicFile& file) {
    FileOutput output(file);
    NQKeyedArchiver archiver(&output);
    archiver.encodeObject(root, format::rootKey);
    const Ref top = NQ_TRY(archiver._state->finishArchive());
    archiver._state->writer.finish(top);
    return output.digest();
}

std::optional<NQError> NQKeyedArchiver::archiveRootObjectToFile(const std::shared_ptr<const NQObject>& root,
                                                                const std::filesystem::path& path) {
    std::expected<NQAtomicFile, NQAtomicFile::Failure> file = NQAtomicFile::create(path);
    if (!file) {
        return writeError(path, file.error());
    }
    NQ_TRY_VOID(archiveRootObjectIntoFile(root, *file));
    if (std::optional<NQAtomicFile::Failure> failed = file->commit(true)) {
        return writeError(path, *failed);
    }
    return std::nullopt;
}

void NQKeyedArchiver::encodeObject(const std::shared_ptr<const NQObject>& object, std::string_view key) {
    State& state = *_state;
    if (state.accepting()) {
        UID index = state.objectIndex(object);
        state.addMember(key, state.writer.addUID(index));
    }
}

void NQKeyedArchiver::encodeConditionalObject(const std::shared_ptr<const NQObject>& object,
                                              std::string_view key) {
    State& state = *_state;
    if (!state.accepting()) {
        return;
    }
    Ref uid = 0;
    if (!object) {
        uid = state.writer.addUID(0);
    } else if (std::optional<UID> found = state.objectIndexes.find(object.get())) {
        uid = state.writer.addUID(*found);
    } else if (std::optional<Ref> placeholder = state.conditionalUIDs.find(object.get())) {
        uid = *placeholder;
    } else {
        uid = state.writer.addUIDPlaceholder();
        state.conditionalUIDs.insert(object.get(), uid);
        state.retained.push_back(object);
    }
    state.addMember(key, uid);
}

void NQKeyedArchiver::encodeValue(const NQValue& value, std::string_view key) {
    State& state = *_state;
    if (state.accepting() && !value.isAbsent()) {
        UID index = state.valueIndex(value);
        state.addMember(key, state.writer.addUID(index));
    }
}

void NQKeyedArchiver::encodeString(const std::optional<std::string>& value, std::string_view key) {
    State& state = *_state;
    if (state.accepting()) {
        state.addMember(key, state.writer.addUID(value ? state.stringIndex(*value) : 0));
    }
}

void NQKeyedArchiver::encodeBool(bool value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addBoolean(value));
    }
}

void NQKeyedArchiver::encodeInteger(int64_t value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addInteger(value));
    }
}

void NQKeyedArchiver::encodeInt32(int32_t value, std::string_view key) {
    encodeInteger(value, key);
}

void NQKeyedArchiver::encodeUnsignedInteger(uint64_t value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addUnsignedInteger(value));
    }
}

void NQKeyedArchiver::encodeDouble(double value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addReal(value));
    }
}

NQResult<std::vector<uint8_t>> NQKeyedArchiver::finishEncoding() {
    const Ref top = NQ_TRY(_state->finishArchive());
    return _state->writer.write(top);
}
