#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"

#include <memory>
#include <optional>

class NQUserInterfaceContext;

// What a caller asks of the security service when it requests authorization.
class NQSecurityServiceAuthorizationRequestOptions : public NQObject {
public:
    NQ_OBJECT_CLASS(NQSecurityServiceAuthorizationRequestOptions)

    // Not forced; anonymous login and token refresh allowed; no user
    // interface and no associated error.
    NQSecurityServiceAuthorizationRequestOptions() = default;

    // Request authorization even when one is held.
    bool force() const { return _force; }
    void setForce(bool force) { _force = force; }
    // An anonymous login may satisfy the request.
    bool anonymousLoginAllowed() const { return _anonymousLoginAllowed; }
    void setAnonymousLoginAllowed(bool allowed) { _anonymousLoginAllowed = allowed; }
    // The service may renew the authorization without asking the user.
    bool refreshTokenAllowed() const { return _refreshTokenAllowed; }
    void setRefreshTokenAllowed(bool allowed) { _refreshTokenAllowed = allowed; }
    // The user interface from which the request started, or none.
    const std::shared_ptr<NQUserInterfaceContext>& uiContext() const { return _uiContext; }
    void setUiContext(std::shared_ptr<NQUserInterfaceContext> uiContext) {
        _uiContext = std::move(uiContext);
    }
    // The error that made the request necessary, or none.
    const std::optional<NQError>& associatedError() const { return _associatedError; }
    void setAssociatedError(std::optional<NQError> error) { _associatedError = std::move(error); }

private:
    bool _force = false;
    bool _anonymousLoginAllowed = true;
    bool _refreshTokenAllowed = true;
    std::shared_ptr<NQUserInterfaceContext> _uiContext;
    std::optional<NQError> _associatedError;
};
