/*
 * Passes log calls on to the logger service held by NQFoundationServices and fills the "%@"
 * placeholders in a single pass over the format. Inserted arguments are not scanned again, so a
 * "%@" inside an argument comes out as plain text.
 */
#include "NQFoundation/services/NQLog.h"

#include "NQFoundation/services/NQFoundationServices.h"

std::shared_ptr<NQLoggerService> NQLog::loggerService() { return NQFoundationServices::loggerService(); }

void NQLog::logMessage(std::string_view message, int type, int level, bool logToConsole) {
    NQFoundationServices::logMessage(message, type, level, logToConsole);
}

std::string NQLog::messageWithFormat(NQLogFormat format, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = format.text();
    auto argument = arguments.begin();
    std::string message;
    message.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end has no partner, fails the bounds test and is copied as it stands.
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                message += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == '@' && argument != arguments.end()) {
                message += *argument++;
                ++i;
                continue;
            }
        }
        message += text[i];
    }
    return message;
}

void NQLog::logWithFormat(NQLogFormat format, std::initializer_list<std::string_view> arguments) {
    // The local shared_ptr keeps the service alive through the call, and a disabled log costs no
    // formatting.
    if (auto logger = loggerService(); logger && logger->isLogEnabled()) {
        logger->logMessage(messageWithFormat(format, arguments), 0, 3, true);
    }
}
