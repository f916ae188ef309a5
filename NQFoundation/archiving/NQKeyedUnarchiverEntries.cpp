#include "NQFoundation/archiving/NQKeyedUnarchiverState.h"

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;

// A class name taken from an archive, shortened for a message.
std::string NQKeyedUnarchiver::State::quotedClassName(std::string_view name) {
    constexpr std::size_t longest = 100;
    std::string quoted = "\"";
    quoted.append(name.substr(0, longest)).append(name.size() > longest ? "...\"" : "\"");
    return quoted;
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
