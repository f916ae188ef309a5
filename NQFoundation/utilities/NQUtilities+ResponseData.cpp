/*
 * Turns the JSON body of a server answer into an NQError when it carries an error dictionary with
 * a non-empty message, and answers nothing otherwise.
 */
#include "NQFoundation/utilities/NQUtilities.h"

#include "NQFoundation/json/NQJSON.h"

#include <string_view>

const std::string NQApplicationServerErrorDomain = "NQApplicationServerErrorDomain";

std::optional<NQError> NQUtilities::errorFromResponseData(std::span<const uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    NQResult<NQValue> body = NQJSON::parse(text, "server answer");
    if (!body || !body->isDictionary()) {
        return std::nullopt;
    }
    const NQValue& described = (*body)["error"];
    // The view points into body, which must outlive it.
    std::optional<std::string_view> message =
        described.isDictionary() ? described["message"].asString() : std::nullopt;
    // A message is required, a code is not: one that is missing or unreadable becomes 0.
    if (!message || message->empty()) {
        return std::nullopt;
    }
    // The message is the server's text: it is shown as it is, never used as a format.
    return NQError::errorWithDomain(NQApplicationServerErrorDomain,
                                    integerFromValue(described["code"]).value_or(0), *message);
}
