#include "NQFoundation/archiving/NQKeyedArchiver.h"

#include "NQFoundation/archiving/NQArchiveFileOutput.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQSlotTable.h"
#include "NQFoundation/core/NQStableHash.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistWriter::Ref;
using UID = NQBinaryPlistWriter::UID;

namespace {

// Texts met again and again, mostly the same constants (the keys of members,
// the class names): a small cache indexed by where the text lies, and checked
// against a copy of it, finds them before anything hashes the whole text.
// Its slots are made when the first text is kept, since a part of an archive
// finds most of its texts in the whole archive's cache.
template <typename Value> class TextCache {
public:
    const Value* find(std::string_view text) const {
        if (!_slots) {
            return nullptr;
        }
        const Slot& slot = slotOf(text);
        if (slot.address == text.data() && slot.length == text.size() &&
            std::memcmp(slot.text.data(), text.data(), text.size()) == 0) {
            return &slot.value;
        }
        return nullptr;
    }
    void keep(std::string_view text, Value value) {
        if (!_slots) {
            _slots = std::make_unique<std::array<Slot, slotCount>>();
        }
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
    static constexpr std::size_t slotCount = 1024;
    Slot& slotOf(std::string_view text) const {
        return (*_slots)[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) % slotCount];
    }
    std::unique_ptr<std::array<Slot, slotCount>> _slots;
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
// holds where the object is kept and the high half of its address's hash,
// which picks the slot and which a lookup compares before it looks at the
// object, so that growing the table looks at no object.
class ObjectNumbers {
public:
    // Changes nothing, so that parts may look objects up on their threads while nothing is added.
    std::optional<uint32_t> find(const NQObject* object) const {
        const uint64_t hash = hashOf(object);
        const uint64_t entry = _table.find(hash, [&](uint64_t slot) { return matches(slot, hash, object); });
        if (entry == 0) {
            return std::nullopt;
        }
        return _numbers[position(entry)];
    }
    // The number of the object, and whether it was met for the first time:
    // then it is kept, retained, with the number 0 for its caller to set.
    // One lookup, since nearly every object is met for the first time.
    // An object handed over (an rvalue) is moved in, so that its count of owners is not touched.
    template <typename Object> std::pair<uint32_t&, bool> emplace(Object&& object) {
        _table.reserveOneMore([](uint64_t entry) { return entry & ~uint64_t(UINT32_MAX); });
        const uint64_t hash = hashOf(object.get());
        uint64_t& entry =
            _table.slotFor(hash, [&](uint64_t slot) { return matches(slot, hash, object.get()); });
        if (entry != 0) {
            return {_numbers[position(entry)], false};
        }
        entry = hash | (static_cast<uint64_t>(_objects.size()) + 1);
        _table.added();
        _objects.push_back(std::forward<Object>(object));
        return {_numbers.emplace_back(0), true};
    }
    // Each object, retained, and its number, in the order they were met.
    template <typename Visit> void forEach(Visit visit) const {
        for (std::size_t index = 0; index < _objects.size(); ++index) {
            visit(_objects[index], _numbers[index]);
        }
    }
    // The same, each object handed over, leaving the table empty.
    template <typename Visit> void drain(Visit visit) {
        for (std::size_t index = 0; index < _objects.size(); ++index) {
            visit(std::move(_objects[index]), _numbers[index]);
        }
        clear();
    }
    std::size_t size() const { return _objects.size(); }
    void clear() {
        _table.clear();
        _objects = {};
        _numbers = {};
    }

private:
    static std::size_t position(uint64_t entry) { return static_cast<std::size_t>(entry & UINT32_MAX) - 1; }
    static uint64_t hashOf(const NQObject* object) {
        return NQStableHash::mixBits(reinterpret_cast<std::uintptr_t>(object)) & ~uint64_t(UINT32_MAX);
    }
    bool matches(uint64_t entry, uint64_t hash, const NQObject* object) const {
        return (entry & ~uint64_t(UINT32_MAX)) == hash && _objects[position(entry)].get() == object;
    }

    NQSlotTable _table;
    // Kept in blocks, so that growing never copies what is kept.
    std::deque<std::shared_ptr<const NQObject>> _objects;
    std::deque<uint32_t> _numbers;
};

} // namespace

struct NQKeyedArchiver::State {
    // The whole archive's.
    State(NQKeyedArchiver& archiver, NQBinaryPlistWriter::Output* output)
        : archiver(archiver), writer(output) {
        objects.push_back(writer.addString(format::nullObject));
        classKey = writer.addString(format::classKey);
    }
    // A part's: its UID 0 is the whole archive's null object, and it nests
    // as deep as the list it writes a part of.
    State(NQKeyedArchiver& archiver, const State& whole)
        : archiver(archiver), writer(NQBinaryPlistWriter::part()), whole(&whole) {
        objects.push_back(0);
        classKey = outside(whole.classKey);
        depth = whole.depth;
    }

    NQKeyedArchiver& archiver;
    NQBinaryPlistWriter writer;
    // The archive this is a part of, which it reads but never changes while
    // the part is written; none for the whole archive. A part refers to what
    // the whole archive wrote before it (objects, strings, keys, classes) as outside.
    const State* whole = nullptr;
    static constexpr uint32_t outside(uint32_t refOrUID) { return NQBinaryPlistWriter::outside(refOrUID); }
    // The "$objects" table: the property-list entry of each archived object,
    // by UID; kept in blocks, so that growing never copies it.
    std::deque<Ref> objects;
    // Objects archived in full, by address, each retained until the end.
    ObjectNumbers objectIndexes;
    // Conditional references: one UID placeholder per object, resolved when the archive ends.
    ObjectNumbers conditionalUIDs;
    // The same, written by parts, each object with as many placeholders as parts referred to it.
    std::vector<std::pair<std::shared_ptr<const NQObject>, Ref>> partConditionalUIDs;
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
        if (const Ref* found = whole ? whole->keys.find(name) : nullptr) {
            return outside(*found);
        }
        auto found = keyRefs.find(name);
        if (found == keyRefs.end()) {
            found = keyRefs.emplace(name, newKey(name)).first;
        }
        keys.keep(name, found->second);
        return found->second;
    }

    Ref newKey(std::string_view name) {
        if (whole) {
            if (auto found = whole->keyRefs.find(name); found != whole->keyRefs.end()) {
                return outside(found->second);
            }
        }
        return format::needsEscape(name) ? writer.addString(format::escapedKey(name))
                                         : writer.addString(name);
    }

    // A string that is no object of the archive (a class name, a key of a
    // platform class's fields): the whole archive's when it wrote it.
    Ref text(std::string_view text) {
        if (whole) {
            if (std::optional<NQBinaryPlistWriter::FoundString> found = whole->writer.findString(text)) {
                return outside(found->ref);
            }
        }
        return writer.addString(text);
    }

    void addMember(std::string_view name, Ref value) { members.emplace_back(key(name), value); }

    UID addObject(Ref entry) {
        if (objects.size() >= NQBinaryPlistWriter::outsideBit) {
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
        if (whole) {
            if (std::optional<NQBinaryPlistWriter::FoundString> found = whole->writer.findString(text);
                found && found->number != NQBinaryPlistWriter::noNumber) {
                return outside(found->number);
            }
        }
        return writer.addNumberedString(text, [this](Ref entry) { return addObject(entry); });
    }

    UID classIndex(std::string_view className) {
        if (const UID* cached = classes.find(className)) {
            return *cached;
        }
        if (const UID* cached = whole ? whole->classes.find(className) : nullptr) {
            return outside(*cached);
        }
        auto found = classIndexes.find(className);
        if (found == classIndexes.end()) {
            found = classIndexes.emplace(std::string(className), newClass(className)).first;
        }
        classes.keep(className, found->second);
        return found->second;
    }

    UID newClass(std::string_view className) {
        if (whole) {
            if (auto found = whole->classIndexes.find(className); found != whole->classIndexes.end()) {
                return outside(found->second);
            }
        }
        Ref name = text(className);
        Ref hierarchy[] = {name, text(format::rootClassName)};
        std::pair<Ref, Ref> record[] = {{text(format::classesKey), writer.addArray(hierarchy)},
                                        {text(format::classNameKey), name}};
        return addObject(writer.addDictionary(record));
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
        if (std::optional<UID> written = wholeObjectIndex(object.get())) {
            number = *written;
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

    // An object the whole archive wrote before this part, or none.
    std::optional<UID> wholeObjectIndex(const NQObject* object) const {
        if (!whole) {
            return std::nullopt;
        }
        std::optional<UID> written = whole->objectIndexes.find(object);
        return written ? std::optional<UID>(outside(*written)) : std::nullopt;
    }

    // The values written once (the null value, the empty list and table): this part's, or the whole
    // archive's.
    std::optional<UID> writtenOnce(std::optional<UID> State::*value) const {
        if (this->*value || !whole || !(whole->*value)) {
            return this->*value;
        }
        return outside(*(whole->*value));
    }

    // The null value, written once.
    UID nullIndex() {
        if (std::optional<UID> written = writtenOnce(&State::nullValueIndex)) {
            return *written;
        }
        nullValueIndex = addClassObject(format::nullClassName, {});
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
                                  {{text(format::timeMemberKey),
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
        if (const std::optional<UID> written =
                writtenOnce(named ? &State::emptyDictionaryIndex : &State::emptyArrayIndex);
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
            index =
                addClassObject(format::dictionaryClassName, {{text(format::keysMemberKey), opened.names},
                                                             {text(format::objectsMemberKey), objectsArray}});
        } else {
            index = addClassObject(format::arrayClassName, {{text(format::objectsMemberKey), objectsArray}});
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

    // The objects of a long list, written in parts on several threads.
    void addItemsInParts(std::span<const std::shared_ptr<const NQObject>> list);
    struct Part;
    class Parts;
};

namespace {
// A long list is cut into about this many parts, each of at least the
// smallest: enough for the threads to share the work evenly, few enough that
// what parts write again (the shared objects and strings each meets first) stays small.
constexpr std::size_t partsPerList = 64;
constexpr std::size_t smallestPart = 16;

// Each thread holds a part or two at a time: more threads write faster, and
// hold more beside the model while they do.
std::size_t partThreads() {
    return std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 6);
}
} // namespace

struct NQKeyedArchiver::State::Part {
    std::span<const std::shared_ptr<const NQObject>> objects;
    // Where the part's items go in the list.
    std::span<UID> items;
    // What the part's archiver wrote, once it is gone: the part's list, the
    // entry of each of its UIDs and the objects it met, until it is numbered.
    std::optional<NQBinaryPlistWriter> writer;
    std::deque<Ref> entries;
    ObjectNumbers objectIndexes;
    ObjectNumbers conditionalUIDs;
    std::optional<NQError> error;
    // The part's own UIDs, as the archive numbers them.
    std::vector<UID> uids;
    Ref base = 0;
    enum class Step : uint8_t { Waiting, Written, Numbered, Ready, Appended } step = Step::Waiting;
};

// The parts of a long list, taken by several threads at once. Each part is
// written, numbered (in the list's order: its objects' UIDs and references
// follow the part before it), made ready (its bytes changed to the numbers)
// and appended to the list (in order). Helpers make parts ready before they
// write new ones, so that parts go out as soon as they can; parts
// are written at most a few ahead of the last appended, so that those
// waiting take little memory.
class NQKeyedArchiver::State::Parts {
public:
    Parts(State& whole, std::span<const std::shared_ptr<const NQObject>> list, std::span<UID> items)
        : _whole(whole), _nextRef(static_cast<Ref>(whole.writer.count())) {
        const std::size_t perPart = std::max(smallestPart, (list.size() + partsPerList - 1) / partsPerList);
        _parts.resize((list.size() + perPart - 1) / perPart);
        for (std::size_t index = 0; index < _parts.size(); ++index) {
            const std::size_t start = index * perPart;
            const std::size_t size = std::min(perPart, list.size() - start);
            _parts[index].objects = list.subspan(start, size);
            _parts[index].items = items.subspan(start, size);
        }
        _threads = std::min(partThreads(), _parts.size());
    }

    // Whether the parts were written: not when no helper could start, and
    // then nothing was. An exception in any thread ends every thread's work
    // and is thrown again here, as it would be when writing on one thread.
    bool write() {
        {
            std::vector<std::jthread> helpers;
            try {
                for (std::size_t helper = 0; helper < _threads; ++helper) {
                    helpers.emplace_back([this] { untilStopped([this] { help(); }); });
                }
            } catch (const std::system_error&) {
                // Fewer threads than wished for: the ones started do the work.
            }
            if (helpers.empty()) {
                return false;
            }
            untilStopped([this] { join(); });
        }
        if (_failure) {
            std::rethrow_exception(_failure);
        }
        // The smaller table goes into the larger.
        if (_joined.size() > _whole.objectIndexes.size()) {
            std::swap(_joined, _whole.objectIndexes);
        }
        _joined.drain([this](std::shared_ptr<const NQObject>&& object, uint32_t number) {
            _whole.objectIndexes.emplace(std::move(object)).first = number;
        });
        return true;
    }

private:
    using Step = Part::Step;

    // A thread's share of the work: the first exception any thread meets
    // stops them all, and is kept for the archive's thread to throw.
    template <typename Work> void untilStopped(Work work) {
        try {
            work();
        } catch (...) {
            std::scoped_lock lock(_mutex);
            if (!_failure) {
                _failure = std::current_exception();
            }
            _stopped = true;
            _changed.notify_all();
        }
    }

    // The archive's own thread numbers the parts and appends them, in order:
    // what the archive keeps of them is made on one thread, not spread among
    // the helpers' heaps between the parts they free.
    void join() {
        std::unique_lock lock(_mutex);
        while (!_stopped && _appended < _parts.size()) {
            if (Part& part = _parts[_appended]; part.step == Step::Ready) {
                lock.unlock();
                if (part.writer) {
                    _whole.writer.appendPart(std::move(*part.writer));
                    part.writer.reset();
                }
                lock.lock();
                part.step = Step::Appended;
                ++_appended;
                _changed.notify_all();
            } else if (_numbered < _parts.size() && _parts[_numbered].step == Step::Written) {
                Part& written = _parts[_numbered];
                lock.unlock();
                number(written);
                lock.lock();
                written.step = Step::Numbered;
                ++_numbered;
                _changed.notify_all();
            } else {
                _changed.wait(lock);
            }
        }
    }

    // A helper makes the parts numbered ready, first, and writes the next ones.
    void help() {
        std::unique_lock lock(_mutex);
        while (!_stopped && _readied < _parts.size()) {
            if (_readied < _numbered) {
                Part& part = _parts[_readied++];
                lock.unlock();
                if (part.writer) {
                    part.writer->readyPart(part.base, part.uids);
                    part.uids = {};
                }
                lock.lock();
                part.step = Step::Ready;
                _changed.notify_all();
            } else if (_next < _parts.size() && _next < _appended + partsAhead * _threads) {
                Part& part = _parts[_next++];
                lock.unlock();
                writePart(part);
                lock.lock();
                part.step = Step::Written;
                _changed.notify_all();
            } else {
                _changed.wait(lock);
            }
        }
    }

    void writePart(Part& part) {
        NQKeyedArchiver archiver(_whole);
        State& state = *archiver._state;
        for (std::size_t index = 0; index < part.objects.size(); ++index) {
            const std::shared_ptr<const NQObject>& object = part.objects[index];
            part.items[index] = object ? state.objectIndex(object) : state.nullIndex();
        }
        state.writer.endPart();
        part.writer = std::move(state.writer);
        part.entries = std::move(state.objects);
        part.objectIndexes = std::move(state.objectIndexes);
        part.conditionalUIDs = std::move(state.conditionalUIDs);
        part.error = std::move(state.error);
    }

    // Gives the part's objects their UIDs and references in the archive. An
    // object an earlier part wrote too is the earlier one's, so that each
    // object decodes once; the later copy is referred to by nothing.
    void number(Part& part) {
        State& whole = _whole;
        if (part.error && !whole.error) {
            whole.error = part.error;
        }
        if (_nextRef + part.writer->count() >= NQBinaryPlistWriter::outsideBit ||
            whole.objects.size() + part.entries.size() >= NQBinaryPlistWriter::outsideBit) {
            whole.fail("The object graph has more objects than an archive can hold.");
        }
        if (whole.error) {
            part.writer.reset();
            part.objectIndexes.clear();
            part.conditionalUIDs.clear();
            return;
        }
        // The part's UID n (from 1) follows the archive's, as do its objects.
        part.base = _nextRef;
        _nextRef += static_cast<Ref>(part.writer->count());
        part.uids.resize(part.entries.size());
        for (std::size_t uid = 1; uid < part.uids.size(); ++uid) {
            part.uids[uid] = static_cast<UID>(whole.objects.size() + uid - 1);
        }
        part.objectIndexes.drain([&](std::shared_ptr<const NQObject>&& object, uint32_t number) {
            if ((number & NQBinaryPlistWriter::outsideBit) == 0) {
                auto [joinedNumber, added] = _joined.emplace(std::move(object));
                if (added) {
                    joinedNumber = part.uids[number];
                } else {
                    part.uids[number] = joinedNumber;
                }
            }
        });
        for (std::size_t uid = 1; uid < part.entries.size(); ++uid) {
            whole.objects.push_back(part.base + part.entries[uid]);
        }
        part.entries = {};
        part.conditionalUIDs.drain([&](std::shared_ptr<const NQObject>&& object, Ref placeholder) {
            whole.partConditionalUIDs.emplace_back(std::move(object), part.base + placeholder);
        });
        for (UID& item : part.items) {
            item = (item & NQBinaryPlistWriter::outsideBit) != 0 ? item & ~NQBinaryPlistWriter::outsideBit
                                                                 : part.uids[item];
        }
    }

    State& _whole;
    std::vector<Part> _parts;
    // The objects parts wrote, with their UIDs, until the archive's table takes them.
    ObjectNumbers _joined;
    Ref _nextRef;
    std::size_t _threads = 1;
    // How many parts per thread may be written ahead of the last appended.
    static constexpr std::size_t partsAhead = 1;
    std::mutex _mutex;
    std::condition_variable _changed;
    // The parts taken to write, numbered, taken to make ready and appended.
    std::size_t _next = 0;
    std::size_t _numbered = 0;
    std::size_t _readied = 0;
    std::size_t _appended = 0;
    // The first exception a thread met, which stops them all.
    std::exception_ptr _failure;
    bool _stopped = false;
};

void NQKeyedArchiver::State::addItemsInParts(std::span<const std::shared_ptr<const NQObject>> list) {
    auto writeHere = [this](std::span<const std::shared_ptr<const NQObject>> objects) {
        for (const std::shared_ptr<const NQObject>& object : objects) {
            pushItem(object ? objectIndex(object) : nullIndex());
        }
    };
    // The first items are written here: the keys, classes and strings that
    // most items share are then written once, and the parts refer to them.
    writeHere(list.first(smallestPart));
    const std::span<const std::shared_ptr<const NQObject>> rest = list.subspan(smallestPart);
    std::vector<UID> items(rest.size());
    if (!Parts(*this, rest, items).write()) {
        writeHere(rest);
        return;
    }
    for (const UID item : items) {
        pushItem(item);
    }
}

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
    auto resolve = [this](const std::shared_ptr<const NQObject>& object, Ref uid) {
        writer.setUID(uid, objectIndexes.find(object.get()).value_or(0));
    };
    conditionalUIDs.forEach(resolve);
    for (const auto& [object, uid] : partConditionalUIDs) {
        resolve(object, uid);
    }
    // Nothing is looked up any more: what the lookups took goes before the last, large objects are written.
    conditionalUIDs.clear();
    partConditionalUIDs = {};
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

NQKeyedArchiver::NQKeyedArchiver(const State& whole) : _state(std::make_unique<State>(*this, whole)) {}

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
    } else if (std::optional<UID> written = state.wholeObjectIndex(object.get())) {
        uid = state.writer.addUID(*written);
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

bool NQKeyedArchiver::writesListsInParts() const {
    return !_state->whole && _state->accepting() && partThreads() > 1;
}

void NQKeyedArchiver::addObjectItemsInParts(std::span<const std::shared_ptr<const NQObject>> objects) {
    _state->addItemsInParts(objects);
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
