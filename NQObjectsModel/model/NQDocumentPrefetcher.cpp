#include "NQObjectsModel/model/NQDocumentPrefetcher.h"

#include "NQFoundation/threading/NQOperationQueue.h"

#include <algorithm>
#include <exception>
#include <iterator>

// One document started: its request, and, once a worker is done with it
// (under the prefetcher's lock), what the fetch answered or threw.
struct NQDocumentPrefetcher::Slot {
    NQDocumentRequest request;
    bool done = false;
    std::optional<NQFetchedDocument> document;
    std::exception_ptr exception;
};

NQDocumentPrefetcher::NQDocumentPrefetcher(std::vector<NQDocumentRequest> plan, Fetch fetch, Limits limits)
    : _plan(std::move(plan)), _fetch(std::move(fetch)), _limits(limits),
      _queue(std::make_unique<NQOperationQueue>()) {
    _queue->setName("NQDocumentPrefetcher");
    _queue->setMaxConcurrentOperationCount(std::max(1, limits.workers));
    std::scoped_lock lock(_mutex);
    fetchAhead();
}

NQDocumentPrefetcher::~NQDocumentPrefetcher() {
    {
        std::scoped_lock lock(_mutex);
        _going = true;
    }
    _queue.reset();
}

NQDocumentPrefetcher::Statistics NQDocumentPrefetcher::statistics() const {
    std::scoped_lock lock(_mutex);
    return _statistics;
}

std::optional<NQFetchedDocument> NQDocumentPrefetcher::take(const NQDocumentRequest& request) {
    std::unique_lock lock(_mutex);
    auto found = std::ranges::find_if(_window, [&](const auto& slot) { return slot->request == request; });
    if (found == _window.end()) {
        // Readers that passed over the whole window: the fetch ahead goes on after this one.
        auto planned = std::find(_plan.begin() + static_cast<std::ptrdiff_t>(_next), _plan.end(), request);
        if (planned != _plan.end()) {
            _window.clear();
            _next = static_cast<std::size_t>(std::distance(_plan.begin(), planned)) + 1;
            fetchAhead();
        }
        return std::nullopt;
    }
    const std::shared_ptr<Slot> slot = *found;
    _window.erase(_window.begin(), std::next(found));
    // A full window is topped up once half of it is taken: each start wakes
    // a worker, which one start per document taken would do every time.
    if (_window.size() <= _limits.documents / 2) {
        fetchAhead();
    }

    ++_statistics.asked;
    if (slot->done) {
        ++_statistics.ready;
    }
    _fetched.wait(lock, [&] { return slot->done; });
    lock.unlock();
    if (slot->exception) {
        std::rethrow_exception(slot->exception);
    }
    return std::move(slot->document);
}

void NQDocumentPrefetcher::fetchAhead() {
    std::size_t fetching = 0;
    std::size_t bytesAhead = 0;
    for (const std::shared_ptr<Slot>& slot : _window) {
        fetching += slot->done ? 0 : 1;
        bytesAhead += slot->document ? slot->document->size : 0;
    }
    const auto workers = static_cast<std::size_t>(std::max(1, _limits.workers));
    while (!_going && _next < _plan.size() && _window.size() < _limits.documents &&
           bytesAhead < _limits.bytes && fetching < workers) {
        auto slot = std::make_shared<Slot>();
        slot->request = _plan[_next++];
        _window.push_back(slot);
        ++fetching;
        // The queue's destruction waits for the blocks running, so `this` outlives them.
        _queue->addOperationWithBlock([this, slot] { fetch(slot); });
    }
}

void NQDocumentPrefetcher::fetch(const std::shared_ptr<Slot>& slot) {
    std::optional<NQFetchedDocument> document;
    std::exception_ptr exception;
    try {
        document = _fetch(slot->request);
    } catch (...) {
        exception = std::current_exception();
    }
    {
        std::scoped_lock lock(_mutex);
        slot->document = std::move(document);
        slot->exception = exception;
        slot->done = true;
        fetchAhead();
    }
    _fetched.notify_all();
}
