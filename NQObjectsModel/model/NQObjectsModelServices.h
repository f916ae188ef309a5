#pragma once

#include "NQFoundation/core/NQException.h"

#include <memory>
#include <string>
#include <string_view>

class NQAlertUIMessageService;
class NQApplicationStorageService;
class NQControlModelService;
class NQDebuggerModelService;
class NQExpressionEvaluatorService;
class NQSecurityService;

// Raised when the library asks for a service that the host must register and has not.
class NQServiceNotInitializedException : public NQException {
public:
    explicit NQServiceNotInitializedException(std::string serviceName);
    // The interface name of the missing service, such as "NQApplicationStorageService".
    const std::string& serviceName() const { return _serviceName; }

private:
    std::string _serviceName;
};

// The process-wide registry of the services the host provides. The host
// registers them at start-up; a registration replaces the service in its
// slot, and none is ignored (a slot cannot be emptied). Safe from any thread.
//
// Application storage, control model and expression evaluator are required:
// reading one before it is registered raises NQServiceNotInitializedException,
// a setup error of the host. Debugger and security are optional and answer
// none until registered. The alert service always exists: the foundation's
// alert service when it takes user-interface contexts, else the library's
// default one (NQObjectsModelDefaultAlertUIMessageService), chosen once.
class NQObjectsModelServices {
public:
    NQObjectsModelServices() = delete;

    static void registerApplicationStorageService(std::shared_ptr<NQApplicationStorageService> service);
    static void registerControlModelService(std::shared_ptr<NQControlModelService> service);
    static void registerDebuggerModelService(std::shared_ptr<NQDebuggerModelService> service);
    static void registerExpressionEvaluatorService(std::shared_ptr<NQExpressionEvaluatorService> service);
    static void registerSecurityService(std::shared_ptr<NQSecurityService> service);

    static std::shared_ptr<NQApplicationStorageService> applicationStorageService();
    static std::shared_ptr<NQControlModelService> controlModelService();
    static std::shared_ptr<NQExpressionEvaluatorService> expressionEvaluatorService();
    static std::shared_ptr<NQDebuggerModelService> debuggerService();
    static std::shared_ptr<NQSecurityService> securityService();
    static std::shared_ptr<NQAlertUIMessageService> alertUIMessageService();

    // Empties every slot and forgets the alert service chosen (for tests).
    static void resetForTesting();
};
