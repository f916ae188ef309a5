#include "NQFoundation/archiving/NQKeyedUnarchiverState.h"

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;

namespace {

// A class name taken from an archive, shortened for a message.
std::string quotedClassName(std::string_view name) {
    constexpr std::size_t longest = 100;
    std::string quoted = "\"";
    quoted.append(name.substr(0, longest)).append(name.size() > longest ? "...\"" : "\"");
    return quoted;
}

} // namespace

// Decodes one "$objects" entry once, however often it is referenced; false
// for the null reference or after an error.
bool NQKeyedUnarchiver::State::resolve(uint64_t index, bool weakLink) {
    if (failed() || index == 0) {
        return false;
    }
    if (index >= objects.size()) {
        fail(corrupted("an object reference is out of range"));
        return false;
    }
    for (Slot slot = shared.slot(index);; slot = shared.slot(index)) {
        if (slot.status() == Status::Done || (weakLink && slot.holdsInstance())) {
            return true;
        }
        if (slot.status() == Status::Decoding) {
            if (slot.decoder() == decoder || !waitForRelease(index, slot)) {
                fail(corrupted(slot.holdsInstance() ? "an object owns an object that owns it"
                                                    : "a value contains itself"));
                return false;
            }
            continue;
        }
        if (weakLink) {
            if (!makeForWeakLink(index, slot)) {
                return false;
            }
            continue;
        }
        if (depth >= format::maximumNesting) {
            fail(corrupted("objects are nested too deeply"));
            return false;
        }
        const Slot claimed = slot.status() == Status::Made ? slot.with(Status::Decoding, decoder)
                                                           : Slot::make(Status::Decoding, decoder);
        if (shared.claim(index, slot, claimed)) {
            break;
        }
    }
    ++depth;
    NQValue value = decodeEntry(index);
    --depth;
    Slot slot = shared.slot(index);
    if (failed()) {
        dropInstance(index);
        shared.release(index, Slot::make(Status::Done, decoder));
        return false;
    }
    if (!slot.isInstance() && !value.isAbsent()) {
        slot = Slot::make(Status::Decoding, decoder, false,
                          shared.results[decoder]->values.append(std::move(value)));
    }
    shared.release(index, slot.with(Status::Done, decoder));
    return true;
}

// Waits until another decoder lets go of an entry it holds (seen); false
// after an error, or when the wait would never end: the entry was under
// way before tables were decoded ahead (it owns the table being decoded),
// or its decoder waits, through others maybe, for this one.
bool NQKeyedUnarchiver::State::waitForRelease(uint64_t index, Slot seen) {
    if (seen.decoder() == 0 || failed()) {
        return false;
    }
    std::unique_lock lock(shared.waitMutex);
    for (unsigned holder = seen.decoder(), step = 0; step < Shared::decoderCount; ++step) {
        if (holder == decoder || holder == 0) {
            return false;
        }
        const uint64_t awaited = shared.awaited[holder];
        const Slot awaitedSlot = awaited != 0 ? shared.slot(awaited) : Slot{};
        if (awaitedSlot.status() != Status::Decoding) {
            break;
        }
        holder = awaitedSlot.decoder();
    }
    shared.awaited[decoder] = index;
    shared.waiting.fetch_add(1, std::memory_order_seq_cst);
    shared.released.wait(lock, [&] {
        return shared.hasFailed.load(std::memory_order_seq_cst) ||
               shared.slotSeenByWaiter(index).word != seen.word;
    });
    shared.waiting.fetch_sub(1, std::memory_order_relaxed);
    shared.awaited[decoder] = 0;
    return !failed();
}

// What a weak link to an entry nothing decoded yet (pending) takes: an
// instance made for it, which the entry's owner fills when it decodes
// the entry. An entry that is no object gives the link none (false).
bool NQKeyedUnarchiver::State::makeForWeakLink(uint64_t index, Slot pending) {
    const Ref ref = objects[index];
    if (reader->kind(ref) != Kind::Dictionary) {
        return false;
    }
    ClassInfo* info = classOf(ref);
    if (!info || info->decode) {
        return false;
    }
    std::shared_ptr<NQObject> instance = makeInstance(*info);
    if (!instance) {
        return false;
    }
    NQAppendOnlyStore<std::shared_ptr<NQObject>>& instances = shared.results[decoder]->instances;
    const uint32_t held = instances.append(std::move(instance));
    if (!shared.claim(index, pending, Slot::make(Status::Made, decoder, true, held))) {
        // Another decoder reached the entry first: its instance stands.
        instances[held - 1].reset();
    }
    return true;
}

// The instance an entry this decoder claimed decodes into, recorded
// before its initWithCoder runs so that weak links back to it resolve.
void NQKeyedUnarchiver::State::hold(uint64_t index, std::shared_ptr<NQObject> instance) {
    const uint32_t held = shared.results[decoder]->instances.append(std::move(instance));
    shared.setSlot(index, Slot::make(Status::Decoding, decoder, true, held));
}

// An instance whose decoding gave no object. While tables are decoded
// ahead another thread may have taken the instance: the decoding then
// fails, to be done again on one thread.
void NQKeyedUnarchiver::State::dropInstance(uint64_t index) {
    Slot slot = shared.slot(index);
    if (!slot.holdsInstance()) {
        return;
    }
    if (shared.aheadUnderWay.load(std::memory_order_relaxed)) {
        fail(corrupted("an object decodes as no object while tables are decoded ahead"));
        return;
    }
    results(slot).instances[slot.held() - 1].reset();
    shared.setSlot(index, Slot::make(slot.status(), decoder));
}

NQValue NQKeyedUnarchiver::State::decodeEntry(uint64_t index) {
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

// The class record of an object record, found once per class record.
NQKeyedUnarchiver::State::ClassInfo* NQKeyedUnarchiver::State::classOf(Ref ref) {
    auto classRef = field(ref, format::classKey, Kind::UID);
    if (!classRef) {
        return nullptr;
    }
    uint64_t classIndex = reader->uid(*classRef);
    if (classIndex == 0 || classIndex >= objects.size() ||
        reader->kind(objects[classIndex]) != Kind::Dictionary) {
        fail(corrupted("a class reference does not name a class record"));
        return nullptr;
    }
    if (classIndex == lastClassIndex) {
        return lastClassInfo;
    }
    ClassInfo*& info = classInfoOf[classIndex];
    if (!info) {
        auto name = field(objects[classIndex], format::classNameKey, Kind::String);
        if (!name) {
            return nullptr;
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
        info = &classInfos.emplace_back(ClassInfo{reader->string(*name), nullptr, std::nullopt});
        for (const ValueClass& valueClass : valueClasses) {
            if (valueClass.name == info->name) {
                info->decode = valueClass.decode;
            }
        }
    }
    lastClassIndex = classIndex;
    lastClassInfo = info;
    return info;
}

NQValue NQKeyedUnarchiver::State::decodeClassObject(uint64_t index, Ref ref) {
    ClassInfo* info = classOf(ref);
    if (!info) {
        return {};
    }
    if (info->decode) {
        return rememberedEntry(ref, [&] { return (this->*info->decode)(ref); });
    }
    return decodeInstance(index, ref, *info);
}

// What makes instances of an object record's class, found on its first
// use; none after an error.
const NQCodingRegistry::Maker* NQKeyedUnarchiver::State::makerOf(ClassInfo& info) {
    if (!info.maker) {
        info.maker = shared.registry.makerForClass(info.name);
        if (!info.maker) {
            fail(NQError::defaultNQErrorWithDeveloperDescription(
                "The keyed archive holds an object of the class " + quotedClassName(info.name) +
                ", which is not registered for decoding."));
            return nullptr;
        }
    }
    return &*info.maker;
}

// A new empty instance of an object record's class, or none after an error.
std::shared_ptr<NQObject> NQKeyedUnarchiver::State::makeInstance(ClassInfo& info) {
    const NQCodingRegistry::Maker* maker = makerOf(info);
    if (!maker) {
        return nullptr;
    }
    std::shared_ptr<NQObject> instance = maker->factory();
    if (!instance || !maker->coding(instance.get())) {
        fail(NQError::defaultNQErrorWithDeveloperDescription("The class " + quotedClassName(info.name) +
                                                             " is registered but does not decode itself."));
        return nullptr;
    }
    return instance;
}

// Fills the instance a weak link made for the entry, or a new one.
NQValue NQKeyedUnarchiver::State::decodeInstance(uint64_t index, Ref ref, ClassInfo& info) {
    NQObject* instance = instanceOf(shared.slot(index)).get();
    if (!instance) {
        std::shared_ptr<NQObject> made = makeInstance(info);
        if (!made) {
            return {};
        }
        instance = made.get();
        hold(index, std::move(made));
    }
    const NQCodingRegistry::Maker* maker = makerOf(info);
    if (!maker) {
        return {};
    }
    NQCoding* coding = maker->coding(instance);
    const Ref outer = current;
    const std::size_t outerCursor = cursor;
    current = ref;
    cursor = 0;
    bool decoded = coding->initWithCoder(*unarchiver);
    current = outer;
    cursor = outerCursor;
    if (failed() || !decoded) {
        dropInstance(index);
    }
    return {};
}

// The values a list of UIDs refers to, as an array.
NQValue NQKeyedUnarchiver::State::listValue(Ref list) {
    return rememberedEntry(list, [&] {
        std::vector<NQValue> values;
        values.reserve(reader->items(list).size());
        for (Ref item : reader->items(list)) {
            auto uid = uidOf(item);
            if (!uid) {
                return NQValue();
            }
            values.push_back(valueAt(*uid));
            if (failed()) {
                return NQValue();
            }
        }
        return NQValue::array(std::move(values));
    });
}

NQValue NQKeyedUnarchiver::State::decodeArray(Ref ref) {
    auto list = field(ref, format::objectsMemberKey, Kind::Array);
    return list ? listValue(*list) : NQValue();
}

NQValue NQKeyedUnarchiver::State::decodeDictionary(Ref ref) {
    auto keyList = field(ref, format::keysMemberKey, Kind::Array);
    auto valueList = keyList ? field(ref, format::objectsMemberKey, Kind::Array) : nullptr;
    if (!valueList) {
        return {};
    }
    if (reader->items(*keyList).size() != reader->items(*valueList).size()) {
        fail(corrupted("a dictionary has more keys than values or more values than keys"));
        return {};
    }
    // The members straight from the two lists. Each record is read once;
    // records that share their lists (which only a crafted file has) are
    // read through a memo from the second on.
    auto read = [&] {
        const auto keys = reader->items(*keyList);
        const auto values = reader->items(*valueList);
        std::vector<std::pair<std::string, NQValue>> members;
        members.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto keyUID = uidOf(keys[i]);
            auto valueUID = keyUID ? uidOf(values[i]) : std::nullopt;
            if (!valueUID) {
                return NQValue();
            }
            std::optional<std::string_view> key = stringAt(*keyUID);
            if (failed()) {
                return NQValue();
            }
            if (!key) {
                fail(corrupted("a dictionary key is not a string"));
                return NQValue();
            }
            members.emplace_back(std::string(*key), valueAt(*valueUID));
            if (failed()) {
                return NQValue();
            }
        }
        return NQValue::dictionary(std::move(members));
    };
    if (!shared.mark(*keyList, Shared::keyListRead)) {
        return read();
    }
    return remembered(dictionaryValues[(uint64_t(*keyList) << 32) | *valueList], read);
}

NQValue NQKeyedUnarchiver::State::decodeString(Ref ref) {
    auto text = field(ref, format::stringMemberKey, Kind::String);
    return text ? NQValue::string(reader->string(*text)) : NQValue();
}

NQValue NQKeyedUnarchiver::State::decodeData(Ref ref) {
    auto bytes = field(ref, format::dataMemberKey, Kind::Data);
    return bytes ? NQValue::data(reader->data(*bytes)) : NQValue();
}

NQValue NQKeyedUnarchiver::State::decodeDate(Ref ref) {
    auto time = field(ref, format::timeMemberKey, Kind::Real);
    return time ? NQValue::date(NQDate{reader->real(*time)}) : NQValue();
}
