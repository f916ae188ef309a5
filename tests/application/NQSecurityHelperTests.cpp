/*
 * Runs NQSecurityHelper down its two paths: without a registered security service, where the
 * answer comes from the model or the response alone, and with one, where it comes from the
 * service. securedModel, response and bytes build the inputs, while RecordingSecurityService keeps
 * what it was asked and replies from fields the test sets. The registered service is shared state
 * behind the static calls, so a test installs its own through ScopedSecurityService, and checks of
 * the path without a service must run before that object exists. Two tables cover the rule for
 * security levels and the rule for status codes.
 */
#include "NQObjectsModel/application/NQSecurityHelper.h"

#include "NQFoundation/net/NQURLErrors.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQSecurityServiceAuthorizationRequestOptions.h"
#include "NQObjectsModel/application/NQUserInterfaceContext.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "application/NQApplicationEnvironment.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nqapplicationtest::NQApplicationEnvironment;
using Members = std::vector<std::pair<std::string, NQValue>>;

// A model whose main entry point is the work-with object WorkWithCustomer,
// with integrated security enabled or not and the object's level, if any.
std::shared_ptr<NQModel> securedModel(bool integratedSecurity, std::optional<std::string> level) {
    // With no level the dictionary stays empty, so the key is absent rather than present with an
    // empty value; the NoLevel row relies on that difference.
    Members objectProperties;
    if (level) {
        objectProperties.emplace_back("@IntegratedSecurityLevel", NQValue::string(*level));
    }
    auto workWith = std::make_shared<NQQVObjectModel>("WorkWithCustomer",
                                                      NQValue::dictionary(std::move(objectProperties)));
    // The switch for integrated security sits on the entry point and the level on the object, so a
    // test can set one against the other, as the DisabledWithALevel row does.
    auto entryPoint = std::make_shared<NQApplicationEntryPoint_WorkWith>(
        "WorkWithCustomer", NQValue::dictionary({{"appEnableIntSec", NQValue::boolean(integratedSecurity)}}));
    auto settings = std::make_shared<NQApplicationSettings>("1.0", "Carmine", NQObjectType::Theme, "Slide",
                                                            true, NQInterfaceOrientation::Portrait, nullptr,
                                                            std::vector<std::string>{}, std::nullopt);
    // The object is filed under "workwithcustomer" while the entry point says "WorkWithCustomer".
    // The LevelAuthorization row can see the object's level only if the lookup bridges the two
    // spellings.
    auto applicationModel = NQApplicationModel::create(
        NQURL::URLWithString("https://apps.example.com/shop/"), 41, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", 1,
        0, 0, entryPoint, {{std::string(NQObjectTypeIdentifierWorkWith), {{"workwithcustomer", workWith}}}},
        std::make_shared<NQResources>(), settings);
    return NQModel::create(applicationModel);
}

// Only the status code is set; the other members keep their defaults, so a test's outcome rests on
// the status and the separately passed body.
NQURLResponse response(long statusCode) {
    NQURLResponse answer;
    answer.statusCode = statusCode;
    return answer;
}

// Copies the characters without a terminating zero, so the body has exactly the length of the
// text.
std::vector<uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A security service of a host, recording what it is asked.
class RecordingSecurityService : public NQSecurityService {
public:
    bool hasAuthorization() override { return true; }
    bool hasValidAuthorization() override { return true; }
    bool
    requestAuthorizationRequiredForApplicationEntryPoint(const std::shared_ptr<NQModel>& model) override {
        // Kept so that a test can tell which model reached the service, apart from the answer it
        // gives.
        askedModel = model;
        return required;
    }
    std::shared_ptr<NQObject> requestAuthorizationForApplicationEntryPoint(
        const std::shared_ptr<NQModel>& model, const std::shared_ptr<NQUserInterfaceContext>& uiContext,
        NQSecurityServiceAuthorizationCompletion completion) override {
        askedModel = model;
        askedContext = uiContext;
        // The completion is stored and not called, which leaves the test to decide when the
        // service answers and with what. A later request overwrites it, so just the latest one can
        // be answered.
        pending = std::move(completion);
        return handle;
    }
    std::shared_ptr<NQObject>
    requestAuthorizationWithOptions(const std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions>&,
                                    NQSecurityServiceAuthorizationCompletion) override {
        return nullptr;
    }
    void cancelAutorizationRequest(const std::shared_ptr<NQObject>&) override {}
    void cancelAllAuthorizationRequests() override {}
    bool handleSecurityErrorFromResponse(
        const NQURLResponse& answer, const NQResponseData& data, std::optional<NQError>& error,
        std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions>& recover) override {
        // Both out-parameters must arrive empty, whatever the caller held before. These checks do
        // not stop the call, so the recording below still happens when one fails.
        EXPECT_FALSE(error);
        EXPECT_FALSE(recover);
        seenStatus = answer.statusCode;
        seenData = data;
        // Both are assigned even when the test configured nothing, in which case they are simply
        // set to empty again. The returned bool is independent of them, so a test can make the two
        // disagree.
        error = errorToReport;
        recover = recoveryToReport;
        return answerToReport;
    }
    void logout() override {}

    bool required = false;
    // A distinct object for each service, so comparing pointers shows that the helper hands back
    // this very handle and not one of its own.
    std::shared_ptr<NQObject> handle = std::make_shared<NQObject>();
    std::shared_ptr<NQModel> askedModel;
    std::shared_ptr<NQUserInterfaceContext> askedContext;
    // Empty until the first authorization request; calling it before that would throw, hence the
    // ASSERT_TRUE checks ahead of its use.
    NQSecurityServiceAuthorizationCompletion pending;
    long seenStatus = 0;
    NQResponseData seenData;
    std::optional<NQError> errorToReport;
    std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions> recoveryToReport;
    bool answerToReport = false;
};

// A service that also offers the optional screens.
class ScreensSecurityService : public RecordingSecurityService {
public:
    // The completion gets true at once, before the call returns, and whatever shown holds. The
    // return value says whether the screen was shown, the completion how the change ended.
    std::optional<bool> showChangePasswordObject(std::function<void(bool)> completion) override {
        if (completion) {
            completion(true);
        }
        return shown;
    }
    std::optional<bool> showNotAuthorizedObject() override {
        ++notAuthorizedCalls;
        return shown;
    }
    bool shown = true;
    // Counts calls so that a test can tell a forwarded request from a true that the helper might
    // produce by itself.
    int notAuthorizedCalls = 0;
};

// Registers a security service for one test; the services before come back
// afterwards.
class ScopedSecurityService {
public:
    explicit ScopedSecurityService(std::shared_ptr<NQSecurityService> service) {
        // The _services member is constructed before this body runs, so the earlier services are
        // already held when the new one is registered. Registering in an initializer ahead of that
        // member would lose them.
        NQObjectsModelServices::registerSecurityService(std::move(service));
    }

private:
    NQScopedObjectsModelServices _services;
};

class NQSecurityHelperTest : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the environment is set up before the
    // test body and torn down after it, and no test sees another's.
    NQApplicationEnvironment environment;
};

// One row of the table for the path without a service. The error field does double duty: its
// presence says that authorization is required, its text is the expected description.
struct MissingServiceCase {
    const char* name;
    bool integratedSecurity;
    std::optional<std::string> level;
    std::optional<std::string> error; // the developer description, when authorization is required
};

class NQSecurityHelperWithoutService : public NQSecurityHelperTest,
                                       public testing::WithParamInterface<MissingServiceCase> {};

TEST_P(NQSecurityHelperWithoutService, RequiresAuthorizationOnlyForASecuredLevelAndReportsItAtOnce) {
    // Guards the precondition: a service left registered by another test would take over the
    // answers, and the rows would no longer test the model's own rule.
    ASSERT_FALSE(NQObjectsModelServices::securityService());
    auto model = securedModel(GetParam().integratedSecurity, GetParam().level);
    EXPECT_EQ(NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(model),
              GetParam().error.has_value());

    int calls = 0;
    bool authorized = false;
    std::optional<NQError> reported;
    // The lambda captures locals by reference, which holds up because the completion is expected
    // to run inside this call and not later.
    auto handle = NQSecurityHelper::requestAuthorizationForApplicationEntryPoint(
        model, std::make_shared<NQUserInterfaceContext>(), [&](bool granted, std::optional<NQError> error) {
            ++calls;
            authorized = granted;
            reported = std::move(error);
        });
    // No handle comes back, since the request is already finished and there is nothing left to
    // cancel.
    EXPECT_FALSE(handle);
    EXPECT_EQ(calls, 1); // before the call returned
    // Access is granted exactly when no error is expected: LevelNone gives true with no error,
    // LevelAuthorization gives false with one.
    EXPECT_EQ(authorized, !GetParam().error);
    // Stops the test on a mismatch, so the texts below are compared only when both sides agree
    // that there is an error.
    ASSERT_EQ(reported.has_value(), GetParam().error.has_value());
    if (reported) {
        EXPECT_TRUE(reported->isModelError());
        EXPECT_EQ(reported->developerDescription(), GetParam().error);
    }
}

// Authorization is required when integrated security is on and a level other than "SecurityNone"
// is present. The comparison respects letter case: "securitynone" is not taken for "SecurityNone",
// so it requires authorization and is quoted unchanged in the error text.
INSTANTIATE_TEST_SUITE_P(
    Table, NQSecurityHelperWithoutService,
    testing::Values(
        MissingServiceCase{"LevelNone", true, "SecurityNone", std::nullopt},
        MissingServiceCase{
            "LevelAuthorization", true, "Authorization",
            "Application entry point requires authentication (Authorization) but security service "
            "is nil."},
        MissingServiceCase{"DisabledWithALevel", false, "Authorization", std::nullopt},
        MissingServiceCase{"DisabledWithoutLevel", false, std::nullopt, std::nullopt},
        MissingServiceCase{"NoLevel", true, std::nullopt, std::nullopt},
        MissingServiceCase{
            "LevelNoneInOtherLetterCase", true, "securitynone",
            "Application entry point requires authentication (securitynone) but security service "
            "is nil."}),
    [](const testing::TestParamInfo<MissingServiceCase>& info) { return std::string(info.param.name); });

TEST_F(NQSecurityHelperTest, WithoutServiceAModelWithoutEntryPointObjectOrApplicationNeedsNothing) {
    // This model would require authorization by itself. Here it only lends its settings to the
    // application model built further down.
    auto model = securedModel(true, "Authorization");
    // A bare container has no application model; none has none either.
    EXPECT_FALSE(NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(
        NQModel::create(NQKBObjectsModel::create())));
    EXPECT_FALSE(NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(nullptr));
    // With a null model and a null completion the helper must return an empty handle and must not
    // call the completion, as calling an empty function would throw.
    EXPECT_FALSE(NQSecurityHelper::requestAuthorizationForApplicationEntryPoint(nullptr, nullptr, nullptr));

    // The main entry point names an object the model lacks.
    auto entryPoint = std::make_shared<NQApplicationEntryPoint_WorkWith>(
        "Missing", NQValue::dictionary({{"appEnableIntSec", NQValue::boolean(true)}}));
    // The object table is empty, so "Missing" cannot be resolved. Integrated security is on, yet
    // without an object there is no level to demand authorization.
    auto orphan = NQApplicationModel::create(
        NQURL::URLWithString("https://apps.example.com/"), 41, std::nullopt, 1, 0, 0, entryPoint, {},
        std::make_shared<NQResources>(), model->applicationModel()->settings());
    EXPECT_FALSE(
        NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(NQModel::create(orphan)));
}

TEST_F(NQSecurityHelperTest, WithAServiceTheRequestsAreForwarded) {
    auto service = std::make_shared<RecordingSecurityService>();
    ScopedSecurityService registered(service);
    auto model = securedModel(true, "Authorization");
    // By the model's own rule this secured model would need authorization, so a false here can
    // only come from the service.
    service->required = false;
    EXPECT_FALSE(NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(model));
    service->required = true;
    // The reverse case: integrated security is off and there is no level, yet the service's true
    // is what counts.
    EXPECT_TRUE(
        NQSecurityHelper::requestAuthorizationRequiredForApplicationEntryPoint(securedModel(false, {})));
    // The service has now seen the second model. That makes the later check for the first one
    // meaningful, because the request must record it anew.
    EXPECT_NE(service->askedModel, model);

    auto uiContext = std::make_shared<NQUserInterfaceContext>();
    std::vector<std::pair<bool, std::optional<NQError>>> answers;
    auto handle = NQSecurityHelper::requestAuthorizationForApplicationEntryPoint(
        model, uiContext,
        [&](bool granted, std::optional<NQError> error) { answers.emplace_back(granted, error); });
    EXPECT_EQ(handle, service->handle);
    EXPECT_EQ(service->askedModel, model);
    EXPECT_EQ(service->askedContext, uiContext);
    EXPECT_TRUE(answers.empty()); // the service answers when it chooses
    ASSERT_TRUE(service->pending);
    // Answers in place of the service. The false and the error have to travel through the
    // completion the helper passed on and reach the test's lambda unchanged.
    service->pending(false, NQError::defaultNQErrorWithDeveloperDescription("Login cancelled"));
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].first);
    EXPECT_EQ(answers[0].second->developerDescription(), "Login cancelled");

    // Without a completion the service still gets one it can call.
    NQSecurityHelper::requestAuthorizationForApplicationEntryPoint(model, nullptr, nullptr);
    // The second request overwrote the stored completion, so a callable one here was supplied by
    // the helper in place of the null it was given.
    ASSERT_TRUE(service->pending);
    service->pending(true, std::nullopt);
    // The count stays at 1: the second completion has no link to the lambda of the first request.
    EXPECT_EQ(answers.size(), 1U);
}

// One row of the status table. The domain and code are compared only when an error is expected, so
// rows with securityError false leave them blank.
struct StatusCase {
    const char* name;
    long status;
    std::optional<std::string> body;
    bool securityError;
    std::string domain;
    int64_t code;
};

class NQSecurityHelperStatusRule : public NQSecurityHelperTest,
                                   public testing::WithParamInterface<StatusCase> {};

TEST_P(NQSecurityHelperStatusRule, WithoutServiceFailedAnswersBecomeErrorsWithoutRecoveryOptions) {
    const StatusCase& row = GetParam();
    // Stays empty for rows without a body, which keeps a missing body distinct from one of zero
    // length.
    NQResponseData data;
    if (row.body) {
        data = bytes(*row.body);
    }
    // Both out-parameters start out filled on purpose. On the Success and Redirect rows they must
    // be cleared, not just left alone, or a caller would act on an old error.
    std::optional<NQError> error = NQError::defaultNQErrorWithDeveloperDescription("stale");
    auto recover = std::make_shared<NQSecurityServiceAuthorizationRequestOptions>();
    EXPECT_EQ(NQSecurityHelper::handleSecurityErrorFromResponse(response(row.status), data, &error, recover),
              row.securityError);
    // Without a service there is nobody to propose a way to recover, so the options come back
    // empty on failing rows as well.
    EXPECT_FALSE(recover);
    ASSERT_EQ(error.has_value(), row.securityError);
    if (error) {
        EXPECT_EQ(error->domain(), row.domain);
        EXPECT_EQ(error->code(), row.code);
    }
    // The error out-parameter may be left out.
    EXPECT_EQ(NQSecurityHelper::handleSecurityErrorFromResponse(response(row.status), data, nullptr, recover),
              row.securityError);
}

// The boundary lies between 399, which is no error, and 400, which is one. Below it the body is
// ignored, even if it describes an error. From 400 up, a readable body gives the server's domain
// and its code, with the text "12" read as 12 and a missing code as 0; an unreadable or absent
// body falls back to NQURLErrorBadServerResponse.
INSTANTIATE_TEST_SUITE_P(
    Table, NQSecurityHelperStatusRule,
    testing::Values(StatusCase{"Success", 200, R"({"error":{"message":"ignored"}})", false, "", 0},
                    StatusCase{"Redirect", 399, std::nullopt, false, "", 0},
                    StatusCase{"UnauthorizedUnreadableBody", 401, "<html>Unauthorized</html>", true,
                               NQURLErrorDomain, NQURLErrorBadServerResponse},
                    StatusCase{"UnauthorizedNoBody", 401, std::nullopt, true, NQURLErrorDomain,
                               NQURLErrorBadServerResponse},
                    StatusCase{"BadRequestDescribedByTheBody", 400,
                               R"({"error":{"code":"12","message":"Session expired"}})", true,
                               NQApplicationServerErrorDomain, 12},
                    StatusCase{"ServerErrorDescribedByTheBody", 500,
                               R"({"error":{"message":"Database down"}})", true,
                               NQApplicationServerErrorDomain, 0}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(NQSecurityHelperTest, TheStatusCodeErrorNamesTheStatusAndTheBodysErrorItsMessage) {
    // This form returns the error and the recovery options together as one finding, and an empty
    // result when there is none.
    auto unauthorized = NQSecurityHelper::handlingSecurityError(response(401), bytes("not json"));
    ASSERT_TRUE(unauthorized);
    EXPECT_FALSE(unauthorized->recoverAuthorizationRequestOptions);
    // The error code does not carry the status in this case, so a caller who needs the 401 has to
    // read it from the user info.
    EXPECT_EQ(unauthorized->error.userInfo()[NQHTTPStatusCodeErrorKey].asInt64(), 401);
    EXPECT_EQ(unauthorized->error.developerDescription(),
              "The server answered with status 401 (unauthorized).");

    // The code is a JSON number here and a string in the BadRequest row; both forms are accepted.
    // The message contains %@ and %n to show that it is passed on literally and never used as a
    // format string.
    auto described = NQSecurityHelper::handlingSecurityError(
        response(403), bytes(R"({"error":{"code":403,"message":"Not allowed: %@ %n"}})"));
    ASSERT_TRUE(described);
    EXPECT_EQ(described->error.localizedDescription(), "Not allowed: %@ %n");
    EXPECT_EQ(described->error.code(), 403);
    EXPECT_FALSE(NQSecurityHelper::handlingSecurityError(response(200), std::nullopt));
}

TEST_F(NQSecurityHelperTest, WithAServiceItsFindingIsUsedWithEmptyOutParameters) {
    auto service = std::make_shared<RecordingSecurityService>();
    ScopedSecurityService registered(service);
    std::shared_ptr<NQSecurityServiceAuthorizationRequestOptions> recover;
    std::optional<NQError> error;

    // A service that answers true without an error found nothing.
    service->answerToReport = true;
    // Without a service a 401 is an error by itself. With one registered, its finding replaces the
    // status rule, so the result is false.
    EXPECT_FALSE(
        NQSecurityHelper::handleSecurityErrorFromResponse(response(401), bytes("{}"), &error, recover));
    EXPECT_EQ(service->seenStatus, 401);
    EXPECT_EQ(service->seenData, bytes("{}"));
    EXPECT_FALSE(error);

    // A service that reports an error is heard whatever it answers, with its options.
    service->answerToReport = false;
    service->errorToReport = NQError::defaultNQErrorWithDeveloperDescription("Token expired");
    service->recoveryToReport = std::make_shared<NQSecurityServiceAuthorizationRequestOptions>();
    service->recoveryToReport->setForce(true);
    // Every other sign points to success: the status is 200, there is no body and the service
    // returns false. The error alone makes the result true.
    EXPECT_TRUE(
        NQSecurityHelper::handleSecurityErrorFromResponse(response(200), std::nullopt, &error, recover));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->developerDescription(), "Token expired");
    EXPECT_EQ(recover, service->recoveryToReport);
    // The earlier call left "{}" in seenData, so an empty value shows that the missing body was
    // forwarded as missing.
    EXPECT_FALSE(service->seenData);

    // RecordingSecurityService does not define handleSecurityError; the inherited one must reach
    // the override above, since the options it returns are the ones set there.
    auto direct = service->handleSecurityError(response(200), std::nullopt);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->recoverAuthorizationRequestOptions, service->recoveryToReport);
}

TEST_F(NQSecurityHelperTest, LogoutNeedsIntegratedSecurityAndAService) {
    auto secured = std::make_shared<NQApplicationEntryPoint_WorkWith>(
        "WorkWithCustomer", NQValue::dictionary({{"appEnableIntSec", NQValue::boolean(true)}}));
    auto open =
        std::make_shared<NQApplicationEntryPoint_WorkWith>("WorkWithCustomer", NQValue::dictionary({}));
    // Checked before the service is registered: integrated security alone is not enough to allow a
    // logout.
    EXPECT_FALSE(NQSecurityHelper::canLogoutEntryPoint(secured));
    EXPECT_FALSE(NQSecurityHelper::canLogoutEntryPoint(nullptr));

    ScopedSecurityService registered(std::make_shared<RecordingSecurityService>());
    EXPECT_TRUE(NQSecurityHelper::canLogoutEntryPoint(secured));
    // This entry point has no appEnableIntSec key at all, and a missing key counts as off.
    EXPECT_FALSE(NQSecurityHelper::canLogoutEntryPoint(open));
    EXPECT_FALSE(NQSecurityHelper::canLogoutEntryPoint(nullptr));
}

TEST_F(NQSecurityHelperTest, TheOptionalScreensAreShownOnlyByAServiceThatOffersThem) {
    EXPECT_FALSE(NQSecurityHelper::showNotAuthorizedObject());
    // The completion must stay uncalled when no screen is shown, so the lambda fails the test if
    // it runs.
    EXPECT_FALSE(
        NQSecurityHelper::showChangePasswordObject([](bool) { ADD_FAILURE() << "no service to call it"; }));
    {
        // This service does not override the two screen functions, so the base class answers for
        // them and the helper reports false. The block ends the registration before the next
        // service goes in.
        ScopedSecurityService registered(std::make_shared<RecordingSecurityService>());
        EXPECT_FALSE(NQSecurityHelper::showNotAuthorizedObject());
        EXPECT_FALSE(NQSecurityHelper::showChangePasswordObject(nullptr));
    }
    auto service = std::make_shared<ScreensSecurityService>();
    ScopedSecurityService registered(service);
    EXPECT_TRUE(NQSecurityHelper::showNotAuthorizedObject());
    EXPECT_EQ(service->notAuthorizedCalls, 1);
    // Starts empty so that a completion that never ran can be told from one that ran with false.
    std::optional<bool> changed;
    EXPECT_TRUE(NQSecurityHelper::showChangePasswordObject([&](bool result) { changed = result; }));
    EXPECT_EQ(changed, true);
    EXPECT_TRUE(NQSecurityHelper::showChangePasswordObject(nullptr));
    // A service that offers the screen but did not show it gives the same false as one that does
    // not offer it.
    service->shown = false;
    EXPECT_FALSE(NQSecurityHelper::showNotAuthorizedObject());
}

// The defaults are permissive: a caller who sets nothing permits anonymous login and token refresh
// and does not force a new login.
TEST(NQSecurityServiceAuthorizationRequestOptions, AFreshRecordIsNotForcedAndAllowsBoth) {
    NQSecurityServiceAuthorizationRequestOptions options;
    EXPECT_FALSE(options.force());
    EXPECT_TRUE(options.anonymousLoginAllowed());
    EXPECT_TRUE(options.refreshTokenAllowed());
    EXPECT_FALSE(options.uiContext());
    EXPECT_FALSE(options.associatedError());

    NQError cause = NQError::defaultNQErrorWithDeveloperDescription("Token expired");
    options.setAssociatedError(cause);
    EXPECT_EQ(options.associatedError()->developerDescription(), "Token expired");
}

TEST(NQSecurityService, TheNotificationNamesAreExported) {
    // The values are spelled out because observers may match on the text. The model key's value is
    // "NQModel" and does not repeat the constant's own name, unlike the two notifications.
    EXPECT_EQ(NQSecurityServiceAuthorizationChangedNotification,
              "NQSecurityServiceAuthorizationChangedNotification");
    EXPECT_EQ(NQSecurityServiceAuthorizationChangedModelKey, "NQModel");
    EXPECT_EQ(NQSecurityServiceLoginDidSucceedNotification, "NQSecurityServiceLoginDidSucceedNotification");
}

} // namespace
