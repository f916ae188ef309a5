/*
 * Checks how applications are identified and told apart: by key text, by comparison, as embedded
 * or mini apps, and by the settings version of the current model. Small factories build
 * descriptors, models and mini-program applications, so that a case spells out only the parts that
 * matter to it. The key and comparison cases need no setup. The others read the bundle or the
 * current model, so they create an NQApplicationEnvironment first and keep it alive until their
 * last check.
 */
#include "NQObjectsModel/application/NQApplicationHelper.h"

#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/application/NQMiniAppProgramId.h"
#include "NQObjectsModel/application/NQMiniProgramApplication.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "application/NQApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

// In an application key this kind is written as 1, while the kind made by menu() is written as 0.
std::shared_ptr<NQApplicationEntryPoint> workWith(std::string name) {
    return std::make_shared<NQApplicationEntryPoint_WorkWith>(std::move(name), NQValue());
}

std::shared_ptr<NQApplicationEntryPoint> menu(std::string name) {
    return std::make_shared<NQApplicationEntryPoint_Menu>(std::move(name), NQValue());
}

// Either part can be left out: no URL gives a descriptor without a server, and a null entry point
// leaves its list unset. Text that does not parse as a URL also ends up as no server, without any
// failure, so a mistyped address would quietly change what a case tests.
std::shared_ptr<NQApplication> application(std::optional<std::string> url,
                                           std::shared_ptr<NQApplicationEntryPoint> entryPoint) {
    auto descriptor =
        std::make_shared<NQApplicationDescriptor>(url ? NQURL::URLWithString(*url) : std::optional<NQURL>());
    if (entryPoint) {
        descriptor->setEntryPoints({std::move(entryPoint)});
    }
    return descriptor;
}

TEST(NQApplicationHelperKey, JoinsEntryPointNameTypeAndServerURL) {
    EXPECT_EQ(NQApplicationHelper::applicationKey(application("https://example.com/app/", workWith("Customers"))),
              "Customers-1::https://example.com/app/");
    EXPECT_EQ(NQApplicationHelper::applicationKey(application("https://example.com/", menu("Main"))),
              "Main-0::https://example.com/");
    // Missing parts are written as "(null)" and the type falls back to 0, the number a menu also
    // has. A null application gives the same key as one without server and entry point, so the key
    // cannot tell those two apart.
    EXPECT_EQ(NQApplicationHelper::applicationKey(application(std::nullopt, nullptr)), "(null)-0::(null)");
    EXPECT_EQ(NQApplicationHelper::applicationKey(nullptr), "(null)-0::(null)");
}

struct ComparisonCase {
    // Also becomes the generated test name, so it has to be unique in the table and made of
    // characters googletest accepts there: letters, digits and underscores.
    const char* name;
    std::shared_ptr<NQApplication> left;
    std::shared_ptr<NQApplication> right;
    bool equal;
};

class NQApplicationHelperComparison : public testing::TestWithParam<ComparisonCase> {};

TEST_P(NQApplicationHelperComparison, ComparesServerEntryPointTypeAndName) {
    const ComparisonCase& example = GetParam();
    // Comparison has to be symmetric, so each pair is checked in both orders. This matters most
    // for the rows where only one side lacks something.
    EXPECT_EQ(NQApplicationHelper::compareApplication(example.left, example.right), example.equal);
    EXPECT_EQ(NQApplicationHelper::compareApplication(example.right, example.left), example.equal);
}

// Entry point names match regardless of case, so Customers equals CUSTOMERS, but a trailing slash
// alone makes two servers differ. Something missing on both sides counts as equal, be it the
// application, the server or the entry point. Missing on one side only, it counts as different.
INSTANTIATE_TEST_SUITE_P(
    Table, NQApplicationHelperComparison,
    testing::Values(
        ComparisonCase{"BothAbsent", nullptr, nullptr, true},
        ComparisonCase{"OneAbsent", application("https://a.com/", menu("Main")), nullptr, false},
        ComparisonCase{"NamesDifferInCase", application("https://a.com/", workWith("Customers")),
                       application("https://a.com/", workWith("CUSTOMERS")), true},
        ComparisonCase{"OneWithoutServer", application("https://a.com/", workWith("Customers")),
                       application(std::nullopt, workWith("Customers")), false},
        ComparisonCase{"BothWithoutServer", application(std::nullopt, menu("Main")),
                       application(std::nullopt, menu("main")), true},
        ComparisonCase{"ServersDiffer", application("https://a.com/", menu("Main")),
                       application("https://b.com/", menu("Main")), false},
        ComparisonCase{"ServersDifferInTrailingSlash", application("https://a.com/x", menu("Main")),
                       application("https://a.com/x/", menu("Main")), false},
        ComparisonCase{"TypesDiffer", application("https://a.com/", menu("Main")),
                       application("https://a.com/", workWith("Main")), false},
        ComparisonCase{"NamesDiffer", application("https://a.com/", menu("Main")),
                       application("https://a.com/", menu("Other")), false},
        ComparisonCase{"BothWithoutEntryPoint", application("https://a.com/", nullptr),
                       application("https://a.com/", nullptr), true},
        ComparisonCase{"OneWithoutEntryPoint", application("https://a.com/", menu("Main")),
                       application("https://a.com/", nullptr), false}),
    [](const testing::TestParamInfo<ComparisonCase>& info) { return std::string(info.param.name); });

// Only the UUID varies between models made here, so a different answer for two of them can come
// only from it.
std::shared_ptr<NQApplicationModel> modelWithUUID(std::optional<std::string> uuid) {
    return NQApplicationModel::create(NQURL::URLWithString("https://example.com/"), 41, std::move(uuid), 1, 0, 0,
                                      menu("Main"), {}, nullptr, std::make_shared<NQApplicationSettings>());
}

// The entry point is given as one text, the dashboard type identifier, a hyphen and the name. The
// URLs are dereferenced without a check, which relies on these literals being parseable.
std::shared_ptr<NQMiniProgramApplication> miniAppApplication() {
    auto information = NQMiniAppInformation("shop", "Shop", "", std::nullopt,
                                            *NQURL::URLWithString("https://cdn.example.com/shop.nqqv"),
                                            std::string(NQObjectTypeIdentifierDashboard) + "-Main",
                                            *NQURL::URLWithString("https://shop.example.com/"), "sig", 4, std::nullopt,
                                            std::nullopt);
    return NQMiniProgramApplication::create(NQMiniAppProgramId::create(information));
}

// Two things count as embedded: an NQDefaultApplication, and a model that carries its placeholder
// UUID. A model with another UUID, a plain descriptor, a mini app and null do not.
TEST(NQApplicationHelperEmbedded, OnlyDefaultApplicationsAndEmbeddedModelsInABundleWithAnEmbeddedApplication) {
    // With mini programs switched on, the mini app below is refused for what it is and not because
    // the feature is off.
    NQApplicationEnvironment environment(
        {{"NQDefaultServerMainEntryPoint", NQValue::string("x")}, {"NQMiniprogramsEnabled", NQValue::boolean(true)}});
    EXPECT_TRUE(NQApplicationHelper::isEmbeddedApplication(std::make_shared<NQDefaultApplication>()));
    EXPECT_TRUE(NQApplicationHelper::isEmbeddedApplication(modelWithUUID(std::string(NQDefaultApplication::placeholderUUID))));
    EXPECT_FALSE(NQApplicationHelper::isEmbeddedApplication(modelWithUUID("A-UUID")));
    EXPECT_FALSE(NQApplicationHelper::isEmbeddedApplication(application("https://a.com/", menu("Main"))));
    EXPECT_FALSE(NQApplicationHelper::isEmbeddedApplication(miniAppApplication()));
    EXPECT_FALSE(NQApplicationHelper::isEmbeddedApplication(nullptr));
}

// The same two applications that count as embedded in the test above are refused here, since the
// bundle has no entry for a default server entry point. The answer depends on the bundle as well
// as on the application.
TEST(NQApplicationHelperEmbedded, NothingIsEmbeddedWithoutAnEmbeddedApplication) {
    NQApplicationEnvironment environment;
    EXPECT_FALSE(NQApplicationHelper::isEmbeddedApplication(std::make_shared<NQDefaultApplication>()));
    EXPECT_FALSE(NQApplicationHelper::isEmbeddedApplication(modelWithUUID(std::string(NQDefaultApplication::placeholderUUID))));
}

TEST(NQApplicationHelperMiniApp, MiniAppsAreRecognisedOnlyWhileMiniProgramsAreEnabled) {
    {
        // The inner block ends this environment before the next one is made. The switch is
        // computed once per process, so without that the second half could still see mini programs
        // as enabled.
        NQApplicationEnvironment environment({{"NQMiniprogramsEnabled", NQValue::boolean(true)}});
        EXPECT_TRUE(NQApplicationHelper::isMiniAppApplication(miniAppApplication()));
        // This one is made from a server URL, a name and a type instead of mini-app information.
        // It is a mini program but not a mini app, so the class alone does not decide the answer.
        EXPECT_FALSE(NQApplicationHelper::isMiniAppApplication(NQMiniProgramApplication::create(NQMiniProgramId::create(
            *NQURL::URLWithString("https://mini.example.com/"), "Main", NQApplicationEntryPointType::Menu))));
        EXPECT_FALSE(NQApplicationHelper::isMiniAppApplication(application("https://a.com/", menu("Main"))));
        EXPECT_FALSE(NQApplicationHelper::isMiniAppApplication(nullptr));
    }
    // The same kind of application that was recognised above is refused once the bundle no longer
    // enables mini programs.
    NQApplicationEnvironment environment;
    EXPECT_FALSE(NQApplicationHelper::isMiniAppApplication(miniAppApplication()));
}

TEST(NQApplicationHelperMetadataVersion, ComparesTheCurrentModelsSettingsVersion) {
    NQApplicationEnvironment environment;
    EXPECT_EQ(NQApplicationHelper::compareCurrentMetadataVersionToVersion(""), 0);
    // Without a current model there is no version to read, and the result is that of a version
    // lower than 1.
    EXPECT_EQ(NQApplicationHelper::compareCurrentMetadataVersionToVersion("1"), -1);
    auto settings = std::make_shared<NQApplicationSettings>("2.5", std::nullopt, NQObjectType::None, std::nullopt,
                                                            false, NQInterfaceOrientation::Any, nullptr,
                                                            std::vector<std::string>{}, std::nullopt);
    auto model = NQApplicationModel::create(std::nullopt, 41, "u", 1, 0, 0, menu("Main"), {}, nullptr, settings);
    // The version is read through the current model, which is shared by the whole process, so it
    // has to be set before the comparisons. The environment's scoped member takes care of it
    // afterwards.
    NQModel::setCurrentModel(NQModel::create(model));
    // The sign tells where the current version stands against the argument. Parts compare as
    // numbers, so 2.5 is below 2.10 because 5 is less than 10. A missing last part counts as 0,
    // which makes 2.5 equal to 2.5.0.
    EXPECT_EQ(NQApplicationHelper::compareCurrentMetadataVersionToVersion("2.10"), -1);
    EXPECT_EQ(NQApplicationHelper::compareCurrentMetadataVersionToVersion("2.5.0"), 0);
    EXPECT_EQ(NQApplicationHelper::compareCurrentMetadataVersionToVersion("2.4"), 1);
}

} // namespace
