#pragma once

#include "NQFoundation/services/NQLoggerService.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

// A log format: only a string literal of the program can become one (the
// constructor runs at compile time), so text from metadata, servers or
// files can never be taken as a format; such text is an argument.
class NQLogFormat {
public:
    template <std::size_t N> consteval NQLogFormat(const char (&text)[N]) : _text(text, N - 1) {}

    std::string_view text() const { return _text; }

private:
    std::string_view _text;
};

// The library's log lines, written through the foundation's logger service.
class NQLog {
public:
    NQLog() = delete;

    // The foundation's logger service (NQFoundationServices::loggerService); none: no log.
    static std::shared_ptr<NQLoggerService> loggerService();

    // Logs when there is a logger service and its log is enabled.
    static void logMessage(std::string_view message, int type, int level, bool logToConsole);

    // The format with each "%@" replaced by the next argument, taken as
    // plain text; "%%" is one "%". A "%@" without an argument stays as it is;
    // arguments beyond the placeholders are left out.
    static std::string messageWithFormat(NQLogFormat format, std::initializer_list<std::string_view> arguments);

    // Logs messageWithFormat with type 0, level 3, to the console:
    // NQLog::logWithFormat("ERROR: %@", {userInfo.description()}).
    static void logWithFormat(NQLogFormat format, std::initializer_list<std::string_view> arguments);
};
