/*
 * Collects what callers encode into entries of the "$objects" table and ends them as one keyed
 * archive. Each encode call first asks the state whether it still accepts, gets the entry of its
 * object, value or text, and adds a member that holds the entry's UID; Booleans and numbers go
 * into the member itself. An error met on the way stays in the state, so the encode calls return
 * nothing and the finishing step reports it. That step runs once, after the encoding: it settles
 * the conditional references, hands the lookup tables to another thread to free, and writes "$top"
 * and "$objects".
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"

#include "NQFoundation/archiving/NQArchiveFileOutput.h"
#include "NQFoundation/archiving/NQKeyedArchiveFormat.h"
#include "NQFoundation/archiving/NQKeyedArchiverState.h"

#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace format = NQKeyedArchiveFormat;
using Ref = NQBinaryPlistWriter::Ref;
using UID = NQBinaryPlistWriter::UID;

namespace {

// The "$objects" table of an archive this long or longer is freed on a
// thread of its own; a shorter one goes faster than a thread starts.
constexpr std::size_t fewestEntriesFreedApart = 64 * 1024;

// The step's number picks the word, 0 giving "create" and 3 "replace", so the words must keep the
// order of the enumerators, and a new step needs a word here. The code is read as a system error
// number.
NQError writeError(const std::filesystem::path& path, NQAtomicFile::Failure failure) {
    static constexpr std::string_view steps[] = {"create", "write", "read", "replace"};
    return NQError::defaultNQErrorWithDeveloperDescription(
        "Could not " + std::string(steps[static_cast<std::size_t>(failure.step)]) + " the archive file " +
        path.string() + ": " + std::system_category().message(failure.code) + ".");
}

} // namespace

NQResult<Ref> NQKeyedArchiver::State::finishArchive() {
    if (finished) {
        return NQFailure(
            NQError::defaultNQErrorWithDeveloperDescription("The archive has already been finished."));
    }
    // Set before the error is looked at, so a failed archive counts as finished too: a second call
    // answers "already finished", not the first error again.
    finished = true;
    if (error) {
        return NQFailure(*error);
    }
    // A conditional reference keeps its object only when the object was archived in full.
    auto resolve = [this](const std::shared_ptr<const NQObject>& object, Ref uid) {
        // An object archived as UID 7 turns its placeholder into 7; one that was not archived
        // gives 0, the UID that encodeConditionalObject writes for no object.
        writer.setUID(uid, objectIndexes.find(object.get()).value_or(0));
    };
    conditionalUIDs.forEach(resolve);
    // Numbering a part has already moved its placeholders to the archive's references. An object
    // can come up here several times, once for each part that linked to it.
    for (const auto& [object, uid] : partConditionalUIDs) {
        resolve(object, uid);
    }
    // Nothing is looked up any more. Releasing every object met takes a
    // while, each being retained: another thread does it while the last
    // objects are written, a shard at a time with the helpers that wrote
    // parts, if any, and the archiver waits for it when it goes.
    auto release = [helpers = helpers.get(), objects = std::move(objectIndexes),
                    conditional = std::move(conditionalUIDs),
                    partConditional = std::move(partConditionalUIDs)]() mutable {
        const std::function<void(std::size_t)> releaseShard = [&](std::size_t shard) {
            objects.shard(shard).clear();
        };
        if (helpers) {
            // The lambda borrows the helpers by plain pointer, so they must outlive the thread
            // that runs it.
            helpers->forEachIndex(helpers->size(), objects.shardCount(), releaseShard);
        } else {
            for (std::size_t shard = 0; shard < objects.shardCount(); ++shard) {
                releaseShard(shard);
            }
        }
        conditional.clear();
        partConditional = {};
    };
    try {
        releasing = std::jthread(std::move(release));
    } catch (const std::system_error&) {
        release();
    }
    classIndexes = {};
    // The pairs left in `members` are those of the top level, such as "root".
    Ref top = writer.addDictionary(members);
    const Ref table = writer.addLongArray(objects);
    // Freeing a long table's blocks takes about as long as writing it:
    // another thread does it while the archive ends.
    if (objects.size() >= fewestEntriesFreedApart) {
        try {
            freeing = std::jthread([written = std::move(objects)]() mutable { written = {}; });
        } catch (const std::system_error&) {
            // The blocks went with the thread that could not start.
        }
    }
    // Frees a shorter table here; after the move above it leaves the table plainly empty.
    objects = {};
    std::pair<Ref, Ref> archive[] = {
        {writer.addString(format::versionKey), writer.addInteger(format::version)},
        {writer.addString(format::archiverKey), writer.addString(format::archiverName)},
        {writer.addString(format::topKey), top},
        {writer.addString(format::objectsKey), table},
    };
    return writer.addDictionary(archive);
}

const void* NQKeyedArchiver::sideOf(const void* object, const NQClassSides::Query& query) {
    return _state->sides.of(object, query);
}

NQKeyedArchiver::NQKeyedArchiver() : NQKeyedArchiver(nullptr) {}

// The part's state reads `whole` while other parts do the same, so `whole` must outlive it, and
// its object table must not change until the parts are written.
NQKeyedArchiver::NQKeyedArchiver(const State& whole) : _state(std::make_unique<State>(*this, whole)) {}

NQKeyedArchiver::NQKeyedArchiver(NQBinaryPlistWriter::Output* output)
    : _state(std::make_unique<State>(*this, output)) {}

// Defined here because unique_ptr needs State complete to delete it. Destroying the state joins
// its threads, so this can wait for objects still being released.
NQKeyedArchiver::~NQKeyedArchiver() = default;

NQResult<std::vector<uint8_t>>
NQKeyedArchiver::archivedDataWithRootObject(const std::shared_ptr<const NQObject>& root) {
    NQKeyedArchiver archiver;
    // No check is needed after this: an error in encoding is kept and comes out of finishEncoding.
    archiver.encodeObject(root, format::rootKey);
    return archiver.finishEncoding();
}

NQResult<NQContentDigest::Digest>
NQKeyedArchiver::archiveRootObjectIntoFile(const std::shared_ptr<const NQObject>& root, NQAtomicFile& file) {
    // Declared before the archiver, which holds a pointer to it, so that it is destroyed after it.
    NQArchiveFileOutput output(file);
    NQKeyedArchiver archiver(&output);
    archiver.encodeObject(root, format::rootKey);
    const Ref top = NQ_TRY(archiver._state->finishArchive());
    // Must come before the digest is asked for, as it writes the archive's last bytes.
    archiver._state->writer.finish(top);
    return output.digest();
}

std::optional<NQError> NQKeyedArchiver::archiveRootObjectToFile(const std::shared_ptr<const NQObject>& root,
                                                                const std::filesystem::path& path) {
    std::expected<NQAtomicFile, NQAtomicFile::Failure> file = NQAtomicFile::create(path);
    if (!file) {
        return writeError(path, file.error());
    }
    // An encoding error returns here, before the commit, so a half-written archive does not
    // replace what is at `path`.
    NQ_TRY_VOID(archiveRootObjectIntoFile(root, *file));
    if (std::optional<NQAtomicFile::Failure> failed = file->commit(true)) {
        return writeError(path, *failed);
    }
    return std::nullopt;
}

void NQKeyedArchiver::encodeObject(const std::shared_ptr<const NQObject>& object, std::string_view key) {
    State& state = *_state;
    if (state.accepting()) {
        // An object met for the first time is encoded inside this call, which comes back into the
        // encode methods for its members; only then is the UID added to the object that holds it.
        UID index = state.objectIndex(object);
        state.addMember(key, state.writer.addUID(index));
    }
}

void NQKeyedArchiver::encodeConditionalObject(const std::shared_ptr<const NQObject>& object,
                                              std::string_view key) {
    State& state = *_state;
    if (!state.accepting()) {
        return;
    }
    Ref uid = 0;
    if (!object) {
        uid = state.writer.addUID(0);
    } else if (std::optional<UID> found = state.objectIndexes.find(object.get())) {
        uid = state.writer.addUID(*found);
    } else if (std::optional<UID> written = state.wholeObjectIndex(object.get())) {
        // In a part's archiver, the object may have been written by the whole archive before the
        // parts began.
        uid = state.writer.addUID(*written);
    } else if (auto [placeholder, added] = state.conditionalUIDs.emplace(object); !added) {
        // Links to one object not yet written share one placeholder, so finishArchive sets it once
        // for them.
        uid = placeholder;
    } else {
        uid = state.writer.addUIDPlaceholder();
        // `placeholder` refers to the table's own slot, so this assignment is what later links and
        // finishArchive find.
        placeholder = uid;
    }
    state.addMember(key, uid);
}

void NQKeyedArchiver::encodeValue(const NQValue& value, std::string_view key) {
    State& state = *_state;
    if (state.accepting() && !value.isAbsent()) {
        UID index = state.valueIndex(value);
        state.addMember(key, state.writer.addUID(index));
    }
}

NQKeyedArchiver::ObjectItems NQKeyedArchiver::beginObjectItems(bool empty, bool named) {
    State& state = *_state;
    if (!state.accepting()) {
        // Neither open nor accepted, so the caller's loops are skipped and endObjectItems adds no
        // member.
        return {};
    }
    return state.openItems(empty, named);
}

void NQKeyedArchiver::addNameItem(std::string_view name) {
    _state->pushItem(_state->stringIndex(name));
}

// Marks where the names stop and the objects begin. Both lie in one run, names a, b then objects
// A, B, and pair up by position, so the caller must walk its map in the same order twice.
void NQKeyedArchiver::endNameItems(ObjectItems& items) {
    _state->endNames(items);
}

void NQKeyedArchiver::addObjectItem(const std::shared_ptr<const NQObject>& object) {
    State& state = *_state;
    state.pushItem(object ? state.objectIndex(object) : state.nullIndex());
}

bool NQKeyedArchiver::writesListsInParts() const {
    // A part's archiver answers no, so a long list inside a part is written on that part's thread.
    return !_state->whole && _state->accepting() && State::partThreads() > 1;
}

void NQKeyedArchiver::addObjectItemsInParts(std::span<const std::shared_ptr<const NQObject>> objects) {
    // Takes 16 items and then 16 more without checking the length, so the list needs at least 32;
    // addObjectItems comes here only from 256 on.
    _state->addItemsInParts(objects);
}

void NQKeyedArchiver::endObjectItems(ObjectItems& items, std::string_view key) {
    State& state = *_state;
    // Asks for `accepted`, not `open`: an empty list written before is closed to items but still
    // needs its member.
    if (items.accepted) {
        const UID index = state.closeItems(items);
        state.addMember(key, state.writer.addUID(index));
    }
}

void NQKeyedArchiver::encodeString(const std::optional<std::string>& value, std::string_view key) {
    State& state = *_state;
    if (state.accepting()) {
        state.addMember(key, state.writer.addUID(value ? state.stringIndex(*value) : 0));
    }
}

void NQKeyedArchiver::encodeBool(bool value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addBoolean(value));
    }
}

void NQKeyedArchiver::encodeInteger(int64_t value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addInteger(value));
    }
}

void NQKeyedArchiver::encodeInt32(int32_t value, std::string_view key) {
    encodeInteger(value, key);
}

void NQKeyedArchiver::encodeUnsignedInteger(uint64_t value, std::string_view key) {
    if (_state->accepting()) {
        // Kept apart from encodeInteger, where a value from 2^63 up would turn negative.
        _state->addMember(key, _state->writer.addUnsignedInteger(value));
    }
}

void NQKeyedArchiver::encodeDouble(double value, std::string_view key) {
    if (_state->accepting()) {
        _state->addMember(key, _state->writer.addReal(value));
    }
}

NQResult<std::vector<uint8_t>> NQKeyedArchiver::finishEncoding() {
    const Ref top = NQ_TRY(_state->finishArchive());
    return _state->writer.write(top);
}
