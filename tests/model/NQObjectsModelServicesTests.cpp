/*
 * Checks the registry through which the objects model finds its services. Getters for required
 * services throw until something is registered, while those for optional services answer an empty
 * pointer; in both groups a later null registration changes nothing. The registry is shared by the
 * whole process, so each test that touches it opens a ServicesScope first and starts from empty
 * slots. The small service classes give the tests something to register and compare by pointer.
 * The last test stands apart: it turns raw integers into alert enumerations and needs no scope.
 */
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include "NQFoundation/services/NQFoundationServices.h"
#include "NQObjectsModel/model/NQAlertUIMessageService.h"
#include "NQObjectsModel/model/NQControlModelService.h"
#include "NQObjectsModel/model/NQDebuggerModelService.h"
#include "NQObjectsModel/model/NQObjectsModelDefaultAlertUIMessageService.h"
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// No service registered with the library and no foundation alert service in
// the test; those before come back.
struct ServicesScope {
    NQScopedNoObjectsModelServices services;
    NQScopedAlertMessageService alert{nullptr};
};

class UppercasingControlModel : public NQControlModelService {
public:
    // The type goes in as it came, with no change of case: "Map" yields a dictionary whose "type"
    // is "Map".
    NQValue transformControlType(std::string_view controlType, const NQValue& customProperties) override {
        return NQValueDictionaryBuilder(customProperties).set("type", NQValue::string(controlType)).build();
    }
};

// Every override gives the emptiest answer it can. The test compares the registered pointer alone
// and calls none of them.
class InactiveDebugger : public NQDebuggerModelService {
public:
    bool isActive() const override { return false; }
    std::optional<std::string> urlForImageName(std::string_view) override { return std::nullopt; }
    bool hasOverrideForImageName(std::string_view) override { return false; }
    void notifyLayoutChanges() override {}
    std::shared_ptr<NQThemeClass> themeClassForName(std::string_view,
                                                    const std::shared_ptr<NQThemeClass>&) override {
        return nullptr;
    }
};

// Takes the getter as a callable so that it throws inside the try block. A getter that returns
// reaches ADD_FAILURE, and an exception of another type passes through to the test framework. The
// service name has to be in the message as well as in serviceName().
template <typename Read> void expectNotInitialized(Read read, const std::string& serviceName) {
    try {
        read();
        ADD_FAILURE() << serviceName << " did not raise";
    } catch (const NQServiceNotInitializedException& exception) {
        EXPECT_EQ(exception.serviceName(), serviceName);
        EXPECT_EQ(exception.name(), "NQServiceNotInitializedException");
        EXPECT_NE(std::string(exception.what()).find(serviceName), std::string::npos);
    }
}

} // namespace

TEST(NQObjectsModelServices, RequiredServicesRaiseUntilRegistered) {
    ServicesScope scope;
    expectNotInitialized([] { NQObjectsModelServices::applicationStorageService(); },
                         "NQApplicationStorageService");
    expectNotInitialized([] { NQObjectsModelServices::controlModelService(); }, "NQControlModelService");
    expectNotInitialized([] { NQObjectsModelServices::expressionEvaluatorService(); },
                         "NQExpressionEvaluatorService");

    // Null on an empty slot leaves it empty, so the getter must go on throwing instead of handing
    // out a null pointer.
    NQObjectsModelServices::registerApplicationStorageService(nullptr);
    expectNotInitialized([] { NQObjectsModelServices::applicationStorageService(); },
                         "NQApplicationStorageService");

    auto storage = std::make_shared<NQXDGApplicationStorageService>("/data", "/caches");
    NQObjectsModelServices::registerApplicationStorageService(storage);
    // Shared pointers compare by address, so the registry has to return this very object.
    EXPECT_EQ(NQObjectsModelServices::applicationStorageService(), storage);
    auto control = std::make_shared<UppercasingControlModel>();
    NQObjectsModelServices::registerControlModelService(control);
    EXPECT_EQ(NQObjectsModelServices::controlModelService(), control);
    EXPECT_EQ(NQObjectsModelServices::controlModelService()->transformControlType("Map", NQValue())["type"],
              NQValue::string("Map"));
}

TEST(NQObjectsModelServices, RegistrationReplacesAndNoneIsIgnored) {
    ServicesScope scope;
    auto first = std::make_shared<NQXDGApplicationStorageService>("/one", "/one");
    auto second = std::make_shared<NQXDGApplicationStorageService>("/two", "/two");
    NQObjectsModelServices::registerApplicationStorageService(first);
    // A second registration needs no removal of the first; the latest one wins.
    NQObjectsModelServices::registerApplicationStorageService(second);
    EXPECT_EQ(NQObjectsModelServices::applicationStorageService(), second);
    // Null does not unregister, which is why the tests need the scope to get back to empty slots.
    NQObjectsModelServices::registerApplicationStorageService(nullptr);
    EXPECT_EQ(NQObjectsModelServices::applicationStorageService(), second);
}

TEST(NQObjectsModelServices, OptionalServicesAnswerNoneUntilRegistered) {
    ServicesScope scope;
    // No exception here: callers of these two getters have to test the pointer before they use it.
    EXPECT_FALSE(NQObjectsModelServices::debuggerService());
    EXPECT_FALSE(NQObjectsModelServices::securityService());
    auto debugger = std::make_shared<InactiveDebugger>();
    NQObjectsModelServices::registerDebuggerModelService(debugger);
    EXPECT_EQ(NQObjectsModelServices::debuggerService(), debugger);
    NQObjectsModelServices::registerDebuggerModelService(nullptr);
    EXPECT_EQ(NQObjectsModelServices::debuggerService(), debugger);
}

TEST(NQObjectsModelServices, RawValuesOfTheAlertEnumerations) {
    EXPECT_EQ(NQAlertUIActionStyleFromRawValue(1), NQAlertUIActionStyle::Cancel);
    EXPECT_EQ(NQAlertUIActionStyleFromRawValue(2), NQAlertUIActionStyle::Destructive);
    // Numbers outside the enumeration, above or below, give an empty optional and are not cast to
    // a style.
    EXPECT_FALSE(NQAlertUIActionStyleFromRawValue(3));
    EXPECT_FALSE(NQAlertUIActionStyleFromRawValue(-1));
    // Zero is a real value, None, and differs from the empty optional that stands for an unknown
    // number such as 3.
    EXPECT_EQ(NQAlertUIMessageServiceRecoveryAttempterModeFromRawValue(0),
              NQAlertUIMessageServiceRecoveryAttempterMode::None);
    EXPECT_FALSE(NQAlertUIMessageServiceRecoveryAttempterModeFromRawValue(3));
}
