// A work-with object as the application's entry point: the model finds it
// as its entry-point object and the entry point's security check reads its
// level, before and after the cache.

#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQSecurityHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a small application whose entry point is a work-with object, then checks it both as built
// and after a trip through the archive. The security level travels as a property of the work-with
// object, and the entry point carries the flag that turns integrated security on. The security
// helper brings both together through a model made from the application. With no security service
// around, the level alone decides whether an error comes back.
std::shared_ptr<NQApplicationModel> applicationWithEntryPoint(std::string securityLevel) {
    auto level =
        NQWorkWithLevel::make("Customer", std::nullopt, NQWorkWithDetail::make({}, nullptr), nullptr);
    auto workWith = NQWorkWithModel::make(
        "WorkWithCustomer", "Customer", {level}, nullptr,
        NQValue::dictionary({{"@IntegratedSecurityLevel", NQValue::string(std::move(securityLevel))}}));
    auto entryPoint = std::make_shared<NQApplicationEntryPoint_WorkWith>(
        "WorkWithCustomer", NQValue::dictionary({{"appEnableIntSec", NQValue::boolean(true)}}));
    auto settings = std::make_shared<NQApplicationSettings>("1.0", "Carmine", NQObjectType::Theme, "Slide",
                                                            true, NQInterfaceOrientation::Portrait, nullptr,
                                                            std::vector<std::string>{}, std::nullopt);
    // Objects are grouped by type identifier and then keyed by name in lower case, whereas the
    // entry point refers to WorkWithCustomer in mixed case. Finding the entry-point object
    // therefore depends on the lookup bridging that difference.
    return NQApplicationModel::create(
        NQURL::URLWithString("https://apps.example.com/shop/"), 41, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", 1,
        0, 0, entryPoint, {{std::string(NQObjectTypeIdentifierWorkWith), {{"workwithcustomer", workWith}}}},
        std::make_shared<NQResources>(), settings);
}

TEST(NQWorkWithEntryPoint, PassesTheEntryPointChecksBeforeAndAfterTheCache) {
    // Has to live for the whole test: the error expected for SecurityLow depends on there being no
    // security service.
    NQScopedNoObjectsModelServices services;
    for (const std::string level : {"SecurityNone", "SecurityLow"}) {
        auto original = applicationWithEntryPoint(level);
        auto decoded = nqtest::roundTrip<NQApplicationModel>(original);
        ASSERT_NE(decoded, nullptr);
        // Both objects go through identical checks, so anything the archive drops, such as the
        // level or a parent link, shows up as a difference in the decoded one.
        for (const auto& application : {original, decoded}) {
            auto workWith =
                std::dynamic_pointer_cast<NQWorkWithModel>(application->mainEntryPointObjectModel());
            ASSERT_NE(workWith, nullptr) << level;
            EXPECT_EQ(workWith->businessComponent(), "Customer");
            EXPECT_EQ(workWith->parentModelObject(), application);
            ASSERT_NE(workWith->workWithLevelRoot(), nullptr);
            // Follows the links downwards from the root level to its list and back up to the
            // owning work-with object.
            EXPECT_EQ(workWith->workWithLevelRoot()->list()->workWithModel(), workWith);
            // The component was given as Customer, so the lookup by business component has to
            // ignore case.
            EXPECT_EQ(application->workWithForBusinessComponent("CUSTOMER"), workWith);

            auto model = NQModel::create(application);
            std::optional<NQError> error = NQSecurityHelper::missingSecurityServiceError(model);
            if (level == "SecurityNone") {
                EXPECT_EQ(error, std::nullopt);
            } else {
                ASSERT_TRUE(error.has_value());
                EXPECT_EQ(error->developerDescription(), "Application entry point requires authentication "
                                                         "(SecurityLow) but security service is nil.");
            }
            // This validation passes for both levels, including SecurityLow, where the helper has
            // just reported the missing service; the two checks are independent.
            EXPECT_EQ(application->validateApplicationModelSecurityProperties(), std::nullopt);
        }
    }
}

} // namespace
