#include "NQFoundation/archiving/NQKeyedArchiver.h"

#include "NQFoundation/archiving/NQArchiveFileOutput.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQObjectNumbers.h"
#include "NQFoundation/archiving/NQValueNodes.h"
#include "NQFoundation/core/NQFreeMemory.h"
#include "NQFoundation/threading/NQHelperThreads.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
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
            std::string_view(slot.text.data(), text.size()) == text) {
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
            std::copy_n(text.data(), text.size(), slot.text.data());
            slot.value = value;
        }
    }

private:
    // A slot never kept has a length no kept text has, so that an empty text
    // with no address (a default string_view) finds no value there.
    struct Slot {
        const char* address = nullptr;
        std::array<char, 56> text{};
        uint8_t length = UINT8_MAX;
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

} // namespace

struct NQKeyedArchiver::State {
    // The whole archive's.
    State(NQKeyedArchiver& archiver, NQBinaryPlistWriter::Output* output)
        : archiver(archiver), writer(output), objectIndexes(NQObjectShards<UID>::threadedShardBits) {
        objects.push_back(writer.addString(format::nullObject));
        classKey = writer.addString(format::classKey);
    }
    // A part's: its UID 0 is the whole archive's null object, and it nests
    // as deep as the list it writes a part of.
    State(NQKeyedArchiver& archiver, const State& whole)
        : archiver(archiver), writer(whole.writer.part()), whole(&whole) {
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
    // Objects archived in full, by address, each retained until the end. The
    // whole archive's are in shards, so that the objects of a list written in
    // parts join them on several threads.
    NQObjectShards<UID> objectIndexes;
    // Conditional references: one UID placeholder per object, resolved when the archive ends.
    NQObjectNumbers<Ref> conditionalUIDs;
    // The same, written by parts, each object with as many placeholders as parts referred to it.
    std::vector<std::pair<std::shared_ptr<const NQObject>, Ref>> partConditionalUIDs;
    TextIndex classIndexes;
    NQClassSides sides;
    // The arrays and dictionaries written here. A part also finds those of
    // the whole archive, to which nothing is added while parts are written.
    NQValueNodes nodes;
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
    // The threads that write the parts of long lists, started at the first.
    std::unique_ptr<NQHelperThreads> helpers;
    // Releases what the finished archive looked objects up in.
    std::jthread releasing;
    // Frees the finished archive's "$objects" table.
    std::jthread freeing;
    // Gives the memory that a list written in parts freed back to the system.
    std::jthread givingBack;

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
        if (const std::optional<UID> written = nodes.find(value)) {
            return *written;
        }
        if (const std::optional<UID> written = whole ? whole->nodes.find(value) : std::nullopt) {
            return outside(*written);
        }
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
        const UID index = closeItems(opened);
        if (!error) {
            nodes.add(value, index);
        }
        return index;
    }

    // The objects of a long list, written in parts on several threads.
    void addItemsInParts(std::span<const std::shared_ptr<const NQObject>> list);
    struct Part;
    class Parts;
};

namespace {
// A long list is cut into about this many parts, each of at least the
// smallest: enough for the threads to share the work evenly, few enough that
// what parts write again (the shared objects and strings each meets first)
// stays small, and that a list of small items is not all hand-offs between
// threads. Each part's block keeps the pages the part was written in, also
// while it waits to be reused: small parts, several per thread ahead, keep
// the helpers as busy as large ones one ahead, with less held at once.
constexpr std::size_t partsPerList = 128;
constexpr std::size_t smallestPart = 32;
// The items the archive's own thread writes before the parts, then the
// items that tell whether the rest is worth writing in parts: when it would
// write this many objects or more.
constexpr std::size_t itemsBeforeParts = 16;
constexpr std::size_t itemsSampled = 16;
constexpr std::size_t fewestObjectsInParts = 4096;
// A part writes about this many objects or more, as the sampled items tell:
// a list of small items goes in fewer, larger parts, since the archive's
// thread numbers and appends each part, which for small parts costs more
// than they save.
constexpr std::size_t fewestObjectsPerPart = 2048;
// The parts of a list that wrote fewer objects leave too little in the
// helpers' heaps to be worth giving back: that locks every heap in turn and
// unmaps its free pages while the next list's parts are written, which
// holds them back (each unmapping stops every processor that runs one of
// the process's threads), and those parts take the pages again at once.
constexpr std::size_t fewestObjectsGivenBack = 256 * 1024;
// The "$objects" table of an archive this long or longer is freed on a
// thread of its own; a shorter one goes faster than a thread starts.
constexpr std::size_t fewestEntriesFreedApart = 64 * 1024;

// Each thread holds a few parts at a time: more threads write faster, and
// hold more beside the model while they do. Ten write a large model's long
// lists in about a tenth less time than eight, holding a little more at the
// load's peak; twelve gain less than they hold.
std::size_t partThreads() {
    return std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 10);
}
} // namespace

struct NQKeyedArchiver::State::Part {
    std::span<const std::shared_ptr<const NQObject>> objects;
    // Where the part's items go in the list.
    std::span<UID> items;
    // What the part's archiver wrote, once it is gone: the part's list, the
    // entry of each of its UIDs, the objects it wrote (until they join the
    // list's) and its conditional references (until it is numbered).
    std::optional<NQBinaryPlistWriter> writer;
    std::deque<Ref> entries;
    NQObjectNumbers<UID> objectIndexes;
    NQObjectNumbers<Ref> conditionalUIDs;
    std::optional<NQError> error;
    // An object this part wrote that another part wrote too: its UID here,
    // and its entry in the list's table, which names the earliest part that
    // wrote it once every part up to this one has joined its objects. The
    // part's own thread notes those it meets (`shared`), with the later
    // part whose copy it displaced, if any; numbering this part hands each
    // such part its lost copy (`lost`), so that each is changed by one thread.
    struct Shared {
        UID uid;
        const uint64_t* joined;
        uint32_t displaced = noPart;
        UID displacedUID = 0;
    };
    static constexpr uint32_t noPart = UINT32_MAX;
    std::vector<Shared> shared;
    std::vector<Shared> lost;
    // The keys the part wrote, by their texts, until it is numbered; then
    // those an earlier part of the list wrote too, with the earlier one's
    // entry, which the part's references to its own take instead.
    std::vector<std::pair<std::string, Ref>> ownKeys;
    std::vector<std::pair<Ref, Ref>> earlierKeys;
    // The part's UID n is the archive's firstUID + n, unless an earlier part wrote the object.
    std::size_t uidCount = 0;
    UID firstUID = 0;
    Ref base = 0;
    enum class Step : uint8_t { Waiting, Written, Numbered, Ready, Appended } step = Step::Waiting;
};

// The parts of a long list, taken by several threads at once. A helper
// writes a part and joins the objects it wrote to the list's table, where
// the earliest part that wrote an object keeps it. The archive's own thread
// numbers the parts in the list's order (a part's UIDs and references
// follow the part before it), makes each ready (its bytes changed to those
// numbers; helpers make ready those it has no time for) and appends it.
// Parts are written at most a few per thread ahead of the last appended, so
// that those waiting take little memory. Once every part is ready, the
// list's table joins the archive's, a shard at a time on every thread.
class NQKeyedArchiver::State::Parts {
public:
    // A part takes at least `fewestItems`, the items that write about the fewest objects a part should.
    Parts(State& whole, std::span<const std::shared_ptr<const NQObject>> list, std::span<UID> items,
          std::size_t fewestItems)
        : _whole(whole), _nextRef(static_cast<Ref>(whole.writer.count())),
          _joined(NQObjectShards<uint64_t>::threadedShardBits), _shardLocks(_joined.shardCount()) {
        const std::size_t perPart =
            std::max({smallestPart, (list.size() + partsPerList - 1) / partsPerList, fewestItems});
        _parts.resize((list.size() + perPart - 1) / perPart);
        for (std::size_t index = 0; index < _parts.size(); ++index) {
            const std::size_t start = index * perPart;
            const std::size_t size = std::min(perPart, list.size() - start);
            _parts[index].objects = list.subspan(start, size);
            _parts[index].items = items.subspan(start, size);
        }
        _threads = std::min(partThreads(), _parts.size());
    }

    // Whether the parts were written, by the archive's helpers: not when no
    // helper could start, and then nothing was. An exception in any thread
    // ends every thread's work and is thrown again here, as it would be when
    // writing on one thread.
    bool write(NQHelperThreads& helpers) {
        if (!helpers.run(
                _threads, [this] { untilStopped([this] { help(); }); },
                [this] { untilStopped([this] { numberAndAppend(); }); })) {
            return false;
        }
        if (_failure) {
            std::rethrow_exception(_failure);
        }
        // The list's keys are the archive's from now on, for the next lists and their parts.
        if (!_whole.error) {
            for (auto& [name, ref] : _keys) {
                _whole.keyRefs.try_emplace(name, ref);
            }
        }
        return true;
    }

private:
    using Step = Part::Step;
    using Shared = Part::Shared;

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
            _joinable.notify_all();
            _workable.notify_all();
        }
    }

    // The archive's own thread numbers the parts and appends them, in order:
    // what the archive keeps of them is made on one thread, not spread among
    // the helpers' heaps between the parts they free. It makes ready the
    // part to be appended next when no helper took it, which saves a
    // hand-off. It then joins shards of the list's table, as the helpers do, until all are.
    void numberAndAppend() {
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
                _workable.notify_one();
            } else if (_numbered < _parts.size() && _parts[_numbered].step == Step::Written) {
                Part& written = _parts[_numbered];
                lock.unlock();
                number(written);
                lock.lock();
                written.step = Step::Numbered;
                ++_numbered;
                _workable.notify_one();
            } else if (_readied < _numbered && _readied == _appended) {
                Part& part = _parts[_readied++];
                lock.unlock();
                ready(part);
                lock.lock();
                part.step = Step::Ready;
                if (++_readyParts == _parts.size()) {
                    _workable.notify_all();
                }
            } else {
                _joinable.wait(lock);
            }
        }
        while (!_stopped && _nextShard < _joined.shardCount()) {
            joinShard(lock);
        }
        _joinable.wait(lock, [this] { return _stopped || _shardsJoined == _joined.shardCount(); });
    }

    // A helper makes ready the numbered parts the archive's thread has not
    // taken, first, and writes the next ones; once all are ready, it joins
    // shards of the list's table to the archive's.
    void help() {
        std::unique_lock lock(_mutex);
        while (!_stopped) {
            if (_readied < _numbered) {
                Part& part = _parts[_readied++];
                lock.unlock();
                ready(part);
                lock.lock();
                part.step = Step::Ready;
                _joinable.notify_one();
                if (++_readyParts == _parts.size()) {
                    _workable.notify_all();
                }
            } else if (_next < _parts.size() && _next < _appended + partsAhead * _threads) {
                const std::size_t index = _next++;
                lock.unlock();
                writePart(index);
                lock.lock();
                _parts[index].step = Step::Written;
                _joinable.notify_one();
            } else if (_readyParts == _parts.size() && _nextShard < _joined.shardCount()) {
                joinShard(lock);
            } else if (_readied == _parts.size() && _nextShard == _joined.shardCount()) {
                return;
            } else {
                _workable.wait(lock);
            }
        }
    }

    void writePart(std::size_t index) {
        Part& part = _parts[index];
        NQKeyedArchiver archiver(_whole);
        State& state = *archiver._state;
        for (std::size_t item = 0; item < part.objects.size(); ++item) {
            const std::shared_ptr<const NQObject>& object = part.objects[item];
            part.items[item] = object ? state.objectIndex(object) : state.nullIndex();
        }
        state.writer.endPart();
        part.writer = std::move(state.writer);
        part.entries = std::move(state.objects);
        part.objectIndexes = std::move(state.objectIndexes.shard(0));
        part.conditionalUIDs = std::move(state.conditionalUIDs);
        part.error = std::move(state.error);
        for (const auto& [name, ref] : state.keyRefs) {
            if ((ref & NQBinaryPlistWriter::outsideBit) == 0) {
                part.ownKeys.emplace_back(name, ref);
            }
        }
        joinObjects(index);
    }

    // An entry of the list's table: the part that wrote the object and its UID there.
    static uint64_t joinedNumber(std::size_t part, UID uid) { return (uint64_t(part) << 32) | uid; }
    // The object's UID in the archive, once the part the entry names is numbered.
    UID archiveUID(uint64_t joined) const {
        return _parts[static_cast<std::size_t>(joined >> 32)].firstUID + static_cast<UID>(joined);
    }

    // The objects the part wrote join the list's table, by shard, each
    // locked once. An object another part joined too is noted as shared, and
    // the table keeps the earliest part's copy.
    void joinObjects(std::size_t index) {
        Part& part = _parts[index];
        auto own = [](UID uid) { return (uid & NQBinaryPlistWriter::outsideBit) == 0; };
        std::vector<std::size_t> starts(_joined.shardCount() + 1);
        part.objectIndexes.forEach([&](const std::shared_ptr<const NQObject>& object, UID uid) {
            if (own(uid)) {
                ++starts[_joined.shardOf(object.get()) + 1];
            }
        });
        for (std::size_t shard = 1; shard < starts.size(); ++shard) {
            starts[shard] += starts[shard - 1];
        }
        std::vector<std::pair<std::shared_ptr<const NQObject>, UID>> byShard(starts.back());
        std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
        part.objectIndexes.drain([&](std::shared_ptr<const NQObject>&& object, UID uid) {
            if (own(uid)) {
                const std::size_t shard = _joined.shardOf(object.get());
                byShard[next[shard]++] = {std::move(object), uid};
            }
        });
        for (std::size_t shard = 0; shard < _joined.shardCount(); ++shard) {
            if (starts[shard] == starts[shard + 1]) {
                continue;
            }
            std::scoped_lock lock(_shardLocks[shard]);
            NQObjectNumbers<uint64_t>& joined = _joined.shard(shard);
            for (std::size_t at = starts[shard]; at < starts[shard + 1]; ++at) {
                auto& [object, uid] = byShard[at];
                auto [number, added] = joined.emplace(std::move(object));
                if (added) {
                    number = joinedNumber(index, uid);
                    continue;
                }
                Shared& shared = part.shared.emplace_back(uid, &number);
                if (const auto other = static_cast<uint32_t>(number >> 32); index < other) {
                    shared.displaced = other;
                    shared.displacedUID = static_cast<UID>(number);
                    number = joinedNumber(index, uid);
                }
            }
        }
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
            part.conditionalUIDs.clear();
            return;
        }
        // The part's UID n (from 1) follows the archive's, as do its objects.
        part.base = _nextRef;
        _nextRef += static_cast<Ref>(part.writer->count());
        // Each key text is the entry of the first part that wrote it, so
        // that every dictionary's keys of one text are one entry.
        for (auto& [name, ref] : part.ownKeys) {
            auto [known, added] = _keys.try_emplace(std::move(name), part.base + ref);
            if (!added) {
                part.earlierKeys.emplace_back(ref, known->second);
            }
        }
        part.ownKeys = {};
        part.firstUID = static_cast<UID>(whole.objects.size() - 1);
        for (const Shared& shared : part.shared) {
            if (shared.displaced != Part::noPart) {
                _parts[shared.displaced].lost.push_back({shared.displacedUID, shared.joined});
            }
        }
        // A part writes thousands of objects: their entries are copied by
        // walking both tables, not looked up one index at a time.
        const std::size_t start = whole.objects.size();
        whole.objects.resize(start + part.entries.size() - 1);
        std::transform(std::next(part.entries.begin()), part.entries.end(), whole.objects.begin() + start,
                       [base = part.base](Ref entry) { return base + entry; });
        part.uidCount = part.entries.size();
        part.entries = {};
        part.conditionalUIDs.drain([&](std::shared_ptr<const NQObject>&& object, Ref placeholder) {
            whole.partConditionalUIDs.emplace_back(std::move(object), part.base + placeholder);
        });
    }

    // Makes a numbered part ready to be appended: its UIDs and its items
    // become the archive's, and its bytes are changed to them. An object an
    // earlier part wrote too is the earlier one's, so that each object
    // decodes once; the later copy is referred to by nothing.
    void ready(Part& part) {
        if (!part.writer) {
            return;
        }
        std::vector<UID> uids(part.uidCount);
        for (std::size_t uid = 1; uid < uids.size(); ++uid) {
            uids[uid] = part.firstUID + static_cast<UID>(uid);
        }
        // Every part up to this one joined its objects: each shared object's
        // entry names the earliest part that wrote it, which is numbered.
        auto earliest = [&](const Shared& shared) { uids[shared.uid] = archiveUID(*shared.joined); };
        for (const Shared& shared : part.shared) {
            if (shared.displaced == Part::noPart) {
                earliest(shared);
            }
        }
        for (const Shared& lost : part.lost) {
            earliest(lost);
        }
        part.shared = {};
        part.lost = {};
        for (UID& item : part.items) {
            item = (item & NQBinaryPlistWriter::outsideBit) != 0 ? item & ~NQBinaryPlistWriter::outsideBit
                                                                 : uids[item];
        }
        part.writer->readyPart(part.base, uids, part.earlierKeys);
        part.earlierKeys = {};
    }

    // Joins the next shard of the list's objects, with their UIDs, to the
    // archive's: each shard of the one table goes into the same shard of the
    // other. A failed archive keeps none of them.
    void joinShard(std::unique_lock<std::mutex>& lock) {
        const std::size_t shard = _nextShard++;
        const bool failed = _whole.error.has_value();
        lock.unlock();
        if (failed) {
            _joined.shard(shard).clear();
        } else {
            _whole.objectIndexes.shard(shard).join(NQObjectNumbers<UID>::renumbered(
                std::move(_joined.shard(shard)), [this](uint64_t joined) { return archiveUID(joined); }));
        }
        lock.lock();
        if (++_shardsJoined == _joined.shardCount()) {
            _joinable.notify_one();
        }
    }

    State& _whole;
    std::vector<Part> _parts;
    Ref _nextRef;
    // The keys the list's parts wrote, by their texts: the entry of the first part of each.
    TextIndex _keys;
    // The objects parts wrote, by the part and its UID of each, until the
    // archive's table takes them; a shard is changed by one thread at a time.
    NQObjectShards<uint64_t> _joined;
    std::vector<std::mutex> _shardLocks;
    std::size_t _threads = 1;
    // How many parts per thread may be written ahead of the last appended.
    static constexpr std::size_t partsAhead = 3;
    std::mutex _mutex;
    // What the archive's thread waits for (a part written or made ready, the
    // shards joined), and what helpers wait for (a part numbered or appended).
    std::condition_variable _joinable;
    std::condition_variable _workable;
    // The parts taken to write, numbered, taken to make ready, made ready
    // and appended; the shards taken to join and joined. The shards are
    // joined once every part is ready, since making a part ready reads the list's objects.
    std::size_t _next = 0;
    std::size_t _numbered = 0;
    std::size_t _readied = 0;
    std::size_t _readyParts = 0;
    std::size_t _appended = 0;
    std::size_t _nextShard = 0;
    std::size_t _shardsJoined = 0;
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
    writeHere(list.first(itemsBeforeParts));
    // The next ones tell how many objects the rest would write: a list whose
    // items write few (most referring to objects written before) is written
    // here faster than it is handed out in parts and joined. Counted in
    // objects, not in time, so that the archive is the same each time.
    const std::size_t sampleStart = objects.size();
    writeHere(list.subspan(itemsBeforeParts, itemsSampled));
    const std::span<const std::shared_ptr<const NQObject>> rest = list.subspan(itemsBeforeParts + itemsSampled);
    const std::size_t sampledObjects = objects.size() - sampleStart;
    if (sampledObjects * rest.size() < fewestObjectsInParts * itemsSampled) {
        writeHere(rest);
        return;
    }
    std::vector<UID> items(rest.size());
    if (!helpers) {
        helpers = std::make_unique<NQHelperThreads>();
    }
    const std::size_t objectsBefore = objects.size();
    // The sample wrote objects, or the rest would not be written in parts.
    if (!Parts(*this, rest, items, fewestObjectsPerPart * itemsSampled / sampledObjects).write(*helpers)) {
        writeHere(rest);
        return;
    }
    for (const UID item : items) {
        pushItem(item);
    }
    // The helpers' heaps hold what their parts freed, which only the next
    // list's helpers would reuse: given back meanwhile, on another thread,
    // it stays out of what the archive holds beside the model.
    if (objects.size() - objectsBefore < fewestObjectsGivenBack) {
        return;
    }
    try {
        givingBack = std::jthread([] { NQReleaseFreeMemory(); });
    } catch (const std::system_error&) {
        // Without a thread to do it, the heaps keep that memory.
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
    // Nothing is looked up any more. Releasing every object met takes a
    // while, each being retained: another thread does it while the last
    // objects are written, a shard at a time with the helpers that wrote
    // parts, if any, and the archiver waits for it when it goes.
    auto release = [helpers = helpers.get(), objects = std::move(objectIndexes),
                    conditional = std::move(conditionalUIDs),
                    partConditional = std::move(partConditionalUIDs)]() mutable {
        const std::function<void(std::size_t)> releaseShard = [&](std::size_t shard) {
            objects.shard(shard).clear();
        };
        if (helpers) {
            helpers->forEachIndex(helpers->size(), objects.shardCount(), releaseShard);
        } else {
            for (std::size_t shard = 0; shard < objects.shardCount(); ++shard) {
                releaseShard(shard);
            }
        }
        conditional.clear();
        partConditional = {};
    };
    try {
        releasing = std::jthread(std::move(release));
    } catch (const std::system_error&) {
        release();
    }
    classIndexes = {};
    Ref top = writer.addDictionary(members);
    const Ref table = writer.addLongArray(objects);
    // Freeing a long table's blocks takes about as long as writing it:
    // another thread does it while the archive ends.
    if (objects.size() >= fewestEntriesFreedApart) {
        try {
            freeing = std::jthread([written = std::move(objects)]() mutable { written = {}; });
        } catch (const std::system_error&) {
            // The blocks went with the thread that could not start.
        }
    }
    objects = {};
    std::pair<Ref, Ref> archive[] = {
        {writer.addString(format::versionKey), writer.addInteger(format::version)},
        {writer.addString(format::archiverKey), writer.addString(format::archiverName)},
        {writer.addString(format::topKey), top},
        {writer.addString(format::objectsKey), table},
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

NQResult<NQContentDigest::Digest>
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
