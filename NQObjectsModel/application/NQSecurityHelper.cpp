/*
 * Answers security questions through the registered service, or by local rules when there is none.
 * Both authorization calls for the entry point then rest on missingSecurityServiceError, so
 * whether authorization is required and how a request for it ends agree with each other. Both
 * error calls rest on handlingSecurityError, whose single optional result
 * handleSecurityErrorFromResponse spreads over its out-parameters. A call holds its own shared
 * pointer to the service, which keeps the object alive until the call returns.
 */
#include "NQObjectsModel/application/NQSecurityHelper.h"

#include "NQFoundation/net/NQURLErrors.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"

#include <utility>

namespace {

// Inclusive bound: 399 is no failure, 400 is one.
constexpr long firstFailureStatusCode = 400;

} // namespace

std::optional<NQError> NQSecurityHelper::missingSecurityServiceError(const std::shared_ptr<NQModel>& model) {
    // A null model, or one without an application model, counts as requiring nothing.
    std::shared_ptr<NQApplicationModel> applicationModel = model ? model->applicationModel() : nullptr;
    if (!applicationModel || !applicationModel->applicationEntryPointIntegratedSecurityEnabled()) {
        return std::nullopt;
    }
    std::shared_ptr<NQQVObjectModel> entryPointObject = applicationModel->mainEntryPointObjectModel();
    if (!entryPointObject) {
        return std::nullopt;
    }
    const std::optional<std::string>& level = entryPointObject->securityLevel();
    // An absent level means the same as "SecurityNone"; the comparison is exact, so any other
    // text, even in different case, counts as a required level.
    if (!level || *level == "SecurityNone") {
        return std::nullopt;
    }
    return NQError::defaultNQErrorWithDeveloperDescription(
        "Application entry point requires authentication (" + *level + ") but security service is nil.");
}

bool NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(
    const std::shared_ptr<NQModel>& model) {
    if (std::shared_ptr<NQSecurityService> service = NQObjectsModelServices::securityService()) {
        return service->requestAuthorizationRequiredForApplicationEntryPoint(model);
    }
    return missingSecurityServiceError(model).has_value();
}

std::shared_ptr<NQObject> NQSecurityHelper::requestAuthorizationForApplicationEntryPoint(
    const std::shared_ptr<NQModel>& model, const std::shared_ptr<NQUserInterfaceContext>& uiContext,
    NQSecurityServiceAuthorizationCompletion completion) {
    if (std::shared_ptr<NQSecurityService> service = NQObjectsModelServices::securityService()) {
        // The wrapper gives the service a callable function even when the caller passed an empty
        // completion, since calling an empty std::function throws.
        return service->requestAuthorizationForApplicationEntryPoint(
            model, uiContext,
            [completion = std::move(completion)](bool authorized, std::optional<NQError> error) {
                if (completion) {
                    completion(authorized, std::move(error));
                }
            });
    }
    std::optional<NQError> error = missingSecurityServiceError(model);
    if (completion) {
        // Taken before the error is moved into the call, so the result does not depend on a
        // moved-from value.
        bool authorized = !error.has_value();
        completion(authorized, std::move(error));
    }
    return nullptr;
}

bool NQSecurityHelper::handleSecurityErrorFromResponse(
    const NQURLResponse& response, const NQResponseData& data, std::optional<NQError>* error,
    std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions>& recoverAuthorizationRequestOptions) {
    std::optional<NQSecurityErrorRecovery> found = handlingSecurityError(response, data);
    if (!found) {
        // Clears what the caller's variables held before, so an old error or old options cannot be
        // taken for the result of this answer.
        if (error) {
            error->reset();
        }
        recoverAuthorizationRequestOptions = nullptr;
        return false;
    }
    if (error) {
        *error = std::move(found->error);
    }
    recoverAuthorizationRequestOptions = std::move(found->recoverAuthorizationRequestOptions);
    return true;
}

std::optional<NQSecurityErrorRecovery> NQSecurityHelper::handlingSecurityError(const NQURLResponse& response,
                                                                               const NQResponseData& data) {
    if (std::shared_ptr<NQSecurityService> service = NQObjectsModelServices::securityService()) {
        // The service's finding is final: if it reports none for a status of 500, the status rule
        // below is not applied.
        return service->handleSecurityError(response, data);
    }
    if (response.statusCode < firstFailureStatusCode) {
        return std::nullopt;
    }
    // A body is optional and may describe no error; both cases fall through to the status, so a
    // 404 without a body still gives an error.
    if (data) {
        if (std::optional<NQError> described = NQUtilities::errorFromResponseData(*data)) {
            return NQSecurityErrorRecovery{nullptr, std::move(*described)};
        }
    }
    return NQSecurityErrorRecovery{nullptr,
                                   NQURLErrors::errorWithHTTPURLResponseStatusCode(response.statusCode)};
}

bool NQSecurityHelper::canLogoutEntryPoint(const std::shared_ptr<const NQApplicationEntryPoint>& entryPoint) {
    // The entry point is tested before the service, and null gives false.
    if (!entryPoint || !NQApplicationModel::applicationEntryPointIntegratedSecurityEnabled(entryPoint)) {
        return false;
    }
    return NQObjectsModelServices::securityService() != nullptr;
}

bool NQSecurityHelper::showChangePasswordObject(std::function<void(bool)> completion) {
    std::shared_ptr<NQSecurityService> service = NQObjectsModelServices::securityService();
    // The completion is dropped uncalled here, so a caller waiting for it must look at the
    // returned false.
    if (!service) {
        return false;
    }
    return service->showChangePasswordObject(std::move(completion)).value_or(false);
}

bool NQSecurityHelper::showNotAuthorizedObject() {
    std::shared_ptr<NQSecurityService> service = NQObjectsModelServices::securityService();
    // A missing service and an operation that is not provided both come out as false.
    return service && service->showNotAuthorizedObject().value_or(false);
}
