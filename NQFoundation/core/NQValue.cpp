#include "NQFoundation/core/NQValue.h"

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValueStorage.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

using namespace nqvalue_detail;

namespace {

uint32_t checkedSize(std::size_t size, const char* what) {
    if (size > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error(what);
    }
    return static_cast<uint32_t>(size);
}

NQValue scalar(NQValueType type, uint64_t bits, uint8_t flags = 0) {
    return NQValueBuilderAccess::adopt({type, flags, 0, bits});
}

NQValue bytesValue(NQValueType type, const void* bytes, std::size_t size) {
    uint32_t length = checkedSize(size, "NQValue: more than 4 GiB of text or data");
    void* payload = allocateHeapPayload(type, 0, length);
    if (length > 0) {
        std::memcpy(payload, bytes, length);
    }
    return NQValueBuilderAccess::adopt(NQValueBuilderAccess::rawPayload(type, length, payload));
}

// Constant: lookups answer it with no guard of a local static to pass.
constinit const NQValue absentValue;

Owner* ownerOf(const NQValue& value) {
    return nqvalue_detail::ownerOf(NQValueBuilderAccess::raw(value));
}

// Whether the value, or anything in it, lies in a document's arena: a payload
// there carries its block's size in the flags (objects never lie in one).
bool liesInDocument(const NQValue& value) {
    const NQValueBuilderAccess::RawValue raw = NQValueBuilderAccess::raw(value);
    if (!holdsPayload(raw.type) || raw.type == NQValueType::Object) {
        return false;
    }
    if (raw.flags != 0) {
        return true;
    }
    if (raw.type == NQValueType::Array) {
        return std::ranges::any_of(value.items(), liesInDocument);
    }
    return raw.type == NQValueType::Dictionary &&
           std::ranges::any_of(value.members(),
                               [](const NQValueMember& member) { return liesInDocument(member.value); });
}

} // namespace

NQValue::NQValue(const NQValue& other) noexcept
    : _type(other._type), _flags(other._flags), _size(other._size), _bits(other._bits) {
    if (holdsPayload(_type)) {
        retainOwner(ownerOf(*this));
    }
}

NQValue::NQValue(NQValue&& other) noexcept
    : _type(other._type), _flags(other._flags), _size(other._size), _bits(other._bits) {
    other._type = NQValueType::Absent;
}

NQValue& NQValue::operator=(const NQValue& other) noexcept {
    if (this != &other) {
        NQValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

NQValue& NQValue::operator=(NQValue&& other) noexcept {
    if (this != &other) {
        release();
        _type = other._type;
        _flags = other._flags;
        _size = other._size;
        _bits = other._bits;
        other._type = NQValueType::Absent;
    }
    return *this;
}

NQValue::~NQValue() {
    release();
}

void NQValue::release() noexcept {
    if (holdsPayload(_type)) {
        releaseOwner(ownerOf(*this));
    }
    _type = NQValueType::Absent;
}

NQValue NQValue::null() {
    return scalar(NQValueType::Null, 0);
}

NQValue NQValue::boolean(bool flag) {
    return scalar(NQValueType::Boolean, flag ? 1 : 0);
}

NQValue NQValue::integer(int64_t number) {
    return scalar(NQValueType::Integer, static_cast<uint64_t>(number));
}

NQValue NQValue::unsignedInteger(uint64_t number) {
    return scalar(NQValueType::Integer, number, unsignedFlag);
}

NQValue NQValue::real(double number) {
    return scalar(NQValueType::Real, std::bit_cast<uint64_t>(number));
}

NQValue NQValue::string(std::string_view text) {
    return bytesValue(NQValueType::String, text.data(), text.size());
}

NQValue NQValue::data(std::span<const uint8_t> bytes) {
    return bytesValue(NQValueType::Data, bytes.data(), bytes.size());
}

NQValue NQValue::date(NQDate when) {
    return scalar(NQValueType::Date, std::bit_cast<uint64_t>(when.timeIntervalSinceReferenceDate));
}

NQValue NQValue::array(std::vector<NQValue> items) {
    std::erase_if(items, [](const NQValue& item) { return item.isAbsent(); });
    uint32_t count = checkedSize(items.size(), "NQValue: more than 4 Gi items");
    void* payload = allocateHeapPayload(NQValueType::Array, count, count * sizeof(NQValue));
    auto* target = static_cast<NQValue*>(payload);
    for (NQValue& item : items) {
        new (target++) NQValue(std::move(item));
    }
    return NQValueBuilderAccess::adopt(NQValueBuilderAccess::rawPayload(NQValueType::Array, count, payload));
}

NQValue NQValue::dictionary(std::vector<std::pair<std::string, NQValue>> members) {
    // Members in place of their key's first appearance, each with the last
    // value given for it. Most dictionaries are small: their keys are
    // compared with the ones kept before, the others' through a hash map.
    constexpr std::size_t searchedInOrder = 16;
    std::vector<std::pair<std::string, NQValue>*> kept;
    kept.reserve(members.size());
    std::unordered_map<std::string_view, std::size_t> positions;
    auto earlier = [&](const std::string& key) -> std::pair<std::string, NQValue>* {
        if (members.size() <= searchedInOrder) {
            auto found = std::find_if(kept.begin(), kept.end(),
                                      [&](const auto* member) { return member->first == key; });
            return found == kept.end() ? nullptr : *found;
        }
        auto [found, added] = positions.emplace(key, kept.size());
        return added ? nullptr : kept[found->second];
    };
    std::size_t keyBytes = 0;
    for (auto& member : members) {
        if (member.second.isAbsent()) {
            continue;
        }
        if (auto* first = earlier(member.first)) {
            first->second = std::move(member.second);
            continue;
        }
        kept.push_back(&member);
        keyBytes += member.first.size();
    }
    uint32_t count = checkedSize(kept.size(), "NQValue: more than 4 Gi members");
    std::size_t layoutBytes = dictionaryPayloadBytes(count);
    void* payload = allocateHeapPayload(NQValueType::Dictionary, count, layoutBytes + keyBytes);
    auto* target = static_cast<NQValueMember*>(payload);
    char* keys = static_cast<char*>(payload) + layoutBytes;
    clearKeyFilter(target);
    for (auto* member : kept) {
        std::memcpy(keys, member->first.data(), member->first.size());
        new (target++) NQValueMember{std::string_view(keys, member->first.size()), std::move(member->second)};
        keys += member->first.size();
    }
    if (hasIndex(count)) {
        // The keys kept all differ.
        fillIndex(static_cast<NQValueMember*>(payload), count);
    }
    return NQValueBuilderAccess::adopt(
        NQValueBuilderAccess::rawPayload(NQValueType::Dictionary, count, payload));
}

NQValue NQValue::object(std::shared_ptr<NQObject> object) {
    if (!object) {
        return null();
    }
    void* payload = allocateHeapPayload(NQValueType::Object, 0, sizeof(std::shared_ptr<NQObject>));
    new (payload) std::shared_ptr<NQObject>(std::move(object));
    return NQValueBuilderAccess::adopt(NQValueBuilderAccess::rawPayload(NQValueType::Object, 0, payload));
}

bool NQValue::isUnsigned() const noexcept {
    return _type == NQValueType::Integer && (_flags & unsignedFlag);
}

std::optional<bool> NQValue::asBoolean() const noexcept {
    if (_type == NQValueType::Boolean) {
        return _bits != 0;
    }
    return std::nullopt;
}

std::optional<int64_t> NQValue::asInt64() const noexcept {
    if (_type == NQValueType::Integer) {
        if (isUnsigned() && _bits > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(_bits);
    }
    double real = std::bit_cast<double>(_bits);
    if (_type == NQValueType::Real && std::isfinite(real) && std::trunc(real) == real &&
        real >= -9223372036854775808.0 && real < 9223372036854775808.0) {
        return static_cast<int64_t>(real);
    }
    return std::nullopt;
}

std::optional<uint64_t> NQValue::asUInt64() const noexcept {
    if (_type == NQValueType::Integer) {
        if (!isUnsigned() && static_cast<int64_t>(_bits) < 0) {
            return std::nullopt;
        }
        return _bits;
    }
    double real = std::bit_cast<double>(_bits);
    if (_type == NQValueType::Real && std::isfinite(real) && std::trunc(real) == real && real >= 0 &&
        real < 18446744073709551616.0) {
        return static_cast<uint64_t>(real);
    }
    return std::nullopt;
}

std::optional<double> NQValue::asDouble() const noexcept {
    if (_type == NQValueType::Real) {
        return std::bit_cast<double>(_bits);
    }
    if (_type == NQValueType::Integer) {
        return isUnsigned() ? static_cast<double>(_bits) : static_cast<double>(static_cast<int64_t>(_bits));
    }
    return std::nullopt;
}

std::optional<std::string_view> NQValue::asString() const noexcept {
    if (_type == NQValueType::String) {
        return std::string_view(NQValueBuilderAccess::payload(*this), _size);
    }
    return std::nullopt;
}

std::optional<NQDate> NQValue::asDate() const noexcept {
    if (_type == NQValueType::Date) {
        return NQDate{std::bit_cast<double>(_bits)};
    }
    return std::nullopt;
}

std::span<const uint8_t> NQValue::asData() const noexcept {
    if (_type == NQValueType::Data) {
        return {NQValueBuilderAccess::payload<uint8_t>(*this), _size};
    }
    return {};
}

std::shared_ptr<NQObject> NQValue::asObject() const noexcept {
    if (_type == NQValueType::Object) {
        return *NQValueBuilderAccess::payload<std::shared_ptr<NQObject>>(*this);
    }
    return nullptr;
}

std::string_view NQValue::stringView() const noexcept {
    return asString().value_or(std::string_view());
}

std::size_t NQValue::size() const noexcept {
    return _type == NQValueType::Array || _type == NQValueType::Dictionary ? _size : 0;
}

std::span<const NQValue> NQValue::items() const noexcept {
    if (_type == NQValueType::Array) {
        return {NQValueBuilderAccess::payload<NQValue>(*this), _size};
    }
    return {};
}

const NQValue& NQValue::at(std::size_t index) const noexcept {
    auto list = items();
    return index < list.size() ? list[index] : absentValue;
}

std::span<const NQValueMember> NQValue::members() const noexcept {
    if (_type == NQValueType::Dictionary) {
        return {NQValueBuilderAccess::payload<NQValueMember>(*this), _size};
    }
    return {};
}

const NQValue& NQValue::operator[](std::string_view key) const noexcept {
    if (_type != NQValueType::Dictionary) {
        return absentValue;
    }
    const NQValueMember* member = findMember(NQValueBuilderAccess::payload<NQValueMember>(*this), _size, key);
    return member ? member->value : absentValue;
}

bool NQValue::mayHaveKeyIgnoringCase(std::string_view key) const noexcept {
    if (_type != NQValueType::Dictionary) {
        return false;
    }
    // Unicode case folding may take a key beyond ASCII to another length.
    return !NQString::isASCII(key) ||
           !filterExcludes(NQValueBuilderAccess::payload<NQValueMember>(*this), _size, key);
}

bool operator==(const NQValue& a, const NQValue& b) noexcept {
    if (a.isNumber() && b.isNumber()) {
        if (a.isInteger() && b.isInteger()) {
            if (a.isUnsigned() || b.isUnsigned()) {
                return a.asUInt64() && a.asUInt64() == b.asUInt64();
            }
            return a._bits == b._bits;
        }
        return a.asDouble() == b.asDouble();
    }
    if (a._type != b._type) {
        return false;
    }
    switch (a._type) {
    case NQValueType::Absent:
    case NQValueType::Null:
        return true;
    case NQValueType::Boolean:
        return a._bits == b._bits;
    case NQValueType::Date:
        return a.asDate() == b.asDate();
    case NQValueType::String:
        return a.stringView() == b.stringView();
    case NQValueType::Data: {
        auto x = a.asData();
        auto y = b.asData();
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size()) == 0);
    }
    case NQValueType::Array: {
        auto x = a.items();
        auto y = b.items();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    case NQValueType::Dictionary: {
        if (a.size() != b.size()) {
            return false;
        }
        for (const NQValueMember& member : a.members()) {
            if (!(member.value == b[member.key])) {
                return false;
            }
        }
        return true;
    }
    case NQValueType::Object:
        return a.asObject() == b.asObject();
    default:
        return false;
    }
}

NQValue NQValue::ownedCopy() const {
    if (!liesInDocument(*this)) {
        return *this;
    }
    switch (_type) {
    case NQValueType::String:
        return string(stringView());
    case NQValueType::Data:
        return data(asData());
    case NQValueType::Array: {
        std::vector<NQValue> copies;
        copies.reserve(size());
        for (const NQValue& item : items()) {
            copies.push_back(item.ownedCopy());
        }
        return array(std::move(copies));
    }
    case NQValueType::Dictionary: {
        std::vector<std::pair<std::string, NQValue>> copies;
        copies.reserve(size());
        for (const NQValueMember& member : members()) {
            copies.emplace_back(std::string(member.key), member.value.ownedCopy());
        }
        return dictionary(std::move(copies));
    }
    default:
        return *this;
    }
}

std::string NQValue::description() const {
    std::string text;
    switch (_type) {
    case NQValueType::Absent:
        return "(absent)";
    case NQValueType::Null:
        return "null";
    case NQValueType::Boolean:
        return _bits ? "true" : "false";
    case NQValueType::Integer:
        return isUnsigned() ? std::to_string(_bits) : std::to_string(static_cast<int64_t>(_bits));
    case NQValueType::Real:
    case NQValueType::Date: {
        char buffer[32];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<double>(_bits));
        if (_type == NQValueType::Date) {
            text = "date(";
        }
        text.append(buffer, written.ptr);
        return _type == NQValueType::Date ? text.append(1, ')') : text;
    }
    case NQValueType::String:
        text += '"';
        text += stringView();
        text += '"';
        return text;
    case NQValueType::Data:
        return text.append(1, '<').append(std::to_string(_size)).append(" bytes>");
    case NQValueType::Array:
        text += '[';
        for (const NQValue& item : items()) {
            text += text.size() > 1 ? ", " : "";
            text += item.description();
        }
        text += ']';
        return text;
    case NQValueType::Dictionary:
        text += '{';
        for (const NQValueMember& member : members()) {
            text += text.size() > 1 ? ", \"" : "\"";
            text += member.key;
            text += "\": ";
            text += member.value.description();
        }
        text += '}';
        return text;
    case NQValueType::Object:
        return asObject()->description();
    }
    return text;
}

const NQValue& NQValue::absent() noexcept {
    return absentValue;
}

NQValueDictionaryBuilder::NQValueDictionaryBuilder(const NQValue& dictionary) {
    _members.reserve(dictionary.size());
    for (const NQValueMember& member : dictionary.members()) {
        _members.emplace_back(std::string(member.key), member.value);
    }
}

NQValueDictionaryBuilder& NQValueDictionaryBuilder::set(std::string_view key, NQValue value) {
    for (auto& member : _members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    _members.emplace_back(std::string(key), std::move(value));
    return *this;
}

NQValueDictionaryBuilder& NQValueDictionaryBuilder::remove(std::string_view key) {
    std::erase_if(_members, [&](const auto& member) { return member.first == key; });
    return *this;
}

bool NQValueDictionaryBuilder::contains(std::string_view key) const {
    for (const auto& member : _members) {
        if (member.first == key) {
            return true;
        }
    }
    return false;
}
