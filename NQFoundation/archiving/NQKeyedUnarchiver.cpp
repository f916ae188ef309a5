/*
 * Turns an archive's bytes into a root object, or into an unarchiver the caller reads key by key.
 * The one-call entry points all pass through State::make, which parses the property list and finds
 * its layout, then unarchiveRoot, which wraps the state in an unarchiver and decodes the root.
 * Those that take owned bytes or a file go through unarchiveChecked first, with or without a
 * check. The typed reads at the end are thin: they ask the state for a value or reference under a
 * key of the current record and narrow the answer. Errors gather in the shared part of the state.
 */
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include "NQFoundation/archiving/NQArchiveFileInput.h"
#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQKeyedUnarchiverShared.h"
#include "NQFoundation/archiving/NQKeyedUnarchiverState.h"
#include "NQFoundation/core/NQSharedValues.h"

#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace format = NQKeyedArchiveFormat;
using Kind = NQBinaryPlistReader::Kind;

namespace {

// What holds an archive's bytes, kept until both the reading and the check are done with them.
template <typename Owner> std::shared_ptr<void> sharedBytes(Owner owner) {
    // The pointer forgets the type but its deleter does not, so a vector and a file's storage can
    // travel through unarchiveChecked alike and still be destroyed properly.
    return std::make_shared<Owner>(std::move(owner));
}

} // namespace

// The reason is a clause set inside a sentence, so callers pass it without a capital or a full
// stop: "the root is not an object" gives "The keyed archive is corrupted: the root is not an
// object."
NQError NQKeyedUnarchiver::State::corrupted(std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription(
        "The keyed archive is corrupted: " + std::string(reason) + ".");
}

// The caller's decoder, at the archive's top level; it owns what the decoders share.
// The reader keeps what it needs of the data: the data may go once this returns.
NQResult<std::unique_ptr<NQKeyedUnarchiver::State>>
NQKeyedUnarchiver::State::make(std::span<const uint8_t> data, const NQCodingRegistry& registry,
                               Context* context, bool mayDecodeAhead) {
    auto plist = std::make_shared<const NQBinaryPlistReader>(NQ_TRY(NQBinaryPlistReader::read(data)));
    // The layout has to be read before the next line moves the list away. The list is shared, not
    // owned outright, so that unarchiveRoot can start a second decoding without parsing again.
    Shared::Layout layout = NQ_TRY(readLayout(*plist));
    return start(std::move(plist), registry, context, layout, mayDecodeAhead);
}

std::unique_ptr<NQKeyedUnarchiver::State>
NQKeyedUnarchiver::State::start(std::shared_ptr<const NQBinaryPlistReader> plist,
                                const NQCodingRegistry& registry, Context* context, Shared::Layout layout,
                                bool mayDecodeAhead) {
    auto shared = std::make_unique<Shared>(std::move(plist), registry, context, layout, mayDecodeAhead);
    // The state refers to the Shared object from here on and takes ownership of it below. Moving
    // the unique_ptr leaves the object at its address, so the reference holds.
    auto state = std::make_unique<State>(*shared, 0, 0);
    state->current = layout.topLevel;
    state->ownedShared = std::move(shared);
    return state;
}

NQResult<NQKeyedUnarchiverShared::Layout>
NQKeyedUnarchiver::State::readLayout(const NQBinaryPlistReader& plist) {
    Ref top = plist.top();
    auto member = [&](std::string_view key, Kind kind) -> std::optional<Ref> {
        auto ref = plist.find(top, key);
        // A missing key and a value of the wrong kind count the same: either way the data is no
        // keyed archive.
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
    // An integer the reader marks as unsigned is refused even if its signed reading happens to
    // equal the supported version.
    if (plist.integer(*version) != format::version || plist.isUnsigned(*version)) {
        return NQFailure(
            NQError::defaultNQErrorWithDeveloperDescription("The keyed archive has the unsupported version " +
                                                            std::to_string(plist.integer(*version)) + "."));
    }
    return Shared::Layout{plist.items(*table), *topLevel};
}

// The root object of the archive the caller's decoder reads; decoded again
// on one thread when decoding tables ahead ended with an error.
NQResult<std::shared_ptr<NQObject>> NQKeyedUnarchiver::State::unarchiveRoot(std::unique_ptr<State> first) {
    // Everything a second decoding needs is taken out here, because the first state, and the
    // Shared object with it, is gone by the end of the inner block.
    const Shared& shared = *first->ownedShared;
    std::shared_ptr<const NQBinaryPlistReader> plist = shared.plist;
    const NQCodingRegistry& registry = shared.registry;
    Context* const context = shared.context;
    const Shared::Layout layout = shared.layout;
    // The objects of an archive hold many copies of few values, which
    // the decoders on every thread ask the shared table for.
    NQSharedValues::ThreadMemo sharedValues;
    {
        NQKeyedUnarchiver unarchiver(std::move(first));
        NQResult<std::shared_ptr<NQObject>> root = unarchiver._state->decodeRoot();
        // Without tables decoded ahead, an error is final. With them, the failed root and its
        // unarchiver are destroyed at the end of this block, before the second decoding begins, so
        // the initWithCoder of a class may run twice for one archive.
        if (root || !unarchiver._state->shared.decodedAhead) {
            return root;
        }
    }
    // The last argument keeps this pass from decoding ahead, so its answer stands, error or not.
    // It reuses the parsed list and the same context.
    NQKeyedUnarchiver unarchiver(start(std::move(plist), registry, context, layout, false));
    return unarchiver._state->decodeRoot();
}

// The root of an archive whose bytes (data) `bytes` holds, handed out
// only once they pass the check. The check runs on another thread while
// the property list is read and its objects are decoded (the reader
// checks every byte it uses, and decoding holds against any bytes), and
// the bytes go once both the read and the check are done with them. A
// refusal answers the check's error, whatever the decoding answered, and
// what the decoding made goes before this returns. Where no thread can be
// started, the check runs here, before anything is decoded.
NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::State::unarchiveChecked(std::shared_ptr<void> bytes, std::span<const uint8_t> data,
                                           const DataCheck& check, const NQCodingRegistry& registry,
                                           Context* context) {
    std::future<std::optional<NQError>> refusal;
    // With no check the future stays invalid, and both later tests of valid() skip it.
    if (check) {
        // The task holds its own share of the bytes, since data is only a view of them, but refers
        // to the caller's check. That is sound because this function does not return while the
        // task may still run.
        refusal = std::async(std::launch::async | std::launch::deferred, [&check, data, bytes]() mutable {
            std::optional<NQError> refused = check(data);
            // Letting go here matters: the captured share could otherwise live as long as the
            // future's state, well after the check has finished.
            bytes.reset();
            return refused;
        });
    }
    // Not unwrapped with NQ_TRY: a list that can't be read must still wait for the check, whose
    // refusal takes precedence over the reading error.
    auto state = make(data, registry, context, true);
    bytes.reset();
    // A zero wait doesn't block; it only tells a task that was never given a thread from one that
    // was.
    if (refusal.valid() && refusal.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) {
        // For a deferred task, get() runs the check on this thread. It also uses up the future, so
        // the test after decoding finds it invalid and does not ask twice.
        if (std::optional<NQError> refused = refusal.get()) {
            return NQFailure(std::move(*refused));
        }
    }
    NQResult<std::shared_ptr<NQObject>> root =
        state ? unarchiveRoot(std::move(*state)) : NQFailure(std::move(state.error()));
    // Blocks until a check on another thread has ended. On a refusal the decoded root is dropped
    // with this frame.
    if (std::optional<NQError> refused = refusal.valid() ? refusal.get() : std::nullopt) {
        return NQFailure(std::move(*refused));
    }
    return root;
}

NQResult<std::shared_ptr<NQObject>> NQKeyedUnarchiver::State::decodeRoot() {
    NQValue root = valueForKey(format::rootKey);
    // Tested before the value's type, so that the first cause is reported and not a complaint
    // about the root.
    if (failed()) {
        return NQFailure(*shared.errorIfAny());
    }
    // An absent or null root is a success that carries no object; a root that is, say, a string or
    // a number is an error.
    if (!root.isAbsent() && !root.isNull() && !root.isObject()) {
        return NQFailure(corrupted("the root is not an object"));
    }
    return root.asObject();
}
NQKeyedUnarchiver::NQKeyedUnarchiver(std::unique_ptr<State> state) : _state(std::move(state)) {
    // The state keeps this address, so an unarchiver must stay where it was built; the class is
    // not copyable.
    _state->unarchiver = this;
}

// Defined here because State is incomplete in the header, and destroying the unique_ptr needs the
// whole type.
NQKeyedUnarchiver::~NQKeyedUnarchiver() = default;

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithData(std::span<const uint8_t> data, const NQCodingRegistry& registry) {
    return State::unarchiveRoot(NQ_TRY(State::make(data, registry, nullptr, true)));
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithBytes(std::vector<uint8_t> bytes, const NQCodingRegistry& registry) {
    return unarchiveCheckedObjectWithBytes(std::move(bytes), nullptr, registry);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveCheckedObjectWithBytes(std::vector<uint8_t> bytes, const DataCheck& check,
                                                   const NQCodingRegistry& registry) {
    // The view is taken before the vector is moved. Moving a vector hands over its buffer, so the
    // view still points at the same bytes inside the shared owner.
    const std::span<const uint8_t> data = bytes;
    return State::unarchiveChecked(sharedBytes(std::move(bytes)), data, check, registry, nullptr);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveCheckedObjectWithFile(const std::filesystem::path& path, const DataCheck& check,
                                                  const NQCodingRegistry& registry, Context* context) {
    NQArchiveFileInput contents = NQ_TRY(NQArchiveFileInput::read(path));
    // View first, storage second, as with the vector above: contents gives up its storage on the
    // next line.
    const std::span<const uint8_t> data = contents.bytes();
    return State::unarchiveChecked(sharedBytes(contents.takeStorage()), data, check, registry, context);
}

NQResult<std::shared_ptr<NQObject>>
NQKeyedUnarchiver::unarchiveObjectWithFile(const std::filesystem::path& path,
                                           const NQCodingRegistry& registry) {
    return unarchiveCheckedObjectWithFile(path, nullptr, registry);
}

NQResult<std::unique_ptr<NQKeyedUnarchiver>>
NQKeyedUnarchiver::unarchiverForReadingWithData(std::span<const uint8_t> data,
                                                const NQCodingRegistry& registry) {
    auto state = NQ_TRY(State::make(data, registry, nullptr, false));
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<NQKeyedUnarchiver>(new NQKeyedUnarchiver(std::move(state)));
}

NQKeyedUnarchiver::Context* NQKeyedUnarchiver::context() const {
    return _state->shared.context;
}

const std::optional<NQError>& NQKeyedUnarchiver::error() const {
    return _state->shared.errorIfAny();
}

bool NQKeyedUnarchiver::containsValueForKey(std::string_view key) const {
    // Tells presence only: a key can be there and a typed read of it still answer none.
    return _state->find(_state->current, key) != nullptr;
}

std::shared_ptr<NQObject> NQKeyedUnarchiver::decodeObject(std::string_view key) {
    return _state->referenceForKey(key).object;
}

std::weak_ptr<NQObject> NQKeyedUnarchiver::decodeWeakObject(std::string_view key) {
    // The true allows an entry still being decoded. The owning pointer in the temporary Reference
    // goes when this returns, so the link lasts only while something else holds the instance.
    return _state->referenceForKey(key, true).object;
}

NQValue NQKeyedUnarchiver::decodeValue(std::string_view key) {
    return _state->valueForKey(key);
}

NQKeyedUnarchiver::Reference NQKeyedUnarchiver::decodeReference(std::string_view key) {
    return _state->referenceForKey(key);
}

std::optional<std::string> NQKeyedUnarchiver::decodeString(std::string_view key) {
    Reference reference = _state->referenceForKey(key);
    if (reference.kind == Reference::Kind::Text) {
        // Copied, because the text in a Reference is valid only as long as the unarchiver.
        return std::string(reference.text);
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
    // A number outside the range is refused, not wrapped: 2147483647 is answered, 2147483648 gives
    // none.
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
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

std::optional<std::vector<std::shared_ptr<NQObject>>>
NQKeyedUnarchiver::decodeObjectList(std::string_view key) {
    return _state->objectListForKey(key);
}

std::optional<std::vector<std::pair<std::string_view, std::shared_ptr<NQObject>>>>
NQKeyedUnarchiver::decodeObjectTable(std::string_view key) {
    return _state->objectTableForKey(key);
}

const void* NQKeyedUnarchiver::sideOfObject(const NQObject& object, const NQClassSides::Query& query) {
    return _state->sides.of(&object, query);
}

void NQKeyedUnarchiver::failWithError(NQError error) {
    // The error belongs to the whole unarchiving, not to the object being decoded: decodeRoot
    // answers it in place of a root.
    _state->fail(std::move(error));
}
