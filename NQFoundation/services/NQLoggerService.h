#pragma once

#include <string_view>

// The host's log. Types and levels are the host's to interpret; the library
// logs with type 0 and levels 1 (fatal errors) to 4 (least severe).
class NQLoggerService {
public:
    virtual ~NQLoggerService() = default;

    virtual bool isLogEnabled() const = 0;
    // The message is plain text, never a format.
    virtual void logMessage(std::string_view message, int type, int level, bool logToConsole) = 0;
};
