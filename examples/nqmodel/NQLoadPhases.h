#pragma once

#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQModelManagerExtension.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NQModelManager;

// Times the phases of the loads of one model manager, as a host sees them:
// - package: from the request to the first document read (a package's
//   download and opening, else only the start of the load);
// - reading and building: from there until the load operation ends;
// - delivery: from there until the delegates are told;
// - cache write: from there until the cache is written (the host waits for
//   it with NQModelManager::waitUntilCacheWritten).
// It is an extension of the manager (its operation runs when the load
// operation ends) and observes the documents the load reads. One load at a time.
class NQLoadPhases : public NQModelManagerExtension, public std::enable_shared_from_this<NQLoadPhases> {
public:
    using Clock = std::chrono::steady_clock;

    struct Document {
        std::string name;
        std::size_t size = 0;
    };

    // Seconds; a phase not reached is none.
    struct Times {
        std::optional<double> package;
        std::optional<double> reading;
        std::optional<double> delivery;
        std::optional<double> cacheWrite;
        std::optional<double> total; // from the request to the delivery
    };

    // Registers a new timer with the manager.
    static std::shared_ptr<NQLoadPhases> install(NQModelManager& manager);

    // The host marks its request, the moment the delegate was told and the end of the cache write.
    void requested();
    void delivered();
    void cacheWritten();

    Times times() const;
    // The documents read since the request, in order.
    std::vector<Document> documents() const;
    std::size_t bytesRead() const;
    // "package 12.3 ms, reading and building 45.6 ms, ..." for the phases reached.
    std::string summary() const;

    std::vector<std::shared_ptr<NQOperation>> extensionModelLoadOperationsForContext(
        const std::shared_ptr<NQModelLoadOperationContext>& context) override;
    NQResult<NQValue>
    onModelLoadOperationsDidFinishForContext(const std::shared_ptr<NQModelLoadOperationContext>&) override {
        return NQValue();
    }
    NQResult<NQValue>
    loadExtensionModelObjectsFromCacheForApplication(const std::shared_ptr<NQApplication>&) override;
    void clearCachedExtensionModelObjectsForApplication(const std::shared_ptr<NQApplication>&) override {}

private:
    void mark(std::optional<Clock::time_point>& moment);

    mutable std::mutex _mutex;
    std::optional<Clock::time_point> _requested;
    std::optional<Clock::time_point> _firstDocument;
    std::optional<Clock::time_point> _readingEnded;
    std::optional<Clock::time_point> _delivered;
    std::optional<Clock::time_point> _cacheWritten;
    std::vector<Document> _documents;
    NQNotificationObserverToken _observer;
};
