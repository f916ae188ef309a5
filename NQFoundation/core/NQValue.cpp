#include "NQFoundation/core/NQValue.h"

#include "NQFoundation/core/NQObject.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace nqvalue_detail {

struct Node {
    std::atomic<uint32_t> references{1};
    virtual ~Node() = default;
};

struct StringNode final : Node {
    explicit StringNode(std::string_view text) : text(text) {}
    std::string text;
};

struct DataNode final : Node {
    explicit DataNode(std::span<const uint8_t> bytes) : bytes(bytes.begin(), bytes.end()) {}
    std::vector<uint8_t> bytes;
};

struct ArrayNode final : Node {
    explicit ArrayNode(std::vector<NQValue> items) : items(std::move(items)) {}
    std::vector<NQValue> items;
};

struct DictionaryNode final : Node {
    std::vector<std::string> keys;
    std::vector<NQValueMember> members;
    // Built for larger dictionaries only; small ones are searched in order.
    std::unordered_map<std::string_view, std::size_t> index;
};

struct ObjectNode final : Node {
    explicit ObjectNode(std::shared_ptr<NQObject> object) : object(std::move(object)) {}
    std::shared_ptr<NQObject> object;
};

} // namespace nqvalue_detail

using namespace nqvalue_detail;

namespace {

constexpr uint8_t unsignedFlag = 1;
constexpr std::size_t indexThreshold = 16;

bool holdsNode(NQValueType type) {
    switch (type) {
    case NQValueType::String:
    case NQValueType::Data:
    case NQValueType::Array:
    case NQValueType::Dictionary:
    case NQValueType::Object:
        return true;
    default:
        return false;
    }
}

} // namespace

NQValue::NQValue(const NQValue& other) noexcept : _type(other._type), _flags(other._flags), _unsigned(other._unsigned) {
    if (holdsNode(_type)) {
        _node->references.fetch_add(1, std::memory_order_relaxed);
    }
}

NQValue::NQValue(NQValue&& other) noexcept : _type(other._type), _flags(other._flags), _unsigned(other._unsigned) {
    other._type = NQValueType::Absent;
    other._node = nullptr;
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
        _unsigned = other._unsigned;
        other._type = NQValueType::Absent;
        other._node = nullptr;
    }
    return *this;
}

NQValue::~NQValue() {
    release();
}

void NQValue::release() noexcept {
    if (holdsNode(_type) && _node->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete _node;
    }
    _type = NQValueType::Absent;
    _node = nullptr;
}

class NQValueBuilderAccess {
public:
    static NQValue make(NQValueType type, Node* node) {
        NQValue value;
        value._type = type;
        value._node = node;
        return value;
    }
    static Node* node(const NQValue& value) { return value._node; }
};

NQValue NQValue::null() {
    NQValue value;
    value._type = NQValueType::Null;
    return value;
}

NQValue NQValue::boolean(bool flag) {
    NQValue value;
    value._type = NQValueType::Boolean;
    value._boolean = flag;
    return value;
}

NQValue NQValue::integer(int64_t number) {
    NQValue value;
    value._type = NQValueType::Integer;
    value._integer = number;
    return value;
}

NQValue NQValue::unsignedInteger(uint64_t number) {
    NQValue value;
    value._type = NQValueType::Integer;
    value._flags = unsignedFlag;
    value._unsigned = number;
    return value;
}

NQValue NQValue::real(double number) {
    NQValue value;
    value._type = NQValueType::Real;
    value._real = number;
    return value;
}

NQValue NQValue::string(std::string_view text) {
    return NQValueBuilderAccess::make(NQValueType::String, new StringNode(text));
}

NQValue NQValue::data(std::span<const uint8_t> bytes) {
    return NQValueBuilderAccess::make(NQValueType::Data, new DataNode(bytes));
}

NQValue NQValue::date(NQDate when) {
    NQValue value;
    value._type = NQValueType::Date;
    value._date = when.timeIntervalSinceReferenceDate;
    return value;
}

NQValue NQValue::array(std::vector<NQValue> items) {
    std::erase_if(items, [](const NQValue& item) { return item.isAbsent(); });
    return NQValueBuilderAccess::make(NQValueType::Array, new ArrayNode(std::move(items)));
}

NQValue NQValue::dictionary(std::vector<std::pair<std::string, NQValue>> members) {
    auto* node = new DictionaryNode();
    std::unordered_map<std::string_view, std::size_t> positions;
    node->keys.reserve(members.size());
    std::vector<NQValue> values;
    values.reserve(members.size());
    for (auto& [key, value] : members) {
        if (value.isAbsent()) {
            continue;
        }
        auto found = positions.find(key);
        if (found != positions.end()) {
            values[found->second] = std::move(value);
            continue;
        }
        node->keys.push_back(std::move(key));
        values.push_back(std::move(value));
        // The keys were reserved in full, so these views stay valid.
        positions.emplace(std::string_view(node->keys.back()), node->keys.size() - 1);
    }
    node->members.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        node->members.push_back(NQValueMember{node->keys[i], std::move(values[i])});
    }
    if (node->members.size() > indexThreshold) {
        for (std::size_t i = 0; i < node->members.size(); ++i) {
            node->index.emplace(node->members[i].key, i);
        }
    }
    return NQValueBuilderAccess::make(NQValueType::Dictionary, node);
}

NQValue NQValue::object(std::shared_ptr<NQObject> object) {
    if (!object) {
        return null();
    }
    return NQValueBuilderAccess::make(NQValueType::Object, new ObjectNode(std::move(object)));
}

bool NQValue::isUnsigned() const noexcept {
    return _type == NQValueType::Integer && (_flags & unsignedFlag);
}

std::optional<bool> NQValue::asBoolean() const noexcept {
    if (_type == NQValueType::Boolean) {
        return _boolean;
    }
    return std::nullopt;
}

std::optional<int64_t> NQValue::asInt64() const noexcept {
    if (_type == NQValueType::Integer) {
        if (isUnsigned()) {
            if (_unsigned > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return std::nullopt;
            }
            return static_cast<int64_t>(_unsigned);
        }
        return _integer;
    }
    if (_type == NQValueType::Real && std::isfinite(_real) && std::trunc(_real) == _real &&
        _real >= -9223372036854775808.0 && _real < 9223372036854775808.0) {
        return static_cast<int64_t>(_real);
    }
    return std::nullopt;
}

std::optional<uint64_t> NQValue::asUInt64() const noexcept {
    if (_type == NQValueType::Integer) {
        if (isUnsigned()) {
            return _unsigned;
        }
        if (_integer < 0) {
            return std::nullopt;
        }
        return static_cast<uint64_t>(_integer);
    }
    if (_type == NQValueType::Real && std::isfinite(_real) && std::trunc(_real) == _real && _real >= 0 &&
        _real < 18446744073709551616.0) {
        return static_cast<uint64_t>(_real);
    }
    return std::nullopt;
}

std::optional<double> NQValue::asDouble() const noexcept {
    if (_type == NQValueType::Real) {
        return _real;
    }
    if (_type == NQValueType::Integer) {
        return isUnsigned() ? static_cast<double>(_unsigned) : static_cast<double>(_integer);
    }
    return std::nullopt;
}

std::optional<std::string_view> NQValue::asString() const noexcept {
    if (_type == NQValueType::String) {
        return std::string_view(static_cast<StringNode*>(_node)->text);
    }
    return std::nullopt;
}

std::optional<NQDate> NQValue::asDate() const noexcept {
    if (_type == NQValueType::Date) {
        return NQDate{_date};
    }
    return std::nullopt;
}

std::span<const uint8_t> NQValue::asData() const noexcept {
    if (_type == NQValueType::Data) {
        return static_cast<DataNode*>(_node)->bytes;
    }
    return {};
}

std::shared_ptr<NQObject> NQValue::asObject() const noexcept {
    if (_type == NQValueType::Object) {
        return static_cast<ObjectNode*>(_node)->object;
    }
    return nullptr;
}

std::string_view NQValue::stringView() const noexcept {
    return asString().value_or(std::string_view());
}

std::size_t NQValue::size() const noexcept {
    if (_type == NQValueType::Array) {
        return static_cast<ArrayNode*>(_node)->items.size();
    }
    if (_type == NQValueType::Dictionary) {
        return static_cast<DictionaryNode*>(_node)->members.size();
    }
    return 0;
}

std::span<const NQValue> NQValue::items() const noexcept {
    if (_type == NQValueType::Array) {
        return static_cast<ArrayNode*>(_node)->items;
    }
    return {};
}

const NQValue& NQValue::at(std::size_t index) const noexcept {
    auto list = items();
    return index < list.size() ? list[index] : absent();
}

std::span<const NQValueMember> NQValue::members() const noexcept {
    if (_type == NQValueType::Dictionary) {
        return static_cast<DictionaryNode*>(_node)->members;
    }
    return {};
}

const NQValue& NQValue::operator[](std::string_view key) const noexcept {
    if (_type != NQValueType::Dictionary) {
        return absent();
    }
    auto* node = static_cast<DictionaryNode*>(_node);
    if (!node->index.empty()) {
        auto found = node->index.find(key);
        return found == node->index.end() ? absent() : node->members[found->second].value;
    }
    for (const NQValueMember& member : node->members) {
        if (member.key == key) {
            return member.value;
        }
    }
    return absent();
}

bool operator==(const NQValue& a, const NQValue& b) noexcept {
    if (a.isNumber() && b.isNumber()) {
        if (a.isInteger() && b.isInteger()) {
            if (a.isUnsigned() || b.isUnsigned()) {
                return a.asUInt64() && a.asUInt64() == b.asUInt64();
            }
            return a._integer == b._integer;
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
        return a._boolean == b._boolean;
    case NQValueType::Date:
        return a._date == b._date;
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

std::string NQValue::description() const {
    switch (_type) {
    case NQValueType::Absent:
        return "(absent)";
    case NQValueType::Null:
        return "null";
    case NQValueType::Boolean:
        return _boolean ? "true" : "false";
    case NQValueType::Integer:
        return isUnsigned() ? std::to_string(_unsigned) : std::to_string(_integer);
    case NQValueType::Real: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", _real);
        return buffer;
    }
    case NQValueType::String:
        return "\"" + std::string(stringView()) + "\"";
    case NQValueType::Data:
        return "<" + std::to_string(asData().size()) + " bytes>";
    case NQValueType::Date:
        return "date(" + std::to_string(_date) + ")";
    case NQValueType::Array: {
        std::string text = "[";
        for (const NQValue& item : items()) {
            text += (text.size() > 1 ? ", " : "") + item.description();
        }
        return text + "]";
    }
    case NQValueType::Dictionary: {
        std::string text = "{";
        for (const NQValueMember& member : members()) {
            text += (text.size() > 1 ? ", \"" : "\"") + std::string(member.key) + "\": " + member.value.description();
        }
        return text + "}";
    }
    case NQValueType::Object:
        return asObject()->description();
    }
    return {};
}

const NQValue& NQValue::absent() noexcept {
    static const NQValue value;
    return value;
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
