/*
 * Defines the notification names and key, and adapts the service's error check with out-parameters
 * to one optional result that carries the error together with its recovery options.
 */
#include "NQObjectsModel/application/NQSecurityService.h"

#include "NQFoundation/net/NQURLLoader.h"
#include "NQObjectsModel/application/NQSecurityServiceAuthorizationRequestOptions.h"

const std::string NQSecurityServiceAuthorizationChangedNotification =
    "NQSecurityServiceAuthorizationChangedNotification";
const std::string NQSecurityServiceAuthorizationChangedModelKey = "NQModel";
const std::string NQSecurityServiceLoginDidSucceedNotification =
    "NQSecurityServiceLoginDidSucceedNotification";

std::optional<NQSecurityErrorRecovery> NQSecurityService::handleSecurityError(const NQURLResponse& response,
                                                                              const NQResponseData& data) {
    std::optional<NQError> error;
    std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions> options;
    (void)handleSecurityErrorFromResponse(response, data, error, options);
    // The error alone decides: options filled in without an error are discarded, even if the
    // service answered true.
    if (!error) {
        return std::nullopt;
    }
    return NQSecurityErrorRecovery{std::move(options), std::move(*error)};
}
