#pragma once

#include "NQFoundation/core/NQError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQModel;
class NQObject;
class NQSecurityServiceAuthorizationRequestOptions;
class NQUserInterfaceContext;
struct NQURLResponse;

// Posted by the host's security service (never by the library) when the
// authorization of a model changes; the user info holds the model under
// NQSecurityServiceAuthorizationChangedModelKey.
extern const std::string NQSecurityServiceAuthorizationChangedNotification;
extern const std::string NQSecurityServiceAuthorizationChangedModelKey;
// Posted by the host's security service after a successful login.
extern const std::string NQSecurityServiceLoginDidSucceedNotification;

// The body of an application-server answer; none when there was none.
using NQResponseData = std::optional<std::vector<uint8_t>>;

// The answer of an authorization request: whether the user is authorized, and the error, if any.
using NQSecurityServiceAuthorizationCompletion =
    std::function<void(bool authorized, std::optional<NQError> error)>;

// A security error found in a server answer: the error, and the options with
// which to request authorization again (none when the service gives none).
struct NQSecurityErrorRecovery {
    std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions> recoverAuthorizationRequestOptions;
    NQError error;
};

// Authentication and authorization of the application's user (login
// screens, tokens, biometric checks, logout): the host implements it and
// registers it in NQObjectsModelServices; callers go through NQSecurityHelper.
// Threads, and the thread on which completions run, are the service's choice.
//
// A request handle identifies a pending request: any object, or none.
class NQSecurityService {
public:
    virtual ~NQSecurityService() = default;

    virtual bool hasAuthorization() = 0;
    virtual bool hasValidAuthorization() = 0;
    // Authorization must be requested before the model's main entry point opens.
    virtual bool
    requestAuthorizationRequiredForApplicationEntryPoint(const std::shared_ptr<NQModel>& model) = 0;
    virtual std::shared_ptr<NQObject>
    requestAuthorizationForApplicationEntryPoint(const std::shared_ptr<NQModel>& model,
                                                 const std::shared_ptr<NQUserInterfaceContext>& uiContext,
                                                 NQSecurityServiceAuthorizationCompletion completion) = 0;
    virtual std::shared_ptr<NQObject> requestAuthorizationWithOptions(
        const std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions>& options,
        NQSecurityServiceAuthorizationCompletion completion) = 0;
    virtual void cancelAutorizationRequest(const std::shared_ptr<NQObject>& request) = 0;
    virtual void cancelAllAuthorizationRequests() = 0;
    // Whether an application-server answer is a security error; the service
    // may fill the error and the options with which to recover.
    virtual bool
    handleSecurityErrorFromResponse(const NQURLResponse& response, const NQResponseData& data,
                                    std::optional<NQError>& error,
                                    std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions>&
                                        recoverAuthorizationRequestOptions) = 0;
    virtual void logout() = 0;

    // ---- Optional operations: none means the service does not provide them ----
    // Whether the change-password screen was shown; the completion (which may
    // be empty) receives whether the password was changed.
    virtual std::optional<bool> showChangePasswordObject(std::function<void(bool)> completion) {
        (void)completion;
        return std::nullopt;
    }
    // Whether the not-authorized screen was shown.
    virtual std::optional<bool> showNotAuthorizedObject() { return std::nullopt; }
    // The identifier of the current user (which may be none), when respondsToCurrentUserIdentifier.
    virtual bool respondsToCurrentUserIdentifier() const { return false; }
    virtual std::optional<std::string> currentUserIdentifier() { return std::nullopt; }

    // handleSecurityErrorFromResponse with empty out-parameters, its answer
    // ignored: none when it gave no error, else the error with the options.
    std::optional<NQSecurityErrorRecovery> handleSecurityError(const NQURLResponse& response,
                                                               const NQResponseData& data);
};
