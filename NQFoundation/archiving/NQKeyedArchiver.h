#pragma once

#include "NQFoundation/archiving/NQBinaryPlistWriter.h"
#include "NQFoundation/archiving/NQClassSides.h"
#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQContentDigest.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/files/NQAtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Writes a graph of objects as a keyed archive in a binary property list
// ("bplist00" with "$archiver", "$version", "$top" and "$objects"), so that
// any property-list tool shows it. Shared objects are referenced as one
// object, and so is an array or dictionary that many objects hold (one node,
// as NQValue::isSameNode tells, not merely an equal value); a conditional
// object is only a reference, kept when something else in the archive
// writes the object in full and dropped otherwise. The cost
// grows linearly with the graph. A long list whose items write many objects
// is written in parts on several threads, and the archive is the same
// whatever the threads (an object that two parts meet first is written by
// both, and the later copy is referred to by nothing). Objects and values
// nested more than 512 deep fail the archive, as the unarchiver would refuse them.
class NQKeyedArchiver {
public:
    NQKeyedArchiver();
    ~NQKeyedArchiver();
    NQKeyedArchiver(const NQKeyedArchiver&) = delete;
    NQKeyedArchiver& operator=(const NQKeyedArchiver&) = delete;

    // The whole archive of one root object (key "root").
    static NQResult<std::vector<uint8_t>>
    archivedDataWithRootObject(const std::shared_ptr<const NQObject>& root);
    // Writes the archive into the file as it is made, so that only a chunk
    // of it is ever held in memory, and answers the digest of the bytes
    // written, or the error of the encoding. A failure to write stays the
    // file's (NQAtomicFile::failure); the caller puts the file in place.
    static NQResult<NQContentDigest::Digest>
    archiveRootObjectIntoFile(const std::shared_ptr<const NQObject>& root, NQAtomicFile& file);
    // Writes the archive to a new file beside `path`, flushes it to the disk
    // and renames it into place.
    static std::optional<NQError> archiveRootObjectToFile(const std::shared_ptr<const NQObject>& root,
                                                          const std::filesystem::path& path);

    // Objects (none is allowed and reads back as none). An object must answer NQCoding.
    void encodeObject(const std::shared_ptr<const NQObject>& object, std::string_view key);
    // A link held weakly, such as a parent: read back with decodeWeakObject.
    void encodeConditionalObject(const std::shared_ptr<const NQObject>& object, std::string_view key);
    // A value tree: strings, numbers, Booleans, data, dates, arrays and
    // dictionaries, whose leaves may be objects. Absent writes nothing.
    void encodeValue(const NQValue& value, std::string_view key);
    void encodeString(const std::optional<std::string>& value, std::string_view key);
    void encodeBool(bool value, std::string_view key);
    void encodeInteger(int64_t value, std::string_view key);
    void encodeInt32(int32_t value, std::string_view key);
    void encodeUnsignedInteger(uint64_t value, std::string_view key);
    void encodeDouble(double value, std::string_view key);

    // Lists and tables of objects, written as arrays and dictionaries of
    // objects (a none in them as the null value), without a value made of them first.
    template <typename List> void encodeObjectArray(const List& objects, std::string_view key) {
        ObjectItems items = beginObjectItems(objects.empty(), false);
        if (items.open) {
            addObjectItems(objects);
        }
        endObjectItems(items, key);
    }
    template <typename Map> void encodeObjectDictionary(const Map& objects, std::string_view key) {
        ObjectItems items = beginObjectItems(objects.empty(), true);
        if (items.open) {
            for (const auto& [name, object] : objects) {
                addNameItem(name);
            }
            endNameItems(items);
            addObjectItems(objects | std::views::values);
        }
        endObjectItems(items, key);
    }
    // A table of texts by text, written as the dictionary of strings its value would be.
    template <typename Map> void encodeStringDictionary(const Map& texts, std::string_view key) {
        ObjectItems items = beginObjectItems(std::ranges::empty(texts), true);
        if (items.open) {
            for (const auto& [name, text] : texts) {
                addNameItem(name);
            }
            endNameItems(items);
            for (const auto& [name, text] : texts) {
                addNameItem(text);
            }
        }
        endObjectItems(items, key);
    }

    // The NQObject side of an object known by an interface of its class, as a
    // dynamic cast answers it (none when the class is no NQObject), found
    // once per class of object, so that encoding many objects casts few.
    template <typename T> std::shared_ptr<const NQObject> objectOf(const std::shared_ptr<T>& object) {
        if (!object) {
            return nullptr;
        }
        auto side =
            static_cast<const NQObject*>(sideOf(object.get(), NQClassSides::query<NQObject>(*object)));
        return side ? std::shared_ptr<const NQObject>(object, side) : nullptr;
    }

    // Ends the archive: the bytes, or the first error met while encoding
    // (an object that does not answer NQCoding, for example).
    NQResult<std::vector<uint8_t>> finishEncoding();

private:
    explicit NQKeyedArchiver(NQBinaryPlistWriter::Output* output);
    struct State;
    // An archiver of a part of the archive `whole` writes.
    explicit NQKeyedArchiver(const State& whole);

    // Where the side lies in the object, or none.
    const void* sideOf(const void* object, const NQClassSides::Query& query);

    // A list or table of objects being written: the items of each (its names
    // first, for a table) are written as they are met, then the array or
    // dictionary of them. Closed when nothing is to be added: the archive
    // failed or was finished, or the list is empty and one was written before.
    struct ObjectItems {
        std::size_t start = 0;
        uint32_t names = 0;
        uint32_t index = 0;
        bool named = false;
        bool empty = false;
        bool open = false;
        bool accepted = false;
    };
    ObjectItems beginObjectItems(bool empty, bool named);
    void addNameItem(std::string_view name);
    void endNameItems(ObjectItems& items);
    void addObjectItem(const std::shared_ptr<const NQObject>& object);
    void endObjectItems(ObjectItems& items, std::string_view key);
    // A long list's objects are written in parts on several threads, joined
    // in the list's order.
    template <typename Objects> void addObjectItems(const Objects& objects) {
        if (std::ranges::size(objects) >= smallestListInParts && writesListsInParts()) {
            const std::vector<std::shared_ptr<const NQObject>> list(std::ranges::begin(objects),
                                                                    std::ranges::end(objects));
            addObjectItemsInParts(list);
            return;
        }
        for (const auto& object : objects) {
            addObjectItem(object);
        }
    }
    static constexpr std::size_t smallestListInParts = 256;
    bool writesListsInParts() const;
    void addObjectItemsInParts(std::span<const std::shared_ptr<const NQObject>> objects);

    std::unique_ptr<State> _state;
};
