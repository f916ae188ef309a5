#include "NQFoundation/archiving/NQKeyedUnarchiverState.h"

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/threading/NQHelperThreads.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistReader::Ref;

namespace {

// Whether the threads decoding ahead an archive made room in their heaps yet.
std::atomic<bool> decodersMadeRoom = false;

} // namespace

// The reference lists of a container record the key refers to, when they
// can be read straight into objects: a record of a class that decodes
// as given, not read as a value yet nor being read, whose lists were
// never read so. Marks them read and the record as being read (see
// readingContainer); none (without error) when the caller must read a
// value instead.
std::optional<std::pair<uint64_t, std::array<Ref, 2>>>
NQKeyedUnarchiver::State::freshContainer(std::string_view key, ValueDecoder decode,
                                         std::span<const std::string_view> listKeys) {
    auto ref = find(current, key);
    if (!ref || reader->kind(*ref) != Kind::UID) {
        return std::nullopt;
    }
    uint64_t index = reader->uid(*ref);
    if (index == 0 || index >= objects.size() || shared.slot(index).status() != Status::Pending ||
        reader->kind(objects[index]) != Kind::Dictionary) {
        return std::nullopt;
    }
    const ClassInfo* record = classOf(objects[index]);
    if (!record || record->decode != decode) {
        return std::nullopt;
    }
    std::array<Ref, 2> lists{};
    for (std::size_t i = 0; i < listKeys.size(); ++i) {
        auto list = field(objects[index], listKeys[i], Kind::Array);
        if (!list || shared.isMarked(*list, Shared::listWalked)) {
            return std::nullopt;
        }
        lists[i] = *list;
    }
    if (!shared.claim(index, Slot{}, Slot::make(Status::Decoding, decoder, false, 0))) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < listKeys.size(); ++i) {
        shared.mark(lists[i], Shared::listWalked);
    }
    return std::pair{index, lists};
}

// Runs `read` as one level of nesting of the container record that
// freshContainer marked as under way, so that a value inside it that
// contains it is refused; then lets it go, to be read as a value if asked again.
template <typename Read> bool NQKeyedUnarchiver::State::readingContainer(uint64_t index, Read read) {
    bool succeeded = false;
    if (depth >= format::maximumNesting) {
        fail(corrupted("objects are nested too deeply"));
    } else {
        ++depth;
        succeeded = read();
        --depth;
    }
    shared.release(index, Slot{});
    return succeeded && !failed();
}

// Takes every item of a large table or list that is read straight into
// objects (take(state, i) with the decoder that takes item i, false when
// it fails): on several threads where it may (see
// NQKeyedUnarchiverShared), each item decoded and taken by one of them,
// else on this decoder, in order, up to the first that fails. Only the
// caller's decoder decodes ahead, and only where it may. The threads are
// worth their start only in an archive of many entries: a small one
// (that of a small application) decodes faster on one thread. False
// after an error.
template <typename Take> bool NQKeyedUnarchiver::State::takeItems(std::size_t count, Take take) {
    constexpr std::size_t fewestItems = 64;
    constexpr std::size_t fewestEntries = std::size_t(16) << 10;
    const bool mayDecodeAhead =
        decoder == 0 && shared.mayDecodeAhead && count >= fewestItems && objects.size() >= fewestEntries;
    const unsigned cores = mayDecodeAhead ? std::thread::hardware_concurrency() : 0;
    const unsigned helpers = cores > 1 ? std::min(Shared::mostHelpers, cores - 1) : 0;
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!take(*this, i) || failed()) {
                return false;
            }
        }
        return !failed();
    }
    // The decoders ahead (this thread's among them) start where this one
    // is, and keep their memos from one table to the next.
    for (unsigned aheadDecoder = 1; aheadDecoder < 2 + helpers; ++aheadDecoder) {
        std::unique_ptr<NQKeyedUnarchiver>& ahead = shared.aheadDecoders[aheadDecoder];
        if (!ahead) {
            shared.addResults(aheadDecoder);
            ahead.reset(new NQKeyedUnarchiver(std::make_unique<State>(shared, aheadDecoder, depth)));
        }
        ahead->_state->depth = depth;
    }
    if (!shared.aheadThreads) {
        // A thread of its own holds a share of the archive's objects, and
        // makes room for them in its heap: in the first archive the
        // process decodes ahead. Later ones take up the same heaps, as the
        // first ones went, and making room again would only give pages back.
        const bool firstArchive = !decodersMadeRoom.exchange(true, std::memory_order_relaxed);
        shared.aheadThreads = std::make_unique<NQHelperThreads>(firstArchive);
    }
    shared.decodedAhead = true;
    shared.aheadUnderWay.store(true, std::memory_order_relaxed);
    std::atomic<std::size_t> next = 0;
    auto decodeItems = [this, count, &take, &next](unsigned aheadDecoder) {
        NQSharedValues::ThreadMemo sharedValues;
        State& state = *shared.aheadDecoders[aheadDecoder]->_state;
        for (std::size_t i = next++; i < count && !state.failed(); i = next++) {
            if (!take(state, i)) {
                return;
            }
        }
    };
    // The caller's decoder is 1; each thread that takes part has one of its own.
    std::atomic<unsigned> nextDecoder = 2;
    const std::function<void()> decodeHere = [&] { decodeItems(1); };
    if (!shared.aheadThreads->run(
            helpers, [&] { decodeItems(nextDecoder++); }, decodeHere)) {
        decodeHere();
    }
    shared.aheadUnderWay.store(false, std::memory_order_relaxed);
    return !failed();
}

std::optional<std::vector<std::shared_ptr<NQObject>>>
NQKeyedUnarchiver::State::objectListForKey(std::string_view key) {
    static constexpr std::string_view listKeys[] = {format::objectsMemberKey};
    if (failed()) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<NQObject>> objectList;
    if (auto container = freshContainer(key, &State::decodeArray, listKeys)) {
        // An element that is no object is null.
        const std::span<const Ref> items = reader->items(container->second[0]);
        if (!readingContainer(container->first, [&] {
                objectList.resize(items.size());
                return takeItems(items.size(), [&](State& state, std::size_t i) {
                    auto uid = state.uidOf(items[i]);
                    if (!uid) {
                        return false;
                    }
                    objectList[i] = state.objectAt(*uid);
                    return true;
                });
            })) {
            return std::nullopt;
        }
        return objectList;
    }
    if (failed()) {
        return std::nullopt;
    }
    NQValue value = valueForKey(key);
    if (!value.isArray()) {
        return std::nullopt;
    }
    for (const NQValue& item : value.items()) {
        objectList.push_back(item.asObject());
    }
    return objectList;
}

std::optional<std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>>>
NQKeyedUnarchiver::State::objectTableForKey(std::string_view key) {
    static constexpr std::string_view listKeys[] = {format::keysMemberKey, format::objectsMemberKey};
    if (failed()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>> members;
    if (auto container = freshContainer(key, &State::decodeDictionary, listKeys)) {
        auto [keyList, valueList] = container->second;
        if (reader->items(keyList).size() != reader->items(valueList).size()) {
            shared.release(container->first, Slot{});
            fail(corrupted("a dictionary has more keys than values or more values than keys"));
            return std::nullopt;
        }
        const std::span<const Ref> keys = reader->items(keyList);
        const std::span<const Ref> values = reader->items(valueList);
        bool read = readingContainer(container->first, [&] {
            members.resize(keys.size());
            return takeItems(keys.size(), [&](State& state, std::size_t i) {
                auto keyUID = state.uidOf(keys[i]);
                auto valueUID = keyUID ? state.uidOf(values[i]) : std::nullopt;
                if (!valueUID) {
                    return false;
                }
                std::optional<std::string_view> name = state.stringAt(*keyUID);
                if (!name) {
                    state.fail(corrupted("a dictionary key is not a string"));
                    return false;
                }
                members[i] = {*name, state.objectAt(*valueUID)};
                return true;
            });
        });
        if (!read) {
            return std::nullopt;
        }
        return members;
    }
    if (failed()) {
        return std::nullopt;
    }
    // The members of a dictionary value are kept by the unarchiver, so their keys stay valid.
    NQValue value = valueForKey(key);
    if (!value.isDictionary()) {
        return std::nullopt;
    }
    for (const NQValueMember& member : value.members()) {
        members.emplace_back(member.key, member.value.asObject());
    }
    return members;
}
