#pragma once

#include "NQFoundation/core/NQDate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NQObject;
struct NQValueMember;

enum class NQValueType : uint8_t {
    Absent, // what a lookup answers for a missing key or index; never stored in a container
    Null,
    Boolean,
    Integer, // signed or unsigned 64-bit, see isUnsigned()
    Real,
    String,
    Data,
    Date,
    Array,
    Dictionary,
    Object,
};

// The dynamic value of metadata, property lists, user data and user info.
// Immutable: copies share storage and are cheap; the builders below make new
// containers. Lookups never throw: a missing key or index answers an absent
// value, which is distinct from JSON null.
//
// The values of a parsed document share one arena (NQValueDocumentBuilder), so
// a document costs a few large allocations rather than one per value; any value
// taken from it keeps the whole document alive. Text and views that accessors
// answer (strings, keys, data, items, members) stay valid as long as some copy
// of the value, or of a container holding it, lives.
//
// Strings and data hold at most 4 GiB - 1 bytes, arrays and dictionaries as
// many elements; the factories throw std::length_error beyond that, as the
// standard containers do past their maximum size.
class NQValue {
public:
    NQValue() noexcept = default; // absent
    NQValue(const NQValue& other) noexcept;
    NQValue(NQValue&& other) noexcept;
    NQValue& operator=(const NQValue& other) noexcept;
    NQValue& operator=(NQValue&& other) noexcept;
    ~NQValue();

    static NQValue null();
    static NQValue boolean(bool value);
    static NQValue integer(int64_t value);
    static NQValue unsignedInteger(uint64_t value);
    static NQValue real(double value);
    static NQValue string(std::string_view value);
    static NQValue data(std::span<const uint8_t> bytes);
    static NQValue date(NQDate value);
    static NQValue array(std::vector<NQValue> items);
    // Members in order; a repeated key keeps the later value at the place of the first.
    static NQValue dictionary(std::vector<std::pair<std::string, NQValue>> members);
    static NQValue object(std::shared_ptr<NQObject> object);

    NQValueType type() const noexcept { return _type; }
    bool isAbsent() const noexcept { return _type == NQValueType::Absent; }
    bool isNull() const noexcept { return _type == NQValueType::Null; }
    bool isBoolean() const noexcept { return _type == NQValueType::Boolean; }
    bool isInteger() const noexcept { return _type == NQValueType::Integer; }
    // An integer kept as unsigned because it does not fit in int64_t, or made with unsignedInteger().
    bool isUnsigned() const noexcept;
    bool isReal() const noexcept { return _type == NQValueType::Real; }
    // Integer or real; Booleans are not numbers.
    bool isNumber() const noexcept { return isInteger() || isReal(); }
    bool isString() const noexcept { return _type == NQValueType::String; }
    bool isData() const noexcept { return _type == NQValueType::Data; }
    bool isDate() const noexcept { return _type == NQValueType::Date; }
    bool isArray() const noexcept { return _type == NQValueType::Array; }
    bool isDictionary() const noexcept { return _type == NQValueType::Dictionary; }
    bool isObject() const noexcept { return _type == NQValueType::Object; }
    // Present: anything but absent (null is present).
    explicit operator bool() const noexcept { return !isAbsent(); }

    // Typed reads: a value of another type answers none. Numbers convert
    // between integer and real only where the value is exact in the target.
    std::optional<bool> asBoolean() const noexcept;
    std::optional<int64_t> asInt64() const noexcept;
    std::optional<uint64_t> asUInt64() const noexcept;
    std::optional<double> asDouble() const noexcept;
    std::optional<std::string_view> asString() const noexcept;
    std::optional<NQDate> asDate() const noexcept;
    std::span<const uint8_t> asData() const noexcept; // empty unless data
    std::shared_ptr<NQObject> asObject() const noexcept;
    template <typename T> std::shared_ptr<T> asObjectOf() const {
        return std::dynamic_pointer_cast<T>(asObject());
    }

    // The string's text, or empty for any other type.
    std::string_view stringView() const noexcept;

    // Arrays and dictionaries: their element count; 0 for any other type.
    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }

    // Arrays: the items (empty for any other type) and one item by index.
    std::span<const NQValue> items() const noexcept;
    const NQValue& at(std::size_t index) const noexcept;

    // Dictionaries: the members in document order (empty for any other type),
    // one member by exact key, and whether a key is present.
    std::span<const NQValueMember> members() const noexcept;
    const NQValue& operator[](std::string_view key) const noexcept;
    const NQValue& operator[](const char* key) const noexcept { return (*this)[std::string_view(key)]; }
    const NQValue& get(std::string_view key) const noexcept { return (*this)[key]; }
    bool contains(std::string_view key) const noexcept { return !(*this)[key].isAbsent(); }
    // False only when the dictionary has no key equal to `key`, exactly or
    // ignoring case: a test that reads no member, for searches of their own
    // (as case-insensitive lookups make). Always true for a key beyond ASCII;
    // false for any other type.
    bool mayHaveKeyIgnoringCase(std::string_view key) const noexcept;

    // Deep equality; integers and reals compare by value (1 == 1.0), Booleans only with Booleans.
    friend bool operator==(const NQValue& a, const NQValue& b) noexcept;
    // Whether both are the same array or dictionary node (a copy of it, not
    // an equal one): what a reader that must tell an element from an equal
    // one elsewhere in the document asks. False for any other type and for
    // empty containers, which a document may lay out at one place.
    bool isSameNode(const NQValue& other) const noexcept {
        return (isArray() || isDictionary()) && _size > 0 && _type == other._type && _size == other._size &&
               _bits == other._bits;
    }
    // Where that node lies, for a table of nodes met: none for any other value.
    const void* node() const noexcept {
        return (isArray() || isDictionary()) && _size > 0 ? reinterpret_cast<const void*>(_bits) : nullptr;
    }

    // A copy that owns its bytes: a value taken from a parsed document keeps
    // the whole document alive, its copy only what it holds. Answers the value
    // itself when nothing in it lies in a document. For values the model keeps.
    NQValue ownedCopy() const;

    // A short text for logs and debugging.
    std::string description() const;

    static const NQValue& absent() noexcept;

private:
    friend class NQValueBuilderAccess;

    void release() noexcept;
    NQValue(NQValueType type, uint8_t flags, uint32_t size, uint64_t bits) noexcept
        : _type(type), _flags(flags), _size(size), _bits(bits) {}

    // Sixteen bytes: scalars live here; anything else is a payload this points
    // at, shared by copies (see NQValueStorage.h).
    NQValueType _type = NQValueType::Absent;
    uint8_t _flags = 0;
    uint32_t _size = 0; // string and data length, item and member count
    uint64_t _bits = 0; // the scalar's bits, or the payload's address
};

struct NQValueMember {
    std::string_view key;
    NQValue value;
};

// Builds an array item by item.
class NQValueArrayBuilder {
public:
    NQValueArrayBuilder() = default;
    explicit NQValueArrayBuilder(std::size_t capacity) { _items.reserve(capacity); }
    NQValueArrayBuilder& push(NQValue value) {
        _items.push_back(std::move(value));
        return *this;
    }
    std::size_t size() const { return _items.size(); }
    NQValue build() { return NQValue::array(std::move(_items)); }

private:
    std::vector<NQValue> _items;
};

// Builds a dictionary member by member; set() on an existing key replaces its value in place.
class NQValueDictionaryBuilder {
public:
    NQValueDictionaryBuilder() = default;
    // Starts from the members of an existing dictionary.
    explicit NQValueDictionaryBuilder(const NQValue& dictionary);
    NQValueDictionaryBuilder& set(std::string_view key, NQValue value);
    NQValueDictionaryBuilder& remove(std::string_view key);
    bool contains(std::string_view key) const;
    std::size_t size() const { return _members.size(); }
    NQValue build() { return NQValue::dictionary(std::move(_members)); }

private:
    std::vector<std::pair<std::string, NQValue>> _members;
};
