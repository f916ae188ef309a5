/*
 * Installs a logger service for its own lifetime and collects each message as one line of text.
 * Writing and reading take the same mutex, so logging from other threads can go on while a test
 * looks at the lines.
 */
#pragma once

#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/services/NQLoggerService.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nqtest {

// A logger service that keeps every line, installed for one test.
class ScopedRecordingLogger {
public:
    ScopedRecordingLogger() : _logger(std::make_shared<Logger>()) { NQFoundationServices::setLoggerService(_logger); }
    // Hands over null, not the service that was installed before.
    ~ScopedRecordingLogger() { NQFoundationServices::setLoggerService(nullptr); }
    // A copy's destructor would uninstall the logger while the first object still counts on it.
    ScopedRecordingLogger(const ScopedRecordingLogger&) = delete;
    ScopedRecordingLogger& operator=(const ScopedRecordingLogger&) = delete;

    // "message [type/level]".
    std::vector<std::string> lines() const {
        // Returns a copy made under the lock, so callers can walk through it freely.
        std::scoped_lock lock(_logger->mutex);
        return _logger->lines;
    }
    std::string allText() const {
        std::string text;
        for (const std::string& line : lines()) {
            text += line + "\n";
        }
        return text;
    }

private:
    struct Logger : NQLoggerService {
        bool isLogEnabled() const override { return true; }
        void logMessage(std::string_view message, int type, int level, bool) override {
            std::scoped_lock lock(mutex);
            // Message "m" of type 0 and level 3 becomes "m [0/3]".
            lines.push_back(std::string(message) + " [" + std::to_string(type) + "/" + std::to_string(level) + "]");
        }
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Logger> _logger;
};

} // namespace nqtest
