#pragma once

#include "NQObjectsModel/application/NQSecurityService.h"

#include <functional>
#include <memory>
#include <optional>

class NQApplicationEntryPoint;
class NQModel;
class NQObject;
class NQUserInterfaceContext;

// What the runtime calls instead of talking to the security service: each
// operation forwards to the service registered in NQObjectsModelServices,
// looked up at every call. Without one it answers by itself: a main entry
// point that needs no authentication works unchanged, one that needs it gets
// a clear error, and failed server answers still become errors. No state, no lock.
class NQSecurityHelper {
public:
    NQSecurityHelper() = delete;

    // Without a service: true exactly when the main entry point requires an
    // integrated-security level the missing service cannot grant.
    static bool requestAuthorizationRequiredForApplicationEntryPoint(const std::shared_ptr<NQModel>& model);
    // The service's request handle. Without a service the completion (when
    // given) runs at once, on the caller's thread, with (true, none) when no
    // authorization is needed, else (false, the error), and there is no handle.
    static std::shared_ptr<NQObject>
    requestAuthorizationForApplicationEntryPoint(const std::shared_ptr<NQModel>& model,
                                                 const std::shared_ptr<NQUserInterfaceContext>& uiContext,
                                                 NQSecurityServiceAuthorizationCompletion completion);
    // True when the answer is a security error: then the error (when the
    // caller asks for it) and the recovery options (or none) are written;
    // otherwise none is written to both.
    static bool handleSecurityErrorFromResponse(
        const NQURLResponse& response, const NQResponseData& data, std::optional<NQError>* error,
        std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions>& recoverAuthorizationRequestOptions);
    // The service's finding; without a service, an answer of status 400 or
    // more is an error (the one its body describes, else the one of its
    // status) without recovery options.
    static std::optional<NQSecurityErrorRecovery> handlingSecurityError(const NQURLResponse& response,
                                                                        const NQResponseData& data);
    // Integrated security is enabled for the entry point and a service is registered.
    static bool canLogoutEntryPoint(const std::shared_ptr<const NQApplicationEntryPoint>& entryPoint);
    // False without a service or when it does not provide the operation.
    static bool showChangePasswordObject(std::function<void(bool)> completion);
    static bool showNotAuthorizedObject();

    // The error that a model's main entry point meets without a security
    // service: none unless integrated security is enabled and the main entry
    // point's object requires a level other than "SecurityNone".
    static std::optional<NQError> missingSecurityServiceError(const std::shared_ptr<NQModel>& model);
};
