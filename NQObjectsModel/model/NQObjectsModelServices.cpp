/*
 * Keeps the host's services in one guarded structure that lives for the whole process.
 * Registration and reading go through small templates that pick a slot by member pointer, so
 * locking and null handling are written once. Required services are read through a step that
 * throws on an empty slot, optional ones come back as null, and the alert service is chosen on
 * first request and then kept.
 */
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQObjectsModel/model/NQObjectsModelDefaultAlertUIMessageService.h"

namespace {

struct Slots {
    std::shared_ptr<NQApplicationStorageService> applicationStorage;
    std::shared_ptr<NQControlModelService> controlModel;
    std::shared_ptr<NQExpressionEvaluatorService> expressionEvaluator;
    std::shared_ptr<NQDebuggerModelService> debugger;
    std::shared_ptr<NQSecurityService> security;
    std::shared_ptr<NQAlertUIMessageService> alert;
};

// One lock for every service, so a reset empties them all at once.
NQGuardedSlot<Slots>& registry() {
    static NQGuardedSlot<Slots> instance;
    return instance;
}

// The member pointer ties the service type to its slot. A null service returns before the slot is
// touched, so the earlier registration stays.
template <typename Service>
void store(std::shared_ptr<Service> Slots::*slot, std::shared_ptr<Service> service) {
    if (!service) {
        return;
    }
    registry().with([&](Slots& services) { services.*slot = std::move(service); });
}

// Returns a shared pointer of its own, so the caller keeps the service alive even if another
// thread replaces it or resets the registry meanwhile.
template <typename Service> std::shared_ptr<Service> read(std::shared_ptr<Service> Slots::*slot) {
    return registry().with([slot](const Slots& services) { return services.*slot; });
}

template <typename Service>
std::shared_ptr<Service> readRequired(std::shared_ptr<Service> Slots::*slot, std::string_view serviceName) {
    std::shared_ptr<Service> service = read(slot);
    if (!service) {
        // Thrown after read has returned, so the registry's lock is not held while the exception
        // travels.
        throw NQServiceNotInitializedException(std::string(serviceName));
    }
    return service;
}

} // namespace

// The base is initialised before the member, so the message is built from the name before the name
// is moved away.
NQServiceNotInitializedException::NQServiceNotInitializedException(std::string serviceName)
    : NQException("NQServiceNotInitializedException",
                  "The service " + serviceName + " has not been registered."),
      _serviceName(std::move(serviceName)) {}

void NQObjectsModelServices::registerApplicationStorageService(
    std::shared_ptr<NQApplicationStorageService> service) {
    store(&Slots::applicationStorage, std::move(service));
}

void NQObjectsModelServices::registerControlModelService(std::shared_ptr<NQControlModelService> service) {
    store(&Slots::controlModel, std::move(service));
}

void NQObjectsModelServices::registerDebuggerModelService(std::shared_ptr<NQDebuggerModelService> service) {
    store(&Slots::debugger, std::move(service));
}

void NQObjectsModelServices::registerExpressionEvaluatorService(
    std::shared_ptr<NQExpressionEvaluatorService> service) {
    store(&Slots::expressionEvaluator, std::move(service));
}

void NQObjectsModelServices::registerSecurityService(std::shared_ptr<NQSecurityService> service) {
    store(&Slots::security, std::move(service));
}

std::shared_ptr<NQApplicationStorageService> NQObjectsModelServices::applicationStorageService() {
    return readRequired(&Slots::applicationStorage, "NQApplicationStorageService");
}

std::shared_ptr<NQControlModelService> NQObjectsModelServices::controlModelService() {
    return readRequired(&Slots::controlModel, "NQControlModelService");
}

std::shared_ptr<NQExpressionEvaluatorService> NQObjectsModelServices::expressionEvaluatorService() {
    return readRequired(&Slots::expressionEvaluator, "NQExpressionEvaluatorService");
}

std::shared_ptr<NQDebuggerModelService> NQObjectsModelServices::debuggerService() {
    return read(&Slots::debugger);
}

std::shared_ptr<NQSecurityService> NQObjectsModelServices::securityService() {
    return read(&Slots::security);
}

std::shared_ptr<NQAlertUIMessageService> NQObjectsModelServices::alertUIMessageService() {
    // Testing and filling the slot happen in one guarded step, so two threads asking first at once
    // get the same object. The cast gives null both for a service without context support and for
    // no service at all, and either way the default is made.
    return registry().with([](Slots& services) {
        if (!services.alert) {
            // Chosen once: a later change of the foundation's service is not seen.
            auto foundationService = std::dynamic_pointer_cast<NQAlertUIMessageService>(
                NQFoundationServices::alertMessageService());
            services.alert = foundationService
                                 ? foundationService
                                 : std::make_shared<NQObjectsModelDefaultAlertUIMessageService>();
        }
        return services.alert;
    });
}

void NQObjectsModelServices::resetForTesting() {
    // Required services throw again afterwards, and the next alert request chooses anew.
    registry().set({});
}
