#include "NQFoundation/bundle/NQUndocumentedConfig.h"

#include "application/NQApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Names = std::set<std::string>;

TEST(NQUndocumentedConfigLibrarySwitches, DefaultsWithoutAnyKey) {
    NQApplicationEnvironment environment;
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames());
    EXPECT_FALSE(NQUndocumentedConfig::storeEmbeddedAppModelFilesInApplicationSupportDirectory());
}

struct DisabledNamesCase {
    const char* name;
    NQValue value;
    std::optional<Names> expected;
};

class NQUndocumentedConfigDisabledNames : public testing::TestWithParam<DisabledNamesCase> {};

TEST_P(NQUndocumentedConfigDisabledNames, AreASetOfTheListedNames) {
    NQApplicationEnvironment environment({{"NQDisabledGridRowIdMatchingByIndexDPNames", GetParam().value}});
    EXPECT_EQ(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NQUndocumentedConfigDisabledNames,
    testing::Values(DisabledNamesCase{"OneString", NQValue::string("Grid1"), Names{"Grid1"}},
                    DisabledNamesCase{"List", NQValue::array({NQValue::string("B"), NQValue::string("A"), NQValue::string("B")}),
                                      Names{"A", "B"}},
                    DisabledNamesCase{"EmptyList", NQValue::array({}), std::nullopt}),
    [](const testing::TestParamInfo<DisabledNamesCase>& info) { return std::string(info.param.name); });

TEST(NQUndocumentedConfigLibrarySwitches, DisabledNamesAreReadOnceAndHiddenWhileAPrototypeRuns) {
    NQApplicationEnvironment environment({{"NQDisabledGridRowIdMatchingByIndexDPNames", NQValue::string("Grid1")}});
    EXPECT_EQ(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames(), Names{"Grid1"});
    NQBundle::setMainBundle(NQBundle::bundleWithInfoDictionary(environment.folder(), NQValue::dictionary({})));
    EXPECT_EQ(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames(), Names{"Grid1"});
    NQUtilities::setIsZMW(true);
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames());
}

TEST(NQUndocumentedConfigLibrarySwitches, ThePrototypingHostNeverReadsTheDisabledNames) {
    NQApplicationEnvironment environment({{"NQDisabledGridRowIdMatchingByIndexDPNames", NQValue::string("Grid1")}});
    NQUtilities::setIsZMWApp(true);
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames());
    NQUtilities::setIsZMWApp(false);
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames());
}

TEST(NQUndocumentedConfigLibrarySwitches, ModelFilesInApplicationSupportNeedAnEmbeddedApplication) {
    {
        NQApplicationEnvironment environment({{"NQEmbeddedAppModelFilesInApplicationSupport", NQValue::boolean(true)}});
        EXPECT_FALSE(NQUndocumentedConfig::storeEmbeddedAppModelFilesInApplicationSupportDirectory());
    }
    NQApplicationEnvironment environment({{"NQEmbeddedAppModelFilesInApplicationSupport", NQValue::string("YES")},
                                          {"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    EXPECT_TRUE(NQUndocumentedConfig::storeEmbeddedAppModelFilesInApplicationSupportDirectory());
}

} // namespace
