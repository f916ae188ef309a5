#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "model/NQModelTestSupport.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "model/userdata/NQUserDataTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nqtest::ApplicationModelSpec;
using nqtest::makeApplicationModel;

std::shared_ptr<NQModel> makeModel(const ApplicationModelSpec& spec = {}) {
    return NQModel::create(std::make_shared<NQModelInfo>(), makeApplicationModel(spec), NQValue());
}

TEST(NQModel, AdoptsItsApplicationModelAndRunsTheHostHooksInOrderUntilOneRefuses) {
    std::vector<std::string> called;
    auto hook = [&called](std::string name, bool answer) {
        return [&called, name, answer](NQModel&, const NQValue& objects) {
            called.push_back(name + ":" + std::string(objects["k"].stringView()));
            return answer;
        };
    };
    const NQValue objects = NQValue::dictionary({{"k", NQValue::string("v")}});
    {
        NQModelInternalOptionals hooks;
        hooks.initializeNQCoreDataCacheWithModelObjects = hook("coreData", true);
        hooks.initializeNQDataLayerWithModelObjects = hook("dataLayer", true);
        hooks.initializeNQModelUpdatesWithModelObjects = hook("updates", true);
        hooks.initializeNQActionsManagerWithModelObjects = hook("actions", true);
        NQScopedInternalOptionals scope(hooks);
        auto applicationModel = makeApplicationModel();
        auto model = NQModel::create(std::make_shared<NQModelInfo>(), applicationModel, objects);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->applicationModel(), applicationModel);
        EXPECT_EQ(model->appModel(), applicationModel);
        EXPECT_EQ(applicationModel->nqModel(), model);
        EXPECT_EQ(called, (std::vector<std::string>{"coreData:v", "dataLayer:v", "updates:v", "actions:v"}));
    }
    called.clear();
    {
        NQModelInternalOptionals hooks;
        hooks.initializeNQCoreDataCacheWithModelObjects = hook("coreData", true);
        hooks.initializeNQModelUpdatesWithModelObjects = hook("updates", false);
        hooks.initializeNQActionsManagerWithModelObjects = hook("actions", true);
        NQScopedInternalOptionals scope(hooks);
        EXPECT_EQ(NQModel::create(std::make_shared<NQModelInfo>(), makeApplicationModel(), objects), nullptr);
        EXPECT_EQ(called, (std::vector<std::string>{"coreData:v", "updates:v"}));
    }
}

struct StyleCase {
    std::string name;
    ApplicationModelSpec spec;
    bool darkDevice;
    std::string expected; // "" is the default theme
};

void PrintTo(const StyleCase& c, std::ostream* stream) {
    *stream << c.name;
}

std::vector<StyleCase> styleCases() {
    const auto carmine = NQTheme::create("Carmine", {}, {}, std::nullopt, "CarmineDark");
    const auto carmineDark = NQTheme::create("CarmineDark");
    const auto ocean = NQTheme::create("Ocean");
    const NQValue oceanEntryPoint =
        NQValue::dictionary({{std::string(NQAppEntryPointProperty::appThemeName), NQValue::string("Ocean")}});
    const NQValue darkScheme =
        NQValue::dictionary({{std::string(NQAppEntryPointProperty::appBaseColorScheme), NQValue::integer(2)}});
    const NQValue preferredScheme = NQValue::dictionary(
        {{std::string(NQAppEntryPointProperty::appPreferredColorSchemeEnabled), NQValue::boolean(true)}});

    auto spec = [&](std::optional<std::string> settings, NQValue properties,
                    std::vector<std::shared_ptr<NQTheme>> themes) {
        ApplicationModelSpec s;
        s.settingsStyleObjectName = std::move(settings);
        s.entryPointProperties = std::move(properties);
        s.themes = std::move(themes);
        return s;
    };
    return {
        {"NothingNamedGivesTheDefaultTheme", spec(std::nullopt, {}, {carmine}), false, ""},
        {"TheSettingsNameTheStyleObject", spec("carmine", oceanEntryPoint, {carmine, ocean}), false, "Carmine"},
        {"ElseTheEntryPointNamesIt", spec(std::nullopt, oceanEntryPoint, {carmine, ocean}), false, "Ocean"},
        {"AnUnknownSettingsNameFallsBackToTheEntryPoint", spec("Missing", oceanEntryPoint, {ocean}), false, "Ocean"},
        {"AnUnknownNameEverywhereGivesTheDefaultTheme", spec("Missing", {}, {ocean}), false, ""},
        {"ADarkBaseSchemeTakesTheDarkTheme", spec("Carmine", darkScheme, {carmine, carmineDark}), false, "CarmineDark"},
        {"AMissingDarkThemeKeepsTheLightOne", spec("Carmine", darkScheme, {carmine}), false, "Carmine"},
        {"TheDeviceAppearanceCountsWithThePreferredScheme", spec("Carmine", preferredScheme, {carmine, carmineDark}),
         true, "CarmineDark"},
        {"ALightDeviceKeepsTheLightTheme", spec("Carmine", preferredScheme, {carmine, carmineDark}), false, "Carmine"},
        {"TheDeviceAppearanceAloneDoesNotCount", spec("Carmine", {}, {carmine, carmineDark}), true, "Carmine"},
    };
}

class NQModelStyleObject : public testing::TestWithParam<StyleCase> {};

TEST_P(NQModelStyleObject, IsChosenByTheSettingsTheEntryPointAndTheAppearance) {
    const StyleCase& c = GetParam();
    NQScopedDevice device;
    NQDevice::setDarkAppearance(c.darkDevice);
    auto model = makeModel(c.spec);
    ASSERT_NE(model, nullptr);
    auto styleObject = model->currentStyleObject();
    ASSERT_NE(styleObject, nullptr);
    EXPECT_EQ(styleObject->name().value_or(""), c.expected);
    if (c.expected.empty()) {
        EXPECT_EQ(styleObject, NQTheme::defaultTheme());
    }
    EXPECT_FALSE(model->currentStyleObjectIsRuntime());
}

INSTANTIATE_TEST_SUITE_P(Table, NQModelStyleObject, testing::ValuesIn(styleCases()),
                         [](const testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

TEST(NQModel, ADarkAppearanceChangeRecomputesOnlyAChoiceNotMadeAtRunTime) {
    NQScopedDevice device;
    ApplicationModelSpec spec;
    spec.settingsStyleObjectName = "Carmine";
    spec.entryPointProperties = NQValue::dictionary(
        {{std::string(NQAppEntryPointProperty::appPreferredColorSchemeEnabled), NQValue::boolean(true)}});
    auto carmine = NQTheme::create("Carmine", {}, {}, std::nullopt, "CarmineDark");
    auto ocean = NQTheme::create("Ocean");
    spec.themes = {carmine, NQTheme::create("CarmineDark"), ocean};
    auto model = makeModel(spec);
    NQScopedCurrentModel current(model);
    int changes = 0;
    auto token = NQNotificationCenter::defaultCenter()->addObserver(
        NQModelDidChangeCurrentStyleObjectNotification, model, [&changes](const NQNotification&) { ++changes; });

    EXPECT_EQ(model->currentStyleObject(), carmine);
    NQDevice::setDarkAppearance(true);
    model->onExecutionEnvironmentDarkUIStyleChanged();
    EXPECT_EQ(model->currentStyleObject()->name(), "CarmineDark");
    EXPECT_EQ(changes, 1);

    model->setCurrentStyleObject(ocean);
    EXPECT_TRUE(model->currentStyleObjectIsRuntime());
    EXPECT_EQ(changes, 2);
    NQDevice::setDarkAppearance(false);
    model->onExecutionEnvironmentDarkUIStyleChanged();
    EXPECT_EQ(model->currentStyleObject(), ocean) << "a choice made at run time stays";
    EXPECT_EQ(changes, 2);
}

TEST(NQModel, ALaterBuildAfterTheUserChangedTheLanguageClearsTheCacheOnce) {
    NQScopedDevice device;
    nqtest::ScopedStorageService storage;
    NQDevice::setPreferredLanguages({"en-US"});
    auto model = makeModel();
    std::atomic<int> cleared{0};
    auto token = NQNotificationCenter::defaultCenter()->addObserver(
        NQModelDidClearCacheNotification, model, [&cleared](const NQNotification&) { ++cleared; });

    EXPECT_FALSE(model->clearCacheIfRequired()) << "the first build only stores the locale and language";
    EXPECT_FALSE(model->clearCacheIfRequired());
    NQDevice::setPreferredLanguages({"es-UY", "en-US"});
    EXPECT_TRUE(model->clearCacheIfRequired());
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return cleared.load() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(model->internal_userData()["nq.mode.lastLanguage"].stringView(), "es-UY");
    EXPECT_FALSE(model->clearCacheIfRequired());
}

} // namespace
