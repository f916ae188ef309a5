#include "NQFoundation/archiving/NQKeyedArchiverState.h"

#include "NQFoundation/core/NQFreeMemory.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// A long list is cut into about this many parts, each of at least the
// smallest: enough for the threads to share the work evenly, few enough that
// what parts write again (the shared objects and strings each meets first)
// stays small, and that a list of small items is not all hand-offs between
// threads. Each part's block keeps the pages the part was written in, also
// while it waits to be reused: small parts, several per thread ahead, keep
// the helpers as busy as large ones one ahead, with less held at once.
constexpr std::size_t partsPerList = 128;
constexpr std::size_t smallestPart = 32;
// The items the archive's own thread writes before the parts, then the
// items that tell whether the rest is worth writing in parts: when it would
// write this many objects or more.
constexpr std::size_t itemsBeforeParts = 16;
constexpr std::size_t itemsSampled = 16;
constexpr std::size_t fewestObjectsInParts = 4096;
// A part writes about this many objects or more, as the sampled items tell:
// a list of small items goes in fewer, larger parts, since the archive's
// thread numbers and appends each part, which for small parts costs more
// than they save.
constexpr std::size_t fewestObjectsPerPart = 2048;
// The parts of a list that wrote fewer objects leave too little in the
// helpers' heaps to be worth giving back: that locks every heap in turn and
// unmaps its free pages while the next list's parts are written, which
// holds them back (each unmapping stops every processor that runs one of
// the process's threads), and those parts take the pages again at once.
constexpr std::size_t fewestObjectsGivenBack = 256 * 1024;
} // namespace

// Each thread holds a few parts at a time: more threads write faster, and
// hold more beside the model while they do. Ten write a large model's long
// lists in about a tenth less time than eight, holding a little more at the
// load's peak; twelve gain less than they hold.
std::size_t NQKeyedArchiver::State::partThreads() {
    return std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 10);
}

struct NQKeyedArchiver::State::Part {
    std::span<const std::shared_ptr<const NQObject>> objects;
    // Where the part's items go in the list.
    std::span<UID> items;
    // What the part's archiver wrote, once it is gone: the part's list, the
    // entry of each of its UIDs, the objects it wrote (until they join the
    // list's) and its conditional references (until it is numbered).
    std::optional<NQBinaryPlistWriter> writer;
    std::deque<Ref> entries;
    NQObjectNumbers<UID> objectIndexes;
    NQObjectNumbers<Ref> conditionalUIDs;
    std::optional<NQError> error;
    // An object this part wrote that another part wrote too: its UID here,
    // and its entry in the list's table, which names the earliest part that
    // wrote it once every part up to this one has joined its objects. The
    // part's own thread notes those it meets (`shared`), with the later
    // part whose copy it displaced, if any; numbering this part hands each
    // such part its lost copy (`lost`), so that each is changed by one thread.
    struct Shared {
        UID uid;
        const uint64_t* joined;
        uint32_t displaced = noPart;
        UID displacedUID = 0;
    };
    static constexpr uint32_t noPart = UINT32_MAX;
    std::vector<Shared> shared;
    std::vector<Shared> lost;
    // The keys the part wrote, by their texts, until it is numbered; then
    // those an earlier part of the list wrote too, with the earlier one's
    // entry, which the part's references to its own take instead.
    std::vector<std::pair<std::string, Ref>> ownKeys;
    std::vector<std::pair<Ref, Ref>> earlierKeys;
    // The part's UID n is the archive's firstUID + n, unless an earlier part wrote the object.
    std::size_t uidCount = 0;
    UID firstUID = 0;
    Ref base = 0;
    enum class Step : uint8_t { Waiting, Written, Numbered, Ready, Appended } step = Step::Waiting;
};

// The parts of a long list, taken by several threads at once. A helper
// writes a part and joins the objects it wrote to the list's table, where
// the earliest part that wrote an object keeps it. The archive's own thread
// numbers the parts in the list's order (a part's UIDs and references
// follow the part before it), makes each ready (its bytes changed to those
// numbers; helpers make ready those it has no time for) and appends it.
// Parts are written at most a few per thread ahead of the last appended, so
// that those waiting take little memory. Once every part is ready, the
// list's table joins the archive's, a shard at a time on every thread.
class NQKeyedArchiver::State::Parts {
public:
    // A part takes at least `fewestItems`, the items that write about the fewest objects a part should.
    Parts(State& whole, std::span<const std::shared_ptr<const NQObject>> list, std::span<UID> items,
          std::size_t fewestItems)
        : _whole(whole), _nextRef(static_cast<Ref>(whole.writer.count())),
          _joined(NQObjectShards<uint64_t>::threadedShardBits), _shardLocks(_joined.shardCount()) {
        const std::size_t perPart =
            std::max({smallestPart, (list.size() + partsPerList - 1) / partsPerList, fewestItems});
        _parts.resize((list.size() + perPart - 1) / perPart);
        for (std::size_t index = 0; index < _parts.size(); ++index) {
            const std::size_t start = index * perPart;
            const std::size_t size = std::min(perPart, list.size() - start);
            _parts[index].objects = list.subspan(start, size);
            _parts[index].items = items.subspan(start, size);
        }
        _threads = std::min(partThreads(), _parts.size());
    }

    // Whether the parts were written, by the archive's helpers: not when no
    // helper could start, and then nothing was. An exception in any thread
    // ends every thread's work and is thrown again here, as it would be when
    // writing on one thread.
    bool write(NQHelperThreads& helpers) {
        if (!helpers.run(
                _threads, [this] { untilStopped([this] { help(); }); },
                [this] { untilStopped([this] { numberAndAppend(); }); })) {
            return false;
        }
        if (_failure) {
            std::rethrow_exception(_failure);
        }
        // The list's keys are the archive's from now on, for the next lists and their parts.
        if (!_whole.error) {
            for (auto& [name, ref] : _keys) {
                _whole.keyRefs.try_emplace(name, ref);
            }
        }
        return true;
    }

private:
    using Step = Part::Step;
    using Shared = Part::Shared;

    // A thread's share of the work: the first exception any thread meets
    // stops them all, and is kept for the archive's thread to throw.
    template <typename Work> void untilStopped(Work work) {
        try {
            work();
        } catch (...) {
            std::scoped_lock lock(_mutex);
            if (!_failure) {
                _failure = std::current_exception();
            }
            _stopped = true;
            _joinable.notify_all();
            _workable.notify_all();
        }
    }

    // The archive's own thread numbers the parts and appends them, in order:
    // what the archive keeps of them is made on one thread, not spread among
    // the helpers' heaps between the parts they free. It makes ready the
    // part to be appended next when no helper took it, which saves a
    // hand-off. It then joins shards of the list's table, as the helpers do, until all are.
    void numberAndAppend() {
        std::unique_lock lock(_mutex);
        while (!_stopped && _appended < _parts.size()) {
            if (Part& part = _parts[_appended]; part.step == Step::Ready) {
                lock.unlock();
                if (part.writer) {
                    _whole.writer.appendPart(std::move(*part.writer));
                    part.writer.reset();
                }
                lock.lock();
                part.step = Step::Appended;
                ++_appended;
                _workable.notify_one();
            } else if (_numbered < _parts.size() && _parts[_numbered].step == Step::Written) {
                Part& written = _parts[_numbered];
                lock.unlock();
                number(written);
                lock.lock();
                written.step = Step::Numbered;
                ++_numbered;
                _workable.notify_one();
            } else if (_readied < _numbered && _readied == _appended) {
                Part& part = _parts[_readied++];
                lock.unlock();
                ready(part);
                lock.lock();
                part.step = Step::Ready;
                if (++_readyParts == _parts.size()) {
                    _workable.notify_all();
                }
            } else {
                _joinable.wait(lock);
            }
        }
        while (!_stopped && _nextShard < _joined.shardCount()) {
            joinShard(lock);
        }
        _joinable.wait(lock, [this] { return _stopped || _shardsJoined == _joined.shardCount(); });
    }

    // A helper makes ready the numbered parts the archive's thread has not
    // taken, first, and writes the next ones; once all are ready, it joins
    // shards of the list's table to the archive's.
    void help() {
        std::unique_lock lock(_mutex);
        while (!_stopped) {
            if (_readied < _numbered) {
                Part& part = _parts[_readied++];
                lock.unlock();
                ready(part);
                lock.lock();
                part.step = Step::Ready;
                _joinable.notify_one();
                if (++_readyParts == _parts.size()) {
                    _workable.notify_all();
                }
            } else if (_next < _parts.size() && _next < _appended + partsAhead * _threads) {
                const std::size_t index = _next++;
                lock.unlock();
                writePart(index);
                lock.lock();
                _parts[index].step = Step::Written;
                _joinable.notify_one();
            } else if (_readyParts == _parts.size() && _nextShard < _joined.shardCount()) {
                joinShard(lock);
            } else if (_readied == _parts.size() && _nextShard == _joined.shardCount()) {
                return;
            } else {
                _workable.wait(lock);
            }
        }
    }

    void writePart(std::size_t index) {
        Part& part = _parts[index];
        NQKeyedArchiver archiver(_whole);
        State& state = *archiver._state;
        for (std::size_t item = 0; item < part.objects.size(); ++item) {
            const std::shared_ptr<const NQObject>& object = part.objects[item];
            part.items[item] = object ? state.objectIndex(object) : state.nullIndex();
        }
        state.writer.endPart();
        part.writer = std::move(state.writer);
        part.entries = std::move(state.objects);
        part.objectIndexes = std::move(state.objectIndexes.shard(0));
        part.conditionalUIDs = std::move(state.conditionalUIDs);
        part.error = std::move(state.error);
        for (const auto& [name, ref] : state.keyRefs) {
            if ((ref & NQBinaryPlistWriter::outsideBit) == 0) {
                part.ownKeys.emplace_back(name, ref);
            }
        }
        joinObjects(index);
    }

    // An entry of the list's table: the part that wrote the object and its UID there.
    static uint64_t joinedNumber(std::size_t part, UID uid) { return (uint64_t(part) << 32) | uid; }
    // The object's UID in the archive, once the part the entry names is numbered.
    UID archiveUID(uint64_t joined) const {
        return _parts[static_cast<std::size_t>(joined >> 32)].firstUID + static_cast<UID>(joined);
    }

    // The objects the part wrote join the list's table, by shard, each
    // locked once. An object another part joined too is noted as shared, and
    // the table keeps the earliest part's copy.
    void joinObjects(std::size_t index) {
        Part& part = _parts[index];
        auto own = [](UID uid) { return (uid & NQBinaryPlistWriter::outsideBit) == 0; };
        std::vector<std::size_t> starts(_joined.shardCount() + 1);
        part.objectIndexes.forEach([&](const std::shared_ptr<const NQObject>& object, UID uid) {
            if (own(uid)) {
                ++starts[_joined.shardOf(object.get()) + 1];
            }
        });
        for (std::size_t shard = 1; shard < starts.size(); ++shard) {
            starts[shard] += starts[shard - 1];
        }
        std::vector<std::pair<std::shared_ptr<const NQObject>, UID>> byShard(starts.back());
        std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
        part.objectIndexes.drain([&](std::shared_ptr<const NQObject>&& object, UID uid) {
            if (own(uid)) {
                const std::size_t shard = _joined.shardOf(object.get());
                byShard[next[shard]++] = {std::move(object), uid};
            }
        });
        for (std::size_t shard = 0; shard < _joined.shardCount(); ++shard) {
            if (starts[shard] == starts[shard + 1]) {
                continue;
            }
            std::scoped_lock lock(_shardLocks[shard]);
            NQObjectNumbers<uint64_t>& joined = _joined.shard(shard);
            for (std::size_t at = starts[shard]; at < starts[shard + 1]; ++at) {
                auto& [object, uid] = byShard[at];
                auto [number, added] = joined.emplace(std::move(object));
                if (added) {
                    number = joinedNumber(index, uid);
                    continue;
                }
                Shared& shared = part.shared.emplace_back(uid, &number);
                if (const auto other = static_cast<uint32_t>(number >> 32); index < other) {
                    shared.displaced = other;
                    shared.displacedUID = static_cast<UID>(number);
                    number = joinedNumber(index, uid);
                }
            }
        }
    }

    // Gives the part's objects their UIDs and references in the archive. An
    // object an earlier part wrote too is the earlier one's, so that each
    // object decodes once; the later copy is referred to by nothing.
    void number(Part& part) {
        State& whole = _whole;
        if (part.error && !whole.error) {
            whole.error = part.error;
        }
        if (_nextRef + part.writer->count() >= NQBinaryPlistWriter::outsideBit ||
            whole.objects.size() + part.entries.size() >= NQBinaryPlistWriter::outsideBit) {
            whole.fail("The object graph has more objects than an archive can hold.");
        }
        if (whole.error) {
            part.writer.reset();
            part.conditionalUIDs.clear();
            return;
        }
        // The part's UID n (from 1) follows the archive's, as do its objects.
        part.base = _nextRef;
        _nextRef += static_cast<Ref>(part.writer->count());
        // Each key text is the entry of the first part that wrote it, so
        // that every dictionary's keys of one text are one entry.
        for (auto& [name, ref] : part.ownKeys) {
            auto [known, added] = _keys.try_emplace(std::move(name), part.base + ref);
            if (!added) {
                part.earlierKeys.emplace_back(ref, known->second);
            }
        }
        part.ownKeys = {};
        part.firstUID = static_cast<UID>(whole.objects.size() - 1);
        for (const Shared& shared : part.shared) {
            if (shared.displaced != Part::noPart) {
                _parts[shared.displaced].lost.push_back({shared.displacedUID, shared.joined});
            }
        }
        // A part writes thousands of objects: their entries are copied by
        // walking both tables, not looked up one index at a time.
        const std::size_t start = whole.objects.size();
        whole.objects.resize(start + part.entries.size() - 1);
        std::transform(std::next(part.entries.begin()), part.entries.end(), whole.objects.begin() + start,
                       [base = part.base](Ref entry) { return base + entry; });
        part.uidCount = part.entries.size();
        part.entries = {};
        part.conditionalUIDs.drain([&](std::shared_ptr<const NQObject>&& object, Ref placeholder) {
            whole.partConditionalUIDs.emplace_back(std::move(object), part.base + placeholder);
        });
    }

    // Makes a numbered part ready to be appended: its UIDs and its items
    // become the archive's, and its bytes are changed to them. An object an
    // earlier part wrote too is the earlier one's, so that each object
    // decodes once; the later copy is referred to by nothing.
    void ready(Part& part) {
        if (!part.writer) {
            return;
        }
        std::vector<UID> uids(part.uidCount);
        for (std::size_t uid = 1; uid < uids.size(); ++uid) {
            uids[uid] = part.firstUID + static_cast<UID>(uid);
        }
        // Every part up to this one joined its objects: each shared object's
        // entry names the earliest part that wrote it, which is numbered.
        auto earliest = [&](const Shared& shared) { uids[shared.uid] = archiveUID(*shared.joined); };
        for (const Shared& shared : part.shared) {
            if (shared.displaced == Part::noPart) {
                earliest(shared);
            }
        }
        for (const Shared& lost : part.lost) {
            earliest(lost);
        }
        part.shared = {};
        part.lost = {};
        for (UID& item : part.items) {
            item = (item & NQBinaryPlistWriter::outsideBit) != 0 ? item & ~NQBinaryPlistWriter::outsideBit
                                                                 : uids[item];
        }
        part.writer->readyPart(part.base, uids, part.earlierKeys);
        part.earlierKeys = {};
    }

    // Joins the next shard of the list's objects, with their UIDs, to the
    // archive's: each shard of the one table goes into the same shard of the
    // other. A failed archive keeps none of them.
    void joinShard(std::unique_lock<std::mutex>& lock) {
        const std::size_t shard = _nextShard++;
        const bool failed = _whole.error.has_value();
        lock.unlock();
        if (failed) {
            _joined.shard(shard).clear();
        } else {
            _whole.objectIndexes.shard(shard).join(NQObjectNumbers<UID>::renumbered(
                std::move(_joined.shard(shard)), [this](uint64_t joined) { return archiveUID(joined); }));
        }
        lock.lock();
        if (++_shardsJoined == _joined.shardCount()) {
            _joinable.notify_one();
        }
    }

    State& _whole;
    std::vector<Part> _parts;
    Ref _nextRef;
    // The keys the list's parts wrote, by their texts: the entry of the first part of each.
    TextIndex _keys;
    // The objects parts wrote, by the part and its UID of each, until the
    // archive's table takes them; a shard is changed by one thread at a time.
    NQObjectShards<uint64_t> _joined;
    std::vector<std::mutex> _shardLocks;
    std::size_t _threads = 1;
    // How many parts per thread may be written ahead of the last appended.
    static constexpr std::size_t partsAhead = 3;
    std::mutex _mutex;
    // What the archive's thread waits for (a part written or made ready, the
    // shards joined), and what helpers wait for (a part numbered or appended).
    std::condition_variable _joinable;
    std::condition_variable _workable;
    // The parts taken to write, numbered, taken to make ready, made ready
    // and appended; the shards taken to join and joined. The shards are
    // joined once every part is ready, since making a part ready reads the list's objects.
    std::size_t _next = 0;
    std::size_t _numbered = 0;
    std::size_t _readied = 0;
    std::size_t _readyParts = 0;
    std::size_t _appended = 0;
    std::size_t _nextShard = 0;
    std::size_t _shardsJoined = 0;
    // The first exception a thread met, which stops them all.
    std::exception_ptr _failure;
    bool _stopped = false;
};

void NQKeyedArchiver::State::addItemsInParts(std::span<const std::shared_ptr<const NQObject>> list) {
    auto writeHere = [this](std::span<const std::shared_ptr<const NQObject>> objects) {
        for (const std::shared_ptr<const NQObject>& object : objects) {
            pushItem(object ? objectIndex(object) : nullIndex());
        }
    };
    // The first items are written here: the keys, classes and strings that
    // most items share are then written once, and the parts refer to them.
    writeHere(list.first(itemsBeforeParts));
    // The next ones tell how many objects the rest would write: a list whose
    // items write few (most referring to objects written before) is written
    // here faster than it is handed out in parts and joined. Counted in
    // objects, not in time, so that the archive is the same each time.
    const std::size_t sampleStart = objects.size();
    writeHere(list.subspan(itemsBeforeParts, itemsSampled));
    const std::span<const std::shared_ptr<const NQObject>> rest =
        list.subspan(itemsBeforeParts + itemsSampled);
    const std::size_t sampledObjects = objects.size() - sampleStart;
    if (sampledObjects * rest.size() < fewestObjectsInParts * itemsSampled) {
        writeHere(rest);
        return;
    }
    std::vector<UID> items(rest.size());
    if (!helpers) {
        helpers = std::make_unique<NQHelperThreads>();
    }
    const std::size_t objectsBefore = objects.size();
    // The sample wrote objects, or the rest would not be written in parts.
    if (!Parts(*this, rest, items, fewestObjectsPerPart * itemsSampled / sampledObjects).write(*helpers)) {
        writeHere(rest);
        return;
    }
    for (const UID item : items) {
        pushItem(item);
    }
    // The helpers' heaps hold what their parts freed, which only the next
    // list's helpers would reuse: given back meanwhile, on another thread,
    // it stays out of what the archive holds beside the model.
    if (objects.size() - objectsBefore < fewestObjectsGivenBack) {
        return;
    }
    try {
        givingBack = std::jthread([] { NQReleaseFreeMemory(); });
    } catch (const std::system_error&) {
        // Without a thread to do it, the heaps keep that memory.
    }
}
