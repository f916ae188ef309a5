#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;
using Kind = NQBinaryPlistReader::Kind;

namespace {

NQError corrupted(std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription("The keyed archive is corrupted: " + std::string(reason) + ".");
}

NQError readError(const std::filesystem::path& path, int code) {
    return NQError::defaultNQErrorWithDeveloperDescription("Could not read the archive file " + path.string() + ": " +
                                                           std::system_category().message(code) + ".");
}

NQResult<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
    // A FIFO in place of the file must not block the reader: it is refused below.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return NQFailure(readError(path, errno));
    }
    auto fail = [&] {
        int code = errno;
        close(fd);
        return NQFailure(readError(path, code));
    };
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return fail();
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return NQFailure(readError(path, EINVAL));
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            bytes.resize(bytes.size() + 4096);
        }
        ssize_t count = read(fd, bytes.data() + length, bytes.size() - length);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail();
        }
        if (count == 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    close(fd);
    bytes.resize(length);
    return bytes;
}

// A class name taken from an archive, shortened for a message.
std::string quotedClassName(std::string_view name) {
    constexpr std::size_t longest = 100;
    std::string quoted = "\"";
    quoted.append(name.substr(0, longest)).append(name.size() > longest ? "...\"" : "\"");
    return quoted;
}

} // namespace

struct NQKeyedUnarchiver::State {
    explicit State(const NQCodingRegistry& registry) : registry(registry) {}

    enum class Status : uint8_t { Pending, Decoding, Done };
    struct Slot {
        Status status = Status::Pending;
        NQValue value;
    };
    using ValueDecoder = NQValue (State::*)(Ref);
    struct ValueClass {
        std::string_view name;
        ValueDecoder decode;
    };

    std::vector<uint8_t> ownedData;
    std::optional<NQBinaryPlistReader> reader;
    const NQCodingRegistry& registry;
    NQKeyedUnarchiver* unarchiver = nullptr;
    // The "$objects" table and, for each entry, what it decoded to. An object
    // is recorded while its initWithCoder runs, so references back to it resolve.
    std::span<const Ref> objects;
    std::vector<Slot> slots;
    Ref current = 0; // the dictionary whose keys are being read
    std::size_t depth = 0;
    std::optional<NQError> error;
    // Values by the property-list entry they are read from (strings, data,
    // value objects, lists of references) and dictionaries by their two lists.
    // A crafted file may refer to one entry from many places; each is read
    // once, so that work and memory stay proportional to the file.
    std::vector<uint32_t> entryMemo; // per entry of the property list: 1 + its index in entryValues, or 0
    std::vector<NQValue> entryValues;
    std::unordered_map<uint64_t, NQValue> dictionaryValues;
    // Key indexes of large dictionaries, built on their first lookup.
    std::unordered_map<Ref, std::unordered_map<std::string_view, Ref>> keyIndexes;

    static NQResult<std::unique_ptr<State>> make(std::span<const uint8_t> data, const NQCodingRegistry& registry,
                                                 bool copy) {
        auto state = std::make_unique<State>(registry);
        if (copy) {
            state->ownedData.assign(data.begin(), data.end());
            data = state->ownedData;
        }
        state->reader.emplace(NQ_TRY(NQBinaryPlistReader::read(data)));
        NQ_TRY_VOID(state->readLayout());
        return state;
    }

    NQResult<void> readLayout() {
        const NQBinaryPlistReader& plist = *reader;
        Ref top = plist.top();
        auto member = [&](std::string_view key, Kind kind) -> std::optional<Ref> {
            auto ref = plist.find(top, key);
            if (!ref || plist.kind(*ref) != kind) {
                return std::nullopt;
            }
            return ref;
        };
        auto archiver = member(format::archiverKey, Kind::String);
        auto version = member(format::versionKey, Kind::Integer);
        auto topLevel = member(format::topKey, Kind::Dictionary);
        auto table = member(format::objectsKey, Kind::Array);
        if (!archiver || plist.string(*archiver) != format::archiverName || !version || !topLevel || !table) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("The data is not a keyed archive."));
        }
        if (plist.integer(*version) != format::version || plist.isUnsigned(*version)) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                "The keyed archive has the unsupported version " + std::to_string(plist.integer(*version)) + "."));
        }
        objects = plist.items(*table);
        slots.resize(objects.size());
        entryMemo.resize(plist.count());
        current = *topLevel;
        return {};
    }

    void fail(NQError failure) {
        if (!error) {
            error = std::move(failure);
        }
    }

    // The value kept for a property-list entry, else made and kept.
    template <typename Make> NQValue rememberedEntry(Ref ref, Make make) {
        if (entryMemo[ref] != 0) {
            return entryValues[entryMemo[ref] - 1];
        }
        NQValue value = make();
        if (!error) {
            entryValues.push_back(value);
            entryMemo[ref] = static_cast<uint32_t>(entryValues.size());
        }
        return value;
    }

    // The value kept in `memo` (absent: not read yet), else made and kept.
    template <typename Make> NQValue remembered(NQValue& memo, Make make) {
        if (!memo.isAbsent()) {
            return memo;
        }
        NQValue value = make();
        if (!error) {
            memo = value;
        }
        return value;
    }

    std::optional<Ref> lookUp(Ref dictionary, std::string_view key) {
        constexpr std::size_t indexedSize = 32;
        if (reader->kind(dictionary) != Kind::Dictionary || reader->keys(dictionary).size() <= indexedSize) {
            return reader->find(dictionary, key);
        }
        auto [found, inserted] = keyIndexes.try_emplace(dictionary);
        auto& index = found->second;
        if (inserted) {
            auto keys = reader->keys(dictionary);
            auto values = reader->values(dictionary);
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (reader->kind(keys[i]) == Kind::String) {
                    index.emplace(reader->string(keys[i]), values[i]);
                }
            }
        }
        if (auto hit = index.find(key); hit != index.end()) {
            return hit->second;
        }
        return std::nullopt;
    }

    // A key of the caller's own.
    std::optional<Ref> find(Ref dictionary, std::string_view key) {
        if (format::needsEscape(key)) {
            return lookUp(dictionary, format::escapedKey(key));
        }
        return lookUp(dictionary, key);
    }

    // A member of one of the archive's own records, which must be of the given kind.
    std::optional<Ref> field(Ref dictionary, std::string_view key, Kind kind) {
        auto ref = lookUp(dictionary, key);
        if (!ref || reader->kind(*ref) != kind) {
            fail(corrupted(std::string("\"").append(key).append("\" is missing or of the wrong type")));
            return std::nullopt;
        }
        return ref;
    }

    // A property-list value that stands for itself, not for an archived object.
    NQValue plainValue(Ref ref) {
        const NQBinaryPlistReader& plist = *reader;
        switch (plist.kind(ref)) {
        case Kind::Null:
            return NQValue::null();
        case Kind::Boolean:
            return NQValue::boolean(plist.boolean(ref));
        case Kind::Integer:
            return plist.isUnsigned(ref) ? NQValue::unsignedInteger(static_cast<uint64_t>(plist.integer(ref)))
                                         : NQValue::integer(plist.integer(ref));
        case Kind::Real:
            return NQValue::real(plist.real(ref));
        case Kind::Date:
            return NQValue::date(NQDate{plist.real(ref)});
        case Kind::Data:
            return rememberedEntry(ref, [&] { return NQValue::data(plist.data(ref)); });
        case Kind::String:
            return rememberedEntry(ref, [&] { return NQValue::string(plist.string(ref)); });
        case Kind::UID:
        case Kind::Array:
        case Kind::Set:
        case Kind::Dictionary:
            break;
        }
        return {};
    }

    // What a key of the current object holds: a referenced object or value, or
    // a scalar stored in place. Only a weak link may refer to an object whose
    // decoding is under way: these are the objects that own the current one.
    NQValue valueForKey(std::string_view key, bool weakLink = false) {
        if (error) {
            return {};
        }
        auto ref = find(current, key);
        if (!ref) {
            return {};
        }
        if (reader->kind(*ref) == Kind::UID) {
            return valueAt(reader->uid(*ref), weakLink);
        }
        return plainValue(*ref);
    }

    std::optional<uint64_t> uidOf(Ref ref) {
        if (reader->kind(ref) != Kind::UID) {
            fail(corrupted("an object reference is not a UID"));
            return std::nullopt;
        }
        return reader->uid(ref);
    }

    // The object or value of one "$objects" entry, decoded once however often it is referenced.
    NQValue valueAt(uint64_t index, bool weakLink = false) {
        if (error) {
            return {};
        }
        if (index == 0) {
            return NQValue::null();
        }
        if (index >= slots.size()) {
            fail(corrupted("an object reference is out of range"));
            return {};
        }
        Slot& slot = slots[index];
        if (slot.status == Status::Done || (slot.status == Status::Decoding && weakLink && slot.value.isObject())) {
            return slot.value;
        }
        if (slot.status == Status::Decoding) {
            fail(corrupted(slot.value.isObject() ? "an object owns an object that owns it" : "a value contains itself"));
            return {};
        }
        if (depth >= format::maximumNesting) {
            fail(corrupted("objects are nested too deeply"));
            return {};
        }
        slot.status = Status::Decoding;
        ++depth;
        NQValue value = decodeEntry(index);
        --depth;
        slot.value = error ? NQValue() : value;
        slot.status = Status::Done;
        return slot.value;
    }

    NQValue decodeEntry(uint64_t index) {
        Ref ref = objects[index];
        switch (reader->kind(ref)) {
        case Kind::Dictionary:
            return decodeClassObject(index, ref);
        case Kind::UID:
        case Kind::Array:
        case Kind::Set:
            fail(corrupted("an object table entry is not an object"));
            return {};
        default:
            return plainValue(ref);
        }
    }

    std::optional<std::string_view> classNameOf(Ref ref) {
        auto classRef = field(ref, format::classKey, Kind::UID);
        if (!classRef) {
            return std::nullopt;
        }
        uint64_t classIndex = reader->uid(*classRef);
        if (classIndex == 0 || classIndex >= objects.size() || reader->kind(objects[classIndex]) != Kind::Dictionary) {
            fail(corrupted("a class reference does not name a class record"));
            return std::nullopt;
        }
        auto name = field(objects[classIndex], format::classNameKey, Kind::String);
        if (!name) {
            return std::nullopt;
        }
        return reader->string(*name);
    }

    NQValue decodeClassObject(uint64_t index, Ref ref) {
        auto className = classNameOf(ref);
        if (!className) {
            return {};
        }
        static constexpr ValueClass valueClasses[] = {
            {format::arrayClassName, &State::decodeArray},
            {format::mutableArrayClassName, &State::decodeArray},
            {format::dictionaryClassName, &State::decodeDictionary},
            {format::mutableDictionaryClassName, &State::decodeDictionary},
            {format::stringClassName, &State::decodeString},
            {format::mutableStringClassName, &State::decodeString},
            {format::dataClassName, &State::decodeData},
            {format::mutableDataClassName, &State::decodeData},
            {format::dateClassName, &State::decodeDate},
            {format::nullClassName, &State::decodeNull},
        };
        for (const ValueClass& valueClass : valueClasses) {
            if (valueClass.name == *className) {
                return rememberedEntry(ref, [&] { return (this->*valueClass.decode)(ref); });
            }
        }
        return decodeInstance(index, ref, *className);
    }

    NQValue decodeInstance(uint64_t index, Ref ref, std::string_view className) {
        std::shared_ptr<NQObject> instance = registry.makeInstance(className);
        if (!instance) {
            fail(NQError::defaultNQErrorWithDeveloperDescription("The keyed archive holds an object of the class " +
                                                                 quotedClassName(className) +
                                                                 ", which is not registered for decoding."));
            return {};
        }
        auto coding = dynamic_cast<NQCoding*>(instance.get());
        if (!coding) {
            fail(NQError::defaultNQErrorWithDeveloperDescription("The class " + quotedClassName(className) +
                                                                 " is registered but does not decode itself."));
            return {};
        }
        slots[index].value = NQValue::object(instance);
        Ref outer = current;
        current = ref;
        bool decoded = coding->initWithCoder(*unarchiver);
        current = outer;
        if (error) {
            return {};
        }
        return decoded ? NQValue::object(std::move(instance)) : NQValue::null();
    }

    // The values a list of UIDs refers to, as an array.
    NQValue listValue(Ref list) {
        return rememberedEntry(list, [&] {
            std::vector<NQValue> values;
            values.reserve(reader->items(list).size());
            for (Ref item : reader->items(list)) {
                auto uid = uidOf(item);
                if (!uid) {
                    return NQValue();
                }
                values.push_back(valueAt(*uid));
                if (error) {
                    return NQValue();
                }
            }
            return NQValue::array(std::move(values));
        });
    }

    NQValue decodeArray(Ref ref) {
        auto list = field(ref, format::objectsMemberKey, Kind::Array);
        return list ? listValue(*list) : NQValue();
    }

    NQValue decodeDictionary(Ref ref) {
        auto keyList = field(ref, format::keysMemberKey, Kind::Array);
        auto valueList = keyList ? field(ref, format::objectsMemberKey, Kind::Array) : std::nullopt;
        if (!valueList) {
            return {};
        }
        if (reader->items(*keyList).size() != reader->items(*valueList).size()) {
            fail(corrupted("a dictionary has more keys than values or more values than keys"));
            return {};
        }
        return remembered(dictionaryValues[(uint64_t(*keyList) << 32) | *valueList], [&] {
            NQValue keys = listValue(*keyList);
            NQValue values = error ? NQValue() : listValue(*valueList);
            if (error) {
                return NQValue();
            }
            std::vector<std::pair<std::string, NQValue>> members;
            members.reserve(keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                auto key = keys.at(i).asString();
                if (!key) {
                    fail(corrupted("a dictionary key is not a string"));
                    return NQValue();
                }
                members.emplace_back(std::string(*key), values.at(i));
            }
            return NQValue::dictionary(std::move(members));
        });
    }

    NQValue decodeString(Ref ref) {
        auto text = field(ref, format::stringMemberKey, Kind::String);
        return text ? NQValue::string(reader->string(*text)) : NQValue();
    }

    NQValue decodeData(Ref ref) {
        auto bytes = field(ref, format::dataMemberKey, Kind::Data);
        return bytes ? NQValue::data(reader->data(*bytes)) : NQValue();
    }

    NQValue decodeDate(Ref ref) {
        auto time = field(ref, format::timeMemberKey, Kind::Real);
        return time ? NQValue::date(NQDate{reader->real(*time)}) : NQValue();
    }

    NQValue decodeNull(Ref) { return NQValue::null(); }

    NQResult<std::shared_ptr<NQObject>> decodeRoot() {
        NQValue root = valueForKey(format::rootKey);
        if (error) {
            return NQFailure(*error);
        }
        if (!root.isAbsent() && !root.isNull() && !root.isObject()) {
            return NQFailure(corrupted("the root is not an object"));
        }
        return root.asObject();
    }
};

NQKeyedUnarchiver::NQKeyedUnarchiver(std::unique_ptr<State> state) : _state(std::move(state)) {
    _state->unarchiver = this;
}

NQKeyedUnarchiver::~NQKeyedUnarchiver() = default;

NQResult<std::shared_ptr<NQObject>> NQKeyedUnarchiver::unarchiveObjectWithData(std::span<const uint8_t> data,
                                                                              const NQCodingRegistry& registry) {
    NQKeyedUnarchiver unarchiver(NQ_TRY(State::make(data, registry, false)));
    return unarchiver._state->decodeRoot();
}

NQResult<std::shared_ptr<NQObject>> NQKeyedUnarchiver::unarchiveObjectWithFile(const std::filesystem::path& path,
                                                                              const NQCodingRegistry& registry) {
    std::vector<uint8_t> bytes = NQ_TRY(readFile(path));
    return unarchiveObjectWithData(bytes, registry);
}

NQResult<std::unique_ptr<NQKeyedUnarchiver>> NQKeyedUnarchiver::unarchiverForReadingWithData(
    std::span<const uint8_t> data, const NQCodingRegistry& registry) {
    auto state = NQ_TRY(State::make(data, registry, true));
    return std::unique_ptr<NQKeyedUnarchiver>(new NQKeyedUnarchiver(std::move(state)));
}

const std::optional<NQError>& NQKeyedUnarchiver::error() const {
    return _state->error;
}

bool NQKeyedUnarchiver::containsValueForKey(std::string_view key) const {
    return _state->find(_state->current, key).has_value();
}

std::shared_ptr<NQObject> NQKeyedUnarchiver::decodeObject(std::string_view key) {
    return _state->valueForKey(key).asObject();
}

std::weak_ptr<NQObject> NQKeyedUnarchiver::decodeWeakObject(std::string_view key) {
    return _state->valueForKey(key, true).asObject();
}

NQValue NQKeyedUnarchiver::decodeValue(std::string_view key) {
    return _state->valueForKey(key);
}

std::optional<std::string> NQKeyedUnarchiver::decodeString(std::string_view key) {
    if (auto text = _state->valueForKey(key).asString()) {
        return std::string(*text);
    }
    return std::nullopt;
}

std::optional<bool> NQKeyedUnarchiver::decodeBool(std::string_view key) {
    return _state->valueForKey(key).asBoolean();
}

std::optional<int64_t> NQKeyedUnarchiver::decodeInt64(std::string_view key) {
    return _state->valueForKey(key).asInt64();
}

std::optional<int32_t> NQKeyedUnarchiver::decodeInt32(std::string_view key) {
    auto value = decodeInt64(key);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<uint64_t> NQKeyedUnarchiver::decodeUInt64(std::string_view key) {
    return _state->valueForKey(key).asUInt64();
}

std::optional<double> NQKeyedUnarchiver::decodeDouble(std::string_view key) {
    return _state->valueForKey(key).asDouble();
}

void NQKeyedUnarchiver::failWithError(NQError error) {
    _state->fail(std::move(error));
}
