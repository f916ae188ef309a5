#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQValue.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NQOperationQueue;

// One document a reader asks for: the name, the suffix, and whether the
// document is read without the suffix when there is none with it.
struct NQDocumentRequest {
    std::string name;
    std::optional<std::string> suffix;
    bool suffixIsOptional = false;

    bool operator==(const NQDocumentRequest&) const = default;
};

// What reading and parsing one document gave: its root, or the error of the
// read or of the parse; nothing when the load was cancelled first.
struct NQFetchedDocument {
    NQValue root;
    std::optional<NQError> error;
    // The name the document is known by: name + suffix + ".json".
    std::string fileName;
    // The bytes read.
    std::size_t size = 0;
    bool cancelled = false;
};

// Reads and parses, on worker threads of its own, the documents a load is
// about to ask for, so that the load thread finds them parsed when a reader
// asks. The plan is the documents in the order the readers will ask for them;
// a bounded window of them (so many documents, so many bytes) is fetched
// ahead of the one asked for last, a few documents at a time: each one
// fetched starts the next while the window has room; once the window is full,
// it is topped up when half of it is taken.
//
// take() hands over what the fetch of a planned document answered (or throws
// what it threw), waiting for it when it is not done yet; readers on several
// threads may take at once. A document asked for that is not in the window
// is left to the caller; one the readers pass over is dropped.
// Destroying the prefetcher stops it: what has not started never runs, and
// the fetches running are waited for, so none outlives it.
class NQDocumentPrefetcher {
public:
    // Runs on a worker thread, several at once; it must not touch the load's state but to read it.
    using Fetch = std::function<NQFetchedDocument(const NQDocumentRequest&)>;

    struct Limits {
        // Documents fetched ahead and not taken yet, at most.
        std::size_t documents = 64;
        // Once the documents fetched and not taken yet hold this many bytes,
        // no more start. A document's size is known once it is fetched, so
        // only as many documents as there are workers are fetched at once:
        // the bound holds from the first document, but for those.
        std::size_t bytes = 8 << 20;
        // Worker threads, and documents fetched at once.
        int workers = 2;
    };

    // How the documents asked for were found: `asked` were in the window,
    // `ready` of them already fetched when asked for.
    struct Statistics {
        std::size_t asked = 0;
        std::size_t ready = 0;
    };

    NQDocumentPrefetcher(std::vector<NQDocumentRequest> plan, Fetch fetch, Limits limits);
    NQDocumentPrefetcher(const NQDocumentPrefetcher&) = delete;
    NQDocumentPrefetcher& operator=(const NQDocumentPrefetcher&) = delete;
    ~NQDocumentPrefetcher();

    // What the fetch of the document answered, when it is in the window;
    // none otherwise. The documents of the window planned before it are
    // dropped, and more of the plan is fetched.
    std::optional<NQFetchedDocument> take(const NQDocumentRequest& request);

    Statistics statistics() const;

private:
    struct Slot;

    // Starts the planned documents that fit in the window, as many at once
    // as there are workers; the lock held.
    void fetchAhead();
    // Fetches the document of the slot, then starts more; on a worker thread.
    void fetch(const std::shared_ptr<Slot>& slot);

    std::vector<NQDocumentRequest> _plan;
    // The next planned document not started yet.
    std::size_t _next = 0;
    Fetch _fetch;
    Limits _limits;
    Statistics _statistics;
    // Set once the prefetcher is going: no more documents start.
    bool _going = false;
    // Guards the window, the plan's progress, the statistics and what the workers fill in the slots.
    mutable std::mutex _mutex;
    std::condition_variable _fetched;
    // The documents started and not taken, in plan order.
    std::deque<std::shared_ptr<Slot>> _window;
    // Declared last, destroyed first: its workers are gone before what they fill.
    std::unique_ptr<NQOperationQueue> _queue;
};
