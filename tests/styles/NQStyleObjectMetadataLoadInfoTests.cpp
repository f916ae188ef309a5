/*
 * Tests how a style object's load record works out the closure of its dependencies. The closure
 * tests build a map from lower-cased name to record, compute with that map, then read the closure
 * that the call stored on the records. The validation tests instead pass a proposed name, type and
 * dependencies with a list of existing objects. Errors are compared by their developer text, with
 * an empty string for success.
 */
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Info = NQStyleObjectMetadataLoadInfo;

// Design-system infos from {name, imports}, keyed by lower-cased name.
Info::InfosByName
designSystems(const std::vector<std::pair<std::string, std::vector<std::string>>>& objects) {
    Info::InfosByName infos;
    for (const auto& [name, imports] : objects) {
        // Dependencies are looked up by lower-cased key, so "CORE" finds the record of "Core".
        // Names differing only in case would overwrite each other here.
        infos[NQString::lowercase(name)] =
            std::make_shared<Info>(name, NQObjectType::DesignSystem, NQValue::dictionary({}), imports);
    }
    return infos;
}

std::string description(const std::optional<NQError>& error) {
    return error ? error->developerDescription().value_or("") : "";
}

TEST(NQStyleObjectMetadataLoadInfo, KeepsWhatItIsGivenAndHasNoClosureUntilComputed) {
    const Info info("Dark", NQObjectType::Theme, NQValue::dictionary({{"Name", NQValue::string("Dark")}}),
                    std::vector<std::string>{"Light"});
    EXPECT_EQ(info.name(), "Dark");
    EXPECT_EQ(info.type(), NQObjectType::Theme);
    EXPECT_TRUE(info.metadata().isDictionary());
    EXPECT_EQ(info.dependsOn(), std::vector<std::string>{"Light"});
    EXPECT_FALSE(info.allDependsOn().has_value());
    EXPECT_EQ(description(info.cyclicDependenciesError()), "Style Object 'Dark' has cyclic dependencies");
}

TEST(NQStyleObjectMetadataLoadInfo, WithoutDependenciesTheClosureIsEmpty) {
    auto infos = designSystems({{"Plain", {}}});
    // A missing dependency list and an empty one must end alike: with a closure that is present
    // but empty.
    infos["bare"] =
        std::make_shared<Info>("Bare", NQObjectType::Theme, NQValue::dictionary({}), std::nullopt);
    for (const auto& [key, info] : infos) {
        EXPECT_EQ(info->calculatedAllDependsOnFrom(infos), std::nullopt) << key;
        EXPECT_EQ(info->allDependsOn(), std::set<std::string>{}) << key;
    }
}

TEST(NQStyleObjectMetadataLoadInfo, TheClosureHoldsEveryDependencyLowerCased) {
    // Core is reached twice, through Base and through Icons spelled "CORE", yet the set holds it
    // once, as "core".
    auto infos =
        designSystems({{"Brand", {"Base", "Icons"}}, {"Base", {"Core"}}, {"Icons", {"CORE"}}, {"Core", {}}});
    ASSERT_EQ(infos.at("brand")->calculatedAllDependsOnFrom(infos), std::nullopt);
    EXPECT_EQ(infos.at("brand")->allDependsOn(), (std::set<std::string>{"base", "core", "icons"}));
    // The dependencies met on the way have theirs.
    EXPECT_EQ(infos.at("base")->allDependsOn(), std::set<std::string>{"core"});
    EXPECT_EQ(infos.at("core")->allDependsOn(), std::set<std::string>{});
}

TEST(NQStyleObjectMetadataLoadInfo, CyclesOfAnyLengthAreRefusedNamingTheObjectWhoseDependencyLeadsBack) {
    struct Case {
        std::vector<std::pair<std::string, std::vector<std::string>>> objects;
        std::string computed;
        std::string named;
    };
    // In the last case the walk starts at A, but the loop is B to C and back to B. C is named, and
    // A merely leads into the loop.
    const std::vector<Case> cases = {
        {{{"A", {"a"}}}, "a", "A"},
        {{{"A", {"B"}}, {"B", {"A"}}}, "a", "B"},
        {{{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}}, "a", "C"},
        {{{"A", {"B"}}, {"B", {"C"}}, {"C", {"B"}}}, "a", "C"},
    };
    for (const Case& testCase : cases) {
        auto infos = designSystems(testCase.objects);
        EXPECT_EQ(description(infos.at(testCase.computed)->calculatedAllDependsOnFrom(infos)),
                  "Style Object '" + testCase.named + "' has cyclic dependencies")
            << testCase.named;
        // A refused computation must leave no partial closure on any object it passed, because a
        // stored closure counts as finished.
        for (const auto& [key, info] : infos) {
            EXPECT_FALSE(info->allDependsOn().has_value()) << key;
        }
    }
}

TEST(NQStyleObjectMetadataLoadInfo, AClosureComputedBeforeThatLeadsBackIsACycle) {
    auto infos = designSystems({{"A", {"B"}}, {"B", {"A"}}});
    // With B's closure preset, A finds its own key in that set, so the error names A and not B as
    // in the walked cycle above.
    infos.at("b")->setAllDependsOn(std::set<std::string>{"a"});
    EXPECT_EQ(description(infos.at("a")->calculatedAllDependsOnFrom(infos)),
              "Style Object 'A' has cyclic dependencies");
}

TEST(NQStyleObjectMetadataLoadInfo, ADependencyAmongNoInfoIsNotLoaded) {
    // Core comes first and is found; Base has no entry in the map. The one missing name is enough
    // to leave Brand without a closure.
    auto infos = designSystems({{"Brand", {"Core", "Base"}}, {"Core", {}}});
    EXPECT_EQ(description(infos.at("brand")->calculatedAllDependsOnFrom(infos)),
              "Style Object 'Brand' dependency 'Base' not loaded");
    EXPECT_FALSE(infos.at("brand")->allDependsOn().has_value());
}

TEST(NQStyleObjectMetadataLoadInfo, ValidationOfANewStyleObject) {
    // Day depends on Night through its dark theme name. The null entry checks that a gap in the
    // list does no harm.
    const std::vector<std::shared_ptr<NQStyleKBObject>> existing = {
        NQTheme::create("Day", {}, {}, std::nullopt, "Night"), NQTheme::create("Night"),
        NQTheme::create("Dusk"), std::make_shared<NQDesignSystemObject>("Core"),
        nullptr};
    struct Case {
        std::string name;
        NQObjectType type;
        std::vector<std::string> dependsOn;
        std::string error;
    };
    // Brand is not among the existing objects, so "brand" counts as a cycle, not as a missing
    // dependency, only because the new object joins the lookup. Night depending on Day closes the
    // loop Night, Day, Night.
    const std::vector<Case> cases = {
        {"Brand", NQObjectType::DesignSystem, {}, ""},
        {"Brand", NQObjectType::DesignSystem, {"CORE"}, ""},
        {"Brand", NQObjectType::DesignSystem, {"Base"}, "Style Object 'Brand' dependency 'Base' not loaded"},
        {"Brand", NQObjectType::DesignSystem, {"brand"}, "Style Object 'Brand' has cyclic dependencies"},
        {"Night", NQObjectType::Theme, {"Dusk"}, ""},
        {"Night", NQObjectType::Theme, {"Day"}, "Style Object 'Night' has cyclic dependencies"},
        // The new object stands in for the existing one of its name.
        {"core", NQObjectType::DesignSystem, {"Dusk"}, ""},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(description(Info::validateStyleObjectName(testCase.name, testCase.type, testCase.dependsOn,
                                                            existing)),
                  testCase.error)
            << testCase.name;
    }
}

TEST(NQStyleObjectMetadataLoadInfo, ValidationWithoutNamesHoldsWhateverTheExistingObjects) {
    // Day and Night name each other as dark theme. That loop goes unreported until Brand depends
    // on Day and so reaches it.
    const std::vector<std::shared_ptr<NQStyleKBObject>> cyclic = {
        NQTheme::create("Day", {}, {}, std::nullopt, "Night"), NQTheme::create("Night", {}, {}, std::nullopt, "Day")};
    EXPECT_EQ(Info::validateStyleObjectName("Brand", NQObjectType::DesignSystem, {}, cyclic), std::nullopt);
    EXPECT_EQ(
        description(Info::validateStyleObjectName("Brand", NQObjectType::DesignSystem, {"Day"}, cyclic)),
        "Style Object 'Night' has cyclic dependencies");
}

} // namespace
