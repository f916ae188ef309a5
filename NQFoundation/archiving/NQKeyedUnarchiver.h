#pragma once

#include "NQFoundation/archiving/NQClassSides.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Reads a keyed archive written by NQKeyedArchiver (or by any keyed archiver
// that uses the same layout). Every class named in the archive must be in the
// registry: an unknown class, a truncated or corrupted file answer an error,
// never a crash, a half-built object or a cycle of owning references. Typed
// reads answer none on a wrong type; a class whose initWithCoder answers false
// decodes as no object. The work is bounded by the size of the archive, however
// its entries refer to each other.
class NQKeyedUnarchiver {
public:
    ~NQKeyedUnarchiver();
    NQKeyedUnarchiver(const NQKeyedUnarchiver&) = delete;
    NQKeyedUnarchiver& operator=(const NQKeyedUnarchiver&) = delete;

    // The root object (key "root"); none when its decoding gives no object.
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveObjectWithData(std::span<const uint8_t> data,
                            const NQCodingRegistry& registry = NQCodingRegistry::shared());
    // The same, taking the bytes: they go once read, before the objects are
    // decoded, so that a large archive is not held beside what it becomes.
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveObjectWithBytes(std::vector<uint8_t> bytes,
                             const NQCodingRegistry& registry = NQCodingRegistry::shared());
    // A check of the bytes as a whole (a digest, say): its error, or none when they pass.
    using DataCheck = std::function<std::optional<NQError>(std::span<const uint8_t>)>;
    // What the caller of an unarchiving gives every object it decodes, on
    // whichever thread: where a class gathers what its decoding would do
    // beyond the objects it makes, for the caller to do once it takes them
    // (so that an archive its check refuses leaves no trace).
    class Context {
    public:
        virtual ~Context() = default;
    };
    // The same, handed out only once the bytes pass the check: it runs on
    // another thread while the objects are read and decoded. A refusal
    // answers the check's error, whatever the decoding gave, and nothing
    // decoded from refused bytes outlives the call.
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveCheckedObjectWithBytes(std::vector<uint8_t> bytes, const DataCheck& check,
                                    const NQCodingRegistry& registry = NQCodingRegistry::shared());
    // The same from a file, a regular one, read without blocking; a large
    // file is read in pieces on several threads, and one that changes while
    // it is read is an error. The context, if any, is every decoding object's.
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveCheckedObjectWithFile(const std::filesystem::path& path, const DataCheck& check,
                                   const NQCodingRegistry& registry = NQCodingRegistry::shared(),
                                   Context* context = nullptr);
    static NQResult<std::shared_ptr<NQObject>>
    unarchiveObjectWithFile(const std::filesystem::path& path,
                            const NQCodingRegistry& registry = NQCodingRegistry::shared());
    // As above, and an error when the root is of another class.
    template <typename T>
    static NQResult<std::shared_ptr<T>>
    unarchivedObjectOfClass(std::span<const uint8_t> data,
                            const NQCodingRegistry& registry = NQCodingRegistry::shared()) {
        auto root = unarchiveObjectWithData(data, registry);
        if (!root) {
            return NQFailure(root.error());
        }
        return checkedRoot<T>(*root);
    }
    template <typename T>
    static NQResult<std::shared_ptr<T>>
    unarchivedObjectOfClassFromFile(const std::filesystem::path& path,
                                    const NQCodingRegistry& registry = NQCodingRegistry::shared()) {
        auto root = unarchiveObjectWithFile(path, registry);
        if (!root) {
            return NQFailure(root.error());
        }
        return checkedRoot<T>(*root);
    }

    // An unarchiver positioned at the archive's top level, for reading values
    // stored there under keys of the caller's own; the data may go once it is made.
    static NQResult<std::unique_ptr<NQKeyedUnarchiver>>
    unarchiverForReadingWithData(std::span<const uint8_t> data,
                                 const NQCodingRegistry& registry = NQCodingRegistry::shared());

    // The caller's context, or none.
    Context* context() const;

    // The error that ended the unarchiving, if any; after one, every read answers none.
    const std::optional<NQError>& error() const;

    bool containsValueForKey(std::string_view key) const;

    // Objects the decoding object owns: none when absent, a reference to no
    // object, or decoding gave no object. A reference to an object whose own
    // decoding is still under way (one that owns the decoding object) would
    // make a cycle of ownership: the archive is refused as corrupted.
    std::shared_ptr<NQObject> decodeObject(std::string_view key);
    template <typename T> std::shared_ptr<T> decodeObjectOfClass(std::string_view key) {
        return objectOfClass<T>(decodeObject(key));
    }
    // A link the decoding object holds weakly, such as its parent: it may refer
    // back to an object still being decoded, which is then the very instance
    // that decoding fills (and the link expires if that decoding gives no object).
    std::weak_ptr<NQObject> decodeWeakObject(std::string_view key);
    template <typename T> std::weak_ptr<T> decodeWeakObjectOfClass(std::string_view key) {
        return objectOfClass<T>(decodeWeakObject(key).lock());
    }
    // A decoded object as a T (a class or an interface it answers), or none:
    // what a dynamic cast answers, found once per class of object and type
    // asked for, so that decoding many objects of a class casts none of them.
    template <typename T> std::shared_ptr<T> objectOfClass(std::shared_ptr<NQObject> object) {
        if (!object) {
            return nullptr;
        }
        auto* side =
            static_cast<const T*>(sideOfObject(*object, NQClassSides::query<T>(std::as_const(*object))));
        return side ? std::shared_ptr<T>(std::move(object), const_cast<T*>(side)) : nullptr;
    }
    // A value tree as written by encodeValue; objects inside come as object values.
    NQValue decodeValue(std::string_view key);
    // What decodeValue would answer, told without making a value: for a
    // caller that takes an object, a text or none.
    struct Reference {
        enum class Kind : uint8_t { Absent, None, Object, Text, Other };
        Kind kind = Kind::Absent; // None: null, or a reference to no object
        std::shared_ptr<NQObject> object;
        std::string_view text; // valid as long as the unarchiver
    };
    Reference decodeReference(std::string_view key);
    std::optional<std::string> decodeString(std::string_view key);
    // Scalars: none when absent or of another type.
    std::optional<bool> decodeBool(std::string_view key);
    std::optional<int64_t> decodeInt64(std::string_view key);
    std::optional<int32_t> decodeInt32(std::string_view key);
    std::optional<uint64_t> decodeUInt64(std::string_view key);
    std::optional<double> decodeDouble(std::string_view key);

    // Lists and tables of objects: none when absent, not a list or table, or
    // when any element is of another class or decodes as no object.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> decodeObjectArray(std::string_view key) {
        auto objects = decodeObjectList(key);
        if (!objects) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(objects->size());
        for (std::shared_ptr<NQObject>& object : *objects) {
            auto cast = objectOfClass<T>(std::move(object));
            if (!cast) {
                return std::nullopt;
            }
            typed.push_back(std::move(cast));
        }
        return typed;
    }
    template <typename T, typename Map = std::unordered_map<std::string, std::shared_ptr<T>>>
    std::optional<Map> decodeObjectDictionary(std::string_view key) {
        auto members = decodeObjectTable(key);
        if (!members) {
            return std::nullopt;
        }
        Map objects;
        for (auto& [name, object] : *members) {
            auto cast = objectOfClass<T>(std::move(object));
            if (!cast) {
                return std::nullopt;
            }
            objects.emplace(std::string(name), std::move(cast));
        }
        return objects;
    }

    // Ends the whole unarchiving with an error (a class found its archive unusable).
    void failWithError(NQError error);

private:
    struct State;
    explicit NQKeyedUnarchiver(std::unique_ptr<State> state);

    // The objects of the list or table under the key, read straight from the
    // archive, none as decodeObjectArray says; the names stay valid as long
    // as the unarchiver. An element that is no object is a null pointer.
    std::optional<std::vector<std::shared_ptr<NQObject>>> decodeObjectList(std::string_view key);
    std::optional<std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>>>
    decodeObjectTable(std::string_view key);
    // Where the object's side lies, or none.
    const void* sideOfObject(const NQObject& object, const NQClassSides::Query& query);

    template <typename T>
    static NQResult<std::shared_ptr<T>> checkedRoot(const std::shared_ptr<NQObject>& root) {
        if (!root) {
            return std::shared_ptr<T>();
        }
        auto typed = std::dynamic_pointer_cast<T>(root);
        if (!typed) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                "The archive's root object is a " + std::string(root->className()) +
                ", not the class expected."));
        }
        return typed;
    }

    std::unique_ptr<State> _state;
};
