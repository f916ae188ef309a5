#pragma once

#include "NQFoundation/services/NQLoggerService.h"
#include "support/NQScopedPlatformState.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Keeps every line logged while it is the foundation's logger service.
class NQRecordingLogger : public NQLoggerService {
public:
    struct Line {
        std::string message;
        int type;
        int level;
    };

    bool isLogEnabled() const override { return true; }
    void logMessage(std::string_view message, int type, int level, bool) override {
        std::scoped_lock lock(_mutex);
        _lines.push_back({std::string(message), type, level});
    }
    std::vector<Line> lines() const {
        std::scoped_lock lock(_mutex);
        return _lines;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> messages;
        for (const Line& line : lines()) {
            messages.push_back(line.message);
        }
        return messages;
    }
    bool contains(std::string_view message) const {
        for (const Line& line : lines()) {
            if (line.message == message) {
                return true;
            }
        }
        return false;
    }
    // Every line as "message [type/level]", one a line.
    std::string allText() const {
        std::string text;
        for (const Line& line : lines()) {
            text +=
                line.message + " [" + std::to_string(line.type) + "/" + std::to_string(line.level) + "]\n";
        }
        return text;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

// A recording logger that is the logger service for one scope; the service
// before comes back at its end.
class NQScopedRecordingLogger {
public:
    NQRecordingLogger* operator->() const { return _logger.get(); }
    const std::shared_ptr<NQRecordingLogger>& logger() const { return _logger; }

private:
    std::shared_ptr<NQRecordingLogger> _logger = std::make_shared<NQRecordingLogger>();
    NQScopedLoggerService _installed{_logger};
};
