#include "NQFoundation/archiving/NQKeyedUnarchiverState.h"

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;

// A key of the caller's own.
const Ref* NQKeyedUnarchiver::State::find(Ref dictionary, std::string_view key) {
    if (format::needsEscape(key)) {
        return lookUp(dictionary, format::escapedKey(key));
    }
    return lookUp(dictionary, key);
}

const Ref* NQKeyedUnarchiver::State::lookUp(Ref dictionary, std::string_view text) {
    if (reader->kind(dictionary) != Kind::Dictionary) {
        return nullptr;
    }
    const std::optional<Ref>& key = keyEntries.entry(text);
    return key ? lookUpKey(dictionary, *key, false) : nullptr;
}

// Keys are compared by entry: the reader makes keys of one text one entry.
// fromEnd: the key is the archive's own, which a record holds after the others.
const Ref* NQKeyedUnarchiver::State::lookUpKey(Ref dictionary, Ref key, bool fromEnd) {
    constexpr std::size_t indexedSize = 32;
    const auto keys = reader->keys(dictionary);
    if (keys.size() <= indexedSize) {
        if (dictionary == current && !fromEnd) {
            return lookUpCurrent(key);
        }
        for (std::size_t step = 0, count = keys.size(); step < count; ++step) {
            const std::size_t at = fromEnd ? count - 1 - step : step;
            if (keys[at] == key) {
                return &reader->values(dictionary)[at];
            }
        }
        return nullptr;
    }
    auto [found, inserted] = keyIndexes.try_emplace(dictionary);
    auto& index = found->second;
    if (inserted) {
        auto values = reader->values(dictionary);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            index.emplace(keys[i], values[i]);
        }
    }
    if (auto hit = index.find(key); hit != index.end()) {
        return &hit->second;
    }
    return nullptr;
}

// The current dictionary's value for a key, looked for from the cursor
// on (and then from the start), so that keys read in the order they were
// written are each found at once. A key written twice answers one of its values.
// Lookups answer where the value's reference lies in the reader's table, or none.
const Ref* NQKeyedUnarchiver::State::lookUpCurrent(Ref key) {
    const auto keys = reader->keys(current);
    for (std::size_t step = 0, count = keys.size(); step < count; ++step) {
        std::size_t at = cursor + step < count ? cursor + step : cursor + step - count;
        if (keys[at] == key) {
            cursor = at + 1;
            return &reader->values(current)[at];
        }
    }
    return nullptr;
}

// A member of one of the archive's own records, which must be of the
// given kind. The key is one of the format's own, whose
// entry is found once.
const Ref* NQKeyedUnarchiver::State::field(Ref dictionary, std::string_view key, Kind kind) {
    const Ref* ref = nullptr;
    if (reader->kind(dictionary) == Kind::Dictionary) {
        const std::optional<Ref>& entry = keyEntries.memberEntry(key);
        ref = entry ? lookUpKey(dictionary, *entry, true) : nullptr;
    }
    if (!ref || reader->kind(*ref) != kind) {
        fail(corrupted(std::string("\"").append(key).append("\" is missing or of the wrong type")));
        return nullptr;
    }
    return ref;
}

// What a key of the current object holds: a referenced object or value, or
// a scalar stored in place. Only a weak link may refer to an object whose
// decoding is under way: these are the objects that own the current one.
NQValue NQKeyedUnarchiver::State::valueForKey(std::string_view key) {
    if (failed()) {
        return {};
    }
    auto ref = find(current, key);
    if (!ref) {
        return {};
    }
    if (reader->kind(*ref) == Kind::UID) {
        return valueAt(reader->uid(*ref));
    }
    return plainValue(*ref);
}

// The same, told without making a value: what valueForKey would answer,
// as absent, null, an object, a string's text or anything else.
NQKeyedUnarchiver::Reference NQKeyedUnarchiver::State::referenceForKey(std::string_view key, bool weakLink) {
    if (failed()) {
        return {};
    }
    auto ref = find(current, key);
    if (!ref) {
        return {};
    }
    switch (reader->kind(*ref)) {
    case Kind::UID:
        return referenceAt(reader->uid(*ref), weakLink);
    case Kind::Null:
        return held(Reference::Kind::None);
    case Kind::String:
        return held(Reference::Kind::Text, nullptr, reader->string(*ref));
    case Kind::Array:
    case Kind::Set:
    case Kind::Dictionary:
        return {};
    default:
        return held(Reference::Kind::Other);
    }
}

// The text of a string entry stays valid as long as the unarchiver: it is
// the archive's, or that of a value the unarchiver keeps.
NQKeyedUnarchiver::Reference NQKeyedUnarchiver::State::referenceAt(uint64_t index, bool weakLink) {
    if (index == 0) {
        return held(Reference::Kind::None);
    }
    if (index < objects.size() && reader->kind(objects[index]) == Kind::String) {
        return held(Reference::Kind::Text, nullptr, reader->string(objects[index]));
    }
    if (!resolve(index, weakLink)) {
        return {};
    }
    const Slot slot = shared.slot(index);
    if (const auto& instance = instanceOf(slot)) {
        return held(Reference::Kind::Object, instance);
    }
    // An instance whose decoding gave no object reads as null.
    const NQValue& value = valueOf(slot) ? *valueOf(slot) : NQValue::absent();
    if (value.isAbsent() || value.isNull()) {
        return held(Reference::Kind::None);
    }
    if (value.isString()) {
        return held(Reference::Kind::Text, nullptr, value.stringView());
    }
    return held(Reference::Kind::Other);
}

std::optional<std::string_view> NQKeyedUnarchiver::State::stringAt(uint64_t index) {
    Reference reference = referenceAt(index, false);
    return reference.kind == Reference::Kind::Text ? std::optional(reference.text) : std::nullopt;
}

std::optional<uint64_t> NQKeyedUnarchiver::State::uidOf(Ref ref) {
    if (reader->kind(ref) != Kind::UID) {
        fail(corrupted("an object reference is not a UID"));
        return std::nullopt;
    }
    return reader->uid(ref);
}

std::shared_ptr<NQObject> NQKeyedUnarchiver::State::objectAt(uint64_t index) {
    return resolve(index, false) ? instanceOf(shared.slot(index)) : nullptr;
}

// The object or value of one "$objects" entry.
NQValue NQKeyedUnarchiver::State::valueAt(uint64_t index) {
    if (index == 0 && !failed()) {
        return NQValue::null();
    }
    if (!resolve(index, false)) {
        return {};
    }
    const Slot slot = shared.slot(index);
    if (const auto& instance = instanceOf(slot)) {
        return NQValue::object(instance);
    }
    // An instance whose decoding gave no object reads as null.
    return valueOf(slot) ? *valueOf(slot) : NQValue::null();
}

// A property-list value that stands for itself, not for an archived object.
NQValue NQKeyedUnarchiver::State::plainValue(Ref ref) {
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
