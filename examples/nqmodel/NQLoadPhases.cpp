/*
 * Times a load from moments that come from three sides: a notification for each document read, an
 * operation handed to the model manager, and the host's own calls. One mutex guards the moments
 * and the document list, since the load's threads and the host both reach them. Durations are
 * worked out only when asked for, from pairs of moments. The host calls requested() before each
 * load, because that clears what the previous one left.
 */
#include "NQLoadPhases.h"

#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQModelManager.h"

#include <cstdio>

namespace {

// None when either moment is missing, so a phase that was not reached is told apart from one that
// took no time.
std::optional<double> secondsBetween(const std::optional<NQLoadPhases::Clock::time_point>& start,
                                     const std::optional<NQLoadPhases::Clock::time_point>& end) {
    if (!start || !end) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(*end - *start).count();
}

} // namespace

std::shared_ptr<NQLoadPhases> NQLoadPhases::install(NQModelManager& manager) {
    auto phases = std::make_shared<NQLoadPhases>();
    // The timer holds the observer's token, so a strong pointer in the handler could keep the
    // timer alive through its own subscription.
    std::weak_ptr<NQLoadPhases> weakPhases = phases;
    phases->_observer = NQNotificationCenter::defaultCenter()->addObserver(
        NQApplicationModelLoadOperationDidReadDocumentNotification, nullptr,
        [weakPhases](const NQNotification& notification) {
            auto self = weakPhases.lock();
            if (!self) {
                return;
            }
            const NQValue& info = notification.userInfo();
            std::scoped_lock lock(self->_mutex);
            // Only the first document sets this moment; it ends the package phase and starts the
            // reading phase.
            if (!self->_firstDocument) {
                self->_firstDocument = Clock::now();
            }
            self->_documents.push_back(
                {std::string(info[NQApplicationModelLoadOperationDocumentNameKey].stringView()),
                 static_cast<std::size_t>(
                     info[NQApplicationModelLoadOperationDocumentSizeKey].asUInt64().value_or(0))});
        });
    manager.registerModelManagerExtension(phases);
    return phases;
}

// Callers pass a member without reading it, and the write happens under the lock. They must not
// hold the mutex already, as it is not recursive.
void NQLoadPhases::mark(std::optional<Clock::time_point>& moment) {
    std::scoped_lock lock(_mutex);
    moment = Clock::now();
}

// Sets and clears everything under one lock, so no reader sees the new request beside moments of
// the previous load.
void NQLoadPhases::requested() {
    std::scoped_lock lock(_mutex);
    _requested = Clock::now();
    _firstDocument.reset();
    _readingEnded.reset();
    _cacheWritten.reset();
    _delivered.reset();
    _documents.clear();
}

void NQLoadPhases::delivered() {
    mark(_delivered);
}

void NQLoadPhases::cacheWritten() {
    mark(_cacheWritten);
}

std::vector<std::shared_ptr<NQOperation>>
NQLoadPhases::extensionModelLoadOperationsForContext(const std::shared_ptr<NQModelLoadOperationContext>&) {
    // The weak pointer keeps a waiting operation from prolonging the timer's life. It needs a
    // timer owned by a shared_ptr, which install() provides.
    std::weak_ptr<NQLoadPhases> weakSelf = weak_from_this();
    return {std::make_shared<NQBlockOperation>([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->mark(self->_readingEnded);
        }
    })};
}

// The timer stores nothing with the cached model, so it answers with an empty value rather than an
// error.
NQResult<NQValue>
NQLoadPhases::loadExtensionModelObjectsFromCacheForApplication(const std::shared_ptr<NQApplication>&) {
    return NQValue();
}

// Request at 0 ms, first document at 12, reading ended at 50, delivery at 55 and cache written at
// 80 give package 12, reading 38, delivery 5, cache write 25 and total 55. The total leaves out
// the cache write, which follows the delivery.
NQLoadPhases::Times NQLoadPhases::times() const {
    std::scoped_lock lock(_mutex);
    Times times;
    times.package = secondsBetween(_requested, _firstDocument);
    times.reading = secondsBetween(_firstDocument, _readingEnded);
    times.delivery = secondsBetween(_readingEnded, _delivered);
    times.cacheWrite = secondsBetween(_delivered, _cacheWritten);
    times.total = secondsBetween(_requested, _delivered);
    return times;
}

std::vector<NQLoadPhases::Document> NQLoadPhases::documents() const {
    std::scoped_lock lock(_mutex);
    return _documents;
}

std::size_t NQLoadPhases::bytesRead() const {
    std::scoped_lock lock(_mutex);
    std::size_t bytes = 0;
    for (const Document& document : _documents) {
        bytes += document.size;
    }
    return bytes;
}

// Takes no lock itself, because times(), documents() and bytesRead() each take it in turn. The
// figures belong together once the load has ended.
std::string NQLoadPhases::summary() const {
    const Times phases = times();
    const std::pair<const char*, std::optional<double>> parts[] = {
        {"package", phases.package},  {"reading and building", phases.reading}, {"delivery", phases.delivery},
        {"whole load", phases.total}, {"then cache write", phases.cacheWrite},
    };
    std::string text;
    for (const auto& [name, seconds] : parts) {
        if (!seconds) {
            continue;
        }
        char figure[32];
        // The figure brings its own leading space: 0.0123 seconds become " 12.3 ms".
        std::snprintf(figure, sizeof figure, " %.1f ms", *seconds * 1e3);
        text += (text.empty() ? "" : ", ") + std::string(name) + figure;
    }
    const std::vector<Document> read = documents();
    return text + " (" + std::to_string(read.size()) + " documents, " + std::to_string(bytesRead()) +
           " bytes)";
}
