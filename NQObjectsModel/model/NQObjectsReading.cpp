/*
 * Reads a list of objects on several threads while the calling thread takes the results back in
 * list order. Queue operations draw places from a shared counter, read each object in its own
 * context and mark it done; the calling thread goes through the places in turn and merges each
 * context into the load's. The overload for names supplies callbacks that skip known names and
 * give each object its own id block.
 */
#include "NQObjectsModel/model/NQObjectsReading.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQObjectsModel/model/NQElementIds.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <unordered_set>

// One object of the list: the context it was read in and how the reading
// ended, published by `done`.
struct NQObjectsReading::Reading {
    // Read on the queue; else, if at all, on the load's thread when its turn comes.
    bool onQueue = false;
    std::unique_ptr<NQReadContext> context;
    std::optional<NQError> error;
    std::exception_ptr exception;
    // Stored last with release order and awaited with acquire order, so the taking thread sees the
    // other fields complete.
    std::atomic<bool> done{false};
};

NQObjectsReading::NQObjectsReading(int width) : _width(std::max(1, width)) {
    if (_width > 1) {
        _queue = std::make_unique<NQOperationQueue>();
        _queue->setName("NQObjectsReading");
        _queue->setMaxConcurrentOperationCount(_width);
    }
}

NQObjectsReading::~NQObjectsReading() = default;

namespace {

// Reads one object in a context of its own beside the load's.
void readOne(const NQReadContext& load, const NQObjectsReading::Objects& objects, std::size_t index,
             auto& reading) {
    // Whatever is thrown is kept, so that done is set in that case too; otherwise the taking
    // thread would wait forever.
    try {
        reading.context = load.readingBeside();
        reading.error = objects.read(*reading.context, index);
    } catch (...) {
        reading.exception = std::current_exception();
    }
    reading.done.store(true, std::memory_order_release);
    reading.done.notify_one();
}

// Stops the readings not started yet and waits for those running, however the taking ends.
class StopAtEnd {
public:
    StopAtEnd(std::atomic<bool>& stop, NQOperationQueue& queue) : _stop(stop), _queue(queue) {}
    StopAtEnd(const StopAtEnd&) = delete;
    StopAtEnd& operator=(const StopAtEnd&) = delete;
    ~StopAtEnd() {
        _stop = true;
        _queue.waitUntilAllOperationsAreFinished();
    }

private:
    std::atomic<bool>& _stop;
    NQOperationQueue& _queue;
};

bool isWanted(const NQObjectsReading::Objects& objects, std::size_t index) {
    return !objects.wanted || objects.wanted(index);
}

} // namespace

std::optional<NQError> NQObjectsReading::read(NQReadContext& context, const Objects& objects) {
    if (_width == 1) {
        return readOneAfterTheOther(context, objects);
    }
    // Sized once: a Reading holds an atomic and cannot be moved, so this vector must not grow.
    std::vector<Reading> readings(objects.count);
    std::vector<std::size_t> queued;
    for (std::size_t index = 0; index < objects.count; ++index) {
        if (!objects.readAhead || objects.readAhead(index)) {
            readings[index].onQueue = true;
            queued.push_back(index);
        }
    }

    // The readers start from what the load's context holds now: while they
    // run, only the load's thread touches it.
    const std::unique_ptr<NQReadContext> start = context.readingBeside();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    // Declared after the variables the queued blocks capture by reference, so it is destroyed
    // first and the blocks have ended before those variables go, also on an early return or an
    // exception.
    const StopAtEnd stopAtEnd(stop, *_queue);
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(_width), queued.size());
    for (std::size_t thread = 0; thread < threads; ++thread) {
        // The counter gives each place to one operation. With queued places 0, 2 and 5 and two
        // threads, one may read 0 and then 5 while the other reads 2. The stop flag is tested
        // before each draw, not during a reading.
        _queue->addOperationWithBlock([&] {
            for (std::size_t at = 0; !stop && (at = next.fetch_add(1)) < queued.size();) {
                readOne(*start, objects, queued[at], readings[queued[at]]);
            }
        });
    }

    for (std::size_t index = 0; index < objects.count; ++index) {
        // Asked only now, with the earlier objects taken back, so the answer can depend on them. A
        // left-out object is not waited for.
        if (!isWanted(objects, index)) {
            continue;
        }
        Reading& reading = readings[index];
        if (reading.onQueue) {
            reading.done.wait(false, std::memory_order_acquire);
        } else {
            readOne(*start, objects, index, reading);
        }
        // Tested before the context is used, which is null when readingBeside threw.
        if (reading.exception) {
            std::rethrow_exception(reading.exception);
        }
        // The context is taken back before the error is returned, so documents read by a failed
        // object are still told.
        context.takeBack(std::move(*reading.context), reading.error.has_value());
        reading.context.reset();
        if (objects.taken) {
            objects.taken(index);
        }
        NQ_TRY_VOID(std::move(reading.error));
        NQ_TRY_VOID(context.checkCancelled());
    }
    return std::nullopt;
}

std::optional<NQError> NQObjectsReading::readOneAfterTheOther(NQReadContext& context,
                                                              const Objects& objects) {
    for (std::size_t index = 0; index < objects.count; ++index) {
        if (!isWanted(objects, index)) {
            continue;
        }
        std::optional<NQError> error = objects.read(context, index);
        if (objects.taken) {
            objects.taken(index);
        }
        NQ_TRY_VOID(std::move(error));
        NQ_TRY_VOID(context.checkCancelled());
    }
    return std::nullopt;
}

std::optional<NQError> NQObjectsReading::read(NQReadContext& context,
                                              const NQMetadataReaders::ObjectKind& kind,
                                              const std::vector<std::string>& names) {
    // The first object of each name the tables lack is read ahead; a
    // repeated name is read when its turn comes if its first object was left out.
    std::vector<std::string> lowercaseNames;
    // The set below holds views into these strings. Without the reserve, a growing vector would
    // move them and leave views of short names dangling.
    lowercaseNames.reserve(names.size());
    std::vector<bool> ahead(names.size());
    std::unordered_set<std::string_view> seen;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& lowercaseName = lowercaseNames.emplace_back(NQString::lowercase(names[index]));
        // With Orders, Items and ORDERS, and items already in the tables, only the first is read
        // ahead: Items is found, and the second insert of orders fails.
        ahead[index] = !context.tables().objectForName(kind.tableIdentifier, lowercaseName) &&
                       seen.insert(lowercaseName).second;
    }
    // Every name gets a block, even one left out, so ids depend on the place and not on thread
    // timing: place 3 starts at firstId + 3 * blockSize.
    const uint64_t firstId = NQElementIds::reserveBlocks(names.size());
    return read(context,
                {.count = names.size(),
                 .readAhead = [&](std::size_t index) { return ahead[index]; },
                 .wanted =
                     [&](std::size_t index) {
                         return !context.tables().objectForName(kind.tableIdentifier, lowercaseNames[index]);
                     },
                 .read =
                     [&](NQReadContext& beside, std::size_t index) {
                         const NQElementIds::BlockScope ids(firstId + index * NQElementIds::blockSize);
                         return NQMetadataReaders::readObjectDocument(beside, kind, names[index]);
                     }});
}
