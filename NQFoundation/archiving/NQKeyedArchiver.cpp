#include "NQFoundation/archiving/NQKeyedArchiver.h"

#include "NQFoundation/archiving/NQArchiveFileOutput.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQSlotTable.h"
#include "NQFoundation/core/NQStableHash.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistWriter::Ref;
using UID = NQBinaryPlistWriter::UID;

namespace {

// Texts met again and again, mostly the same constants (the keys of members,
// the class names): a small cache indexed by where the text lies, and checked
// against a copy of it, finds them before anything hashes the whole text.
template <typename Value> class TextCache {
public:
    const Value* find(std::string_view text) const {
        const Slot& slot = slotOf(text);
        if (slot.address == text.data() && slot.length == text.size() &&
            std::memcmp(slot.text.data(), text.data(), text.size()) == 0) {
            return &slot.value;
        }
        return nullptr;
    }
    void keep(std::string_view text, Value value) {
        Slot& slot = slotOf(text);
        if (text.size() <= slot.text.size()) {
            slot.address = text.data();
            slot.length = static_cast<uint8_t>(text.size());
            std::memcpy(slot.text.data(), text.data(), text.size());
            slot.value = value;
        }
    }

private:
    struct Slot {
        const char* address = nullptr;
        std::array<char, 56> text{};
        uint8_t length = 0;
        Value value{};
    };
    Slot& slotOf(std::string_view text) {
        return _slots[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) % _slots.size()];
    }
    const Slot& slotOf(std::string_view text) const {
        return _slots[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) % _slots.size()];
    }
    std::array<Slot, 1024> _slots{};
};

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

// The number of each object met, by address. Each object is retained until
// the table is cleared, so that no address can stand for two objects. A slot
// holds where the object is kept and the low bits of its address's hash,
// which a lookup compares before it looks at the object.
class ObjectNumbers {
public:
    std::optional<uint32_t> find(const NQObject* object) {
        const uint64_t hash = NQStableHash::mixBits(reinterpret_cast<std::uintptr_t>(object));
        const uint64_t entry =
            _table.slotFor(hash, [&](uint64_t slot) { return matches(slot, hash, object); });
        if (entry == 0) {
            return std::nullopt;
        }
        return _numbers[position(entry)];
    }
    // The number of the object, and whether it was met for the first time:
    // then it is kept, retained, with the number 0 for its caller to set.
    // One lookup, since nearly every object is met for the first time.
    std::pair<uint32_t&, bool> emplace(const std::shared_ptr<const NQObject>& object) {
        _table.reserveOneMore([this](uint64_t entry) { return hashOf(entry); });
        const uint64_t hash = NQStableHash::mixBits(reinterpret_cast<std::uintptr_t>(object.get()));
        uint64_t& entry =
            _table.slotFor(hash, [&](uint64_t slot) { return matches(slot, hash, object.get()); });
        if (entry != 0) {
            return {_numbers[position(entry)], false};
        }
        entry = (hash << 32) | (static_cast<uint64_t>(_objects.size()) + 1);
        _table.added();
        _objects.push_back(object);
        return {_numbers.emplace_back(0), true};
    }
    template <typename Visit> void forEach(Visit visit) const {
        for (std::size_t index = 0; index < _objects.size(); ++index) {
            visit(_objects[index].get(), _numbers[index]);
        }
    }
    void clear() {
        _table.clear();
        _objects = {};
        _numbers = {};
    }

private:
    static std::size_t position(uint64_t entry) { return static_cast<std::size_t>(entry & UINT32_MAX) - 1; }
    bool matches(uint64_t entry, uint64_t hash, const NQObject* object) const {
        return (entry >> 32) == (hash & UINT32_MAX) && _objects[position(entry)].get() == object;
    }
    uint64_t hashOf(uint64_t entry) const {
        return NQStableHash::mixBits(reinterpret_cast<std::uintptr_t>(_objects[position(entry)].get()));
    }

    NQSlotTable _table;
    // Kept in blocks, so that growing never copies what is kept.
    std::deque<std::shared_ptr<const NQObject>> _objects;
    std::deque<uint32_t> _numbers;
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
    // The "$objects" table: the property-list entry of each archived object,
    // by UID; kept in blocks, so that growing never copies it.
    std::deque<Ref> objects;
    // Objects archived in full, by address, each retained until the end.
    ObjectNumbers objectIndexes;
    // Conditional references: one UID placeholder per object, resolved when the archive ends.
    ObjectNumbers conditionalUIDs;
    TextIndex classIndexes;
    NQClassSides sides;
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

    // Every member of every object names its key, and every object its
    // class. A key the cache by address misses is found by its text, so
    // that each key is written once and the archive does not depend on
    // where the program keeps its key texts.
    TextCache<Ref> keys;
    TextCache<UID> classes;
    TextIndex keyRefs;

    Ref key(std::string_view name) {
        if (const Ref* found = keys.find(name)) {
            return *found;
        }
        auto found = keyRefs.find(name);
        if (found == keyRefs.end()) {
            found = keyRefs
                        .emplace(name, format::needsEscape(name) ? writer.addString(format::escapedKey(name))
                                                                 : writer.addString(name))
                        .first;
        }
        keys.keep(name, found->second);
        return found->second;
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
        return writer.addNumberedString(text, [this](Ref entry) { return addObject(entry); });
    }

    UID classIndex(std::string_view className) {
        if (const UID* cached = classes.find(className)) {
            return *cached;
        }
        if (auto found = classIndexes.find(className); found != classIndexes.end()) {
            classes.keep(className, found->second);
            return found->second;
        }
        Ref name = writer.addString(className);
        Ref hierarchy[] = {name, writer.addString(format::rootClassName)};
        std::pair<Ref, Ref> record[] = {{writer.addString(format::classesKey), writer.addArray(hierarchy)},
                                        {writer.addString(format::classNameKey), name}};
        UID index = addObject(writer.addDictionary(record));
        classIndexes.emplace(std::string(className), index);
        classes.keep(className, index);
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
        auto [number, added] = objectIndexes.emplace(object);
        if (!added) {
            return number;
        }
        // An object that cannot be archived fails the whole archive, so
        // that the number it keeps is never answered.
        const NQCoding* coding = sides.of<NQCoding>(*object);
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
        number = index;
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

    // The null value, written once.
    UID nullIndex() {
        if (!nullValueIndex) {
            nullValueIndex = addClassObject(format::nullClassName, {});
        }
        return *nullValueIndex;
    }

    UID valueIndex(const NQValue& value) {
        switch (value.type()) {
        case NQValueType::Absent:
        case NQValueType::Null:
            return nullIndex();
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

    Ref popItems(std::size_t start) {
        Ref array = writer.addArray(std::span(items).subspan(start));
        items.resize(start);
        return array;
    }

    // An array or a dictionary of items, begun: its items (the keys of a
    // dictionary, then its values) are pushed on `items` as each is written.
    // All empty lists, and all empty tables, can be one object, values being
    // immutable: one written before closes it at once, as failing to nest does.
    ObjectItems openItems(bool empty, bool named) {
        ObjectItems opened{items.size(), 0, 0, named, empty, false, true};
        if (const std::optional<UID>& written = named ? emptyDictionaryIndex : emptyArrayIndex;
            empty && written) {
            opened.index = *written;
        } else {
            opened.open = enterNesting();
        }
        return opened;
    }

    void pushItem(UID uid) { items.push_back(writer.addUID(uid)); }

    // The keys of a dictionary are all pushed: their array, then its values.
    void endNames(ObjectItems& opened) { opened.names = popItems(opened.start); }

    UID closeItems(ObjectItems& opened) {
        if (!opened.open) {
            return opened.index;
        }
        const Ref objectsArray = popItems(opened.start);
        UID index = 0;
        if (opened.named) {
            index = addClassObject(format::dictionaryClassName,
                                   {{writer.addString(format::keysMemberKey), opened.names},
                                    {writer.addString(format::objectsMemberKey), objectsArray}});
        } else {
            index = addClassObject(format::arrayClassName,
                                   {{writer.addString(format::objectsMemberKey), objectsArray}});
        }
        --depth;
        if (opened.empty) {
            (opened.named ? emptyDictionaryIndex : emptyArrayIndex) = index;
        }
        return index;
    }

    UID containerIndex(const NQValue& value) {
        ObjectItems opened = openItems(value.empty(), !value.isArray());
        if (opened.open && !opened.named) {
            for (const NQValue& item : value.items()) {
                pushItem(valueIndex(item));
            }
        } else if (opened.open) {
            for (const NQValueMember& member : value.members()) {
                pushItem(stringIndex(member.key));
            }
            endNames(opened);
            for (const NQValueMember& member : value.members()) {
                pushItem(valueIndex(member.value));
            }
        }
        return closeItems(opened);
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
    conditionalUIDs.forEach([this](const NQObject* object, Ref uid) {
        writer.setUID(uid, objectIndexes.find(object).value_or(0));
    });
    // Nothing is looked up any more: what the lookups took goes before the last, large objects are written.
    conditionalUIDs.clear();
    objectIndexes.clear();
    classIndexes = {};
    Ref top = writer.addDictionary(members);
    const std::vector<Ref> table(objects.begin(), objects.end());
    objects = {};
    std::pair<Ref, Ref> archive[] = {
        {writer.addString(format::versionKey), writer.addInteger(format::version)},
        {writer.addString(format::archiverKey), writer.addString(format::archiverName)},
        {writer.addString(format::topKey), top},
        {writer.addString(format::objectsKey), writer.addArray(table)},
    };
    return writer.addDictionary(archive);
}

const void* NQKeyedArchiver::sideOf(const void* object, const NQClassSides::Query& query) {
    return _state->sides.of(object, query);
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

NQResult<NQSHA256::Digest>
NQKeyedArchiver::archiveRootObjectIntoFile(const std::shared_ptr<const NQObject>& root, NQAtomicFile& file) {
    NQArchiveFileOutput output(file);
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
    } else if (auto [placeholder, added] = state.conditionalUIDs.emplace(object); !added) {
        uid = placeholder;
    } else {
        uid = state.writer.addUIDPlaceholder();
        placeholder = uid;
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

NQKeyedArchiver::ObjectItems NQKeyedArchiver::beginObjectItems(bool empty, bool named) {
    State& state = *_state;
    if (!state.accepting()) {
        return {};
    }
    return state.openItems(empty, named);
}

void NQKeyedArchiver::addNameItem(std::string_view name) {
    _state->pushItem(_state->stringIndex(name));
}

void NQKeyedArchiver::endNameItems(ObjectItems& items) {
    _state->endNames(items);
}

void NQKeyedArchiver::addObjectItem(const std::shared_ptr<const NQObject>& object) {
    State& state = *_state;
    state.pushItem(object ? state.objectIndex(object) : state.nullIndex());
}

void NQKeyedArchiver::endObjectItems(ObjectItems& items, std::string_view key) {
    State& state = *_state;
    if (items.accepted) {
        const UID index = state.closeItems(items);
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
