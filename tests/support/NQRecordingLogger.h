#pragma once

#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/services/NQLoggerService.h"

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

    static std::shared_ptr<NQRecordingLogger> install() {
        auto logger = std::make_shared<NQRecordingLogger>();
        NQFoundationServices::setLoggerService(logger);
        return logger;
    }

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

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};
