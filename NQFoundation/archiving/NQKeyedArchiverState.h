#pragma once

#include "NQFoundation/archiving/NQBinaryPlistWriter.h"
#include "NQFoundation/archiving/NQClassSides.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQObjectNumbers.h"
#include "NQFoundation/archiving/NQValueNodes.h"
#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/threading/NQHelperThreads.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// What an archive being written holds, for the archiver and for the parts
// of its long lists, which are written on several threads
// (NQKeyedArchiverParts.cpp): each part has an archiver, and a state, of its own.
struct NQKeyedArchiver::State {
    using Ref = NQBinaryPlistWriter::Ref;
    using UID = NQBinaryPlistWriter::UID;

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

    // The whole archive's.
    State(NQKeyedArchiver& archiver, NQBinaryPlistWriter::Output* output)
        : archiver(archiver), writer(output), objectIndexes(NQObjectShards<UID>::threadedShardBits) {
        objects.push_back(writer.addString(NQKeyedArchiveFormat::nullObject));
        classKey = writer.addString(NQKeyedArchiveFormat::classKey);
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
        return NQKeyedArchiveFormat::needsEscape(name)
                   ? writer.addString(NQKeyedArchiveFormat::escapedKey(name))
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
        if (depth >= NQKeyedArchiveFormat::maximumNesting) {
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
        Ref hierarchy[] = {name, text(NQKeyedArchiveFormat::rootClassName)};
        std::pair<Ref, Ref> record[] = {{text(NQKeyedArchiveFormat::classesKey), writer.addArray(hierarchy)},
                                        {text(NQKeyedArchiveFormat::classNameKey), name}};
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
        nullValueIndex = addClassObject(NQKeyedArchiveFormat::nullClassName, {});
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
            return addClassObject(NQKeyedArchiveFormat::dateClassName,
                                  {{text(NQKeyedArchiveFormat::timeMemberKey),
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
            index = addClassObject(NQKeyedArchiveFormat::dictionaryClassName,
                                   {{text(NQKeyedArchiveFormat::keysMemberKey), opened.names},
                                    {text(NQKeyedArchiveFormat::objectsMemberKey), objectsArray}});
        } else {
            index = addClassObject(NQKeyedArchiveFormat::arrayClassName,
                                   {{text(NQKeyedArchiveFormat::objectsMemberKey), objectsArray}});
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

    // How many threads write the parts of a long list.
    static std::size_t partThreads();

    // The objects of a long list, written in parts on several threads.
    void addItemsInParts(std::span<const std::shared_ptr<const NQObject>> list);
    struct Part;
    class Parts;
};
