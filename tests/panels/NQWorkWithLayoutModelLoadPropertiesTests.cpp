// The selection keys of a layout variant and the order of variants.

#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadProperties.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nqtest::json;
using Properties = NQWorkWithLayoutModelLoadProperties;
using Mode = Properties::ModeType;

// The position in this list is the platform index. A variant that names no platform gets the
// list's size, here 2, which sorts after the known ones.
const std::vector<std::string> platforms{"Phone", "Tablet"};

// The fields after applies are compared only when keys are made, so the refused cases leave them
// at their defaults.
struct KeysCase {
    std::string metadata;
    bool applies;
    Mode mode = Mode::View;
    uint64_t platformIndex = 0;
    NQInterfaceOrientation orientation = NQInterfaceOrientation::Portrait;
};

// Text is matched with its case, so "phone" and "view" are refused. A missing or empty platform
// means any platform, but a platform of another type, such as 3, rules the variant out. Mode and
// orientation have no such default.
TEST(NQWorkWithLayoutModelLoadProperties, AVariantAppliesWithAModeAnOrientationAndAKnownPlatform) {
    const KeysCase cases[] = {
        {R"({"@Type": "View", "@Orientation": "Portrait", "@Platform": "Tablet"})", true, Mode::View, 1},
        {R"({"@Type": "Edit", "@Orientation": "Landscape"})", true, Mode::Edit, 2,
         NQInterfaceOrientation::Landscape},
        {R"({"@Type": "Any Mode", "@Orientation": "Any Orientation", "@Platform": ""})", true, Mode::AnyMode,
         2, NQInterfaceOrientation::Any},
        {R"({"@Type": "Any Mode", "@Orientation": "Any Orientation", "@Platform": 3})", false},
        {R"({"@Type": "View", "@Orientation": "Portrait", "@Platform": "phone"})", false},
        {R"({"@Type": "view", "@Orientation": "Portrait"})", false},
        {R"({"@Orientation": "Portrait"})", false},
        {R"({"@Type": "View", "@Orientation": "Upside Down"})", false},
        {R"({"@Type": "View"})", false},
        {R"(["View", "Portrait"])", false},
    };
    for (const KeysCase& test : cases) {
        SCOPED_TRACE(test.metadata);
        auto keys = Properties::layoutModelLoadPropertiesFromMetadata(json(test.metadata), platforms);
        ASSERT_EQ(keys != nullptr, test.applies);
        if (keys) {
            EXPECT_EQ(keys->modeType(), test.mode);
            EXPECT_EQ(keys->platformIndex(), test.platformIndex);
            EXPECT_EQ(keys->orientation(), test.orientation);
            // The variant's metadata is kept whole, so the layout can be read from it after the
            // choice.
            EXPECT_EQ(keys->metadata(), json(test.metadata));
        }
    }
}

TEST(NQWorkWithLayoutModelLoadProperties, VariantsSortByPlatformThenModeThenOrientation) {
    using O = NQInterfaceOrientation;
    // Platform outweighs the rest: the entry for any mode on platform 0 comes before View on
    // platform 1. Within a platform the order is View, Edit, any mode, then portrait, landscape,
    // any orientation, so the specific comes before the general.
    const std::pair<Mode, uint64_t> modes[] = {
        {Mode::AnyMode, 0}, {Mode::View, 1}, {Mode::Edit, 1}, {Mode::AnyMode, 1}};
    std::vector<std::shared_ptr<Properties>> sorted;
    for (auto [mode, platform] : modes) {
        for (O orientation : {O::Portrait, O::Landscape, O::Any}) {
            if (platform == 1 || orientation == O::Any) {
                sorted.push_back(std::make_shared<Properties>(mode, platform, orientation, NQValue()));
            }
        }
    }
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        SCOPED_TRACE(sorted[i]->description());
        // A null argument sorts last.
        EXPECT_EQ(sorted[i]->compare(nullptr), -1);
        EXPECT_EQ(sorted[i]->compare(sorted[i].get()), 0);
        // Checks each of the 45 pairs of the ten entries both ways, so the order is strict and
        // symmetric.
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            EXPECT_EQ(sorted[i]->compare(sorted[j].get()), -1) << j;
            EXPECT_EQ(sorted[j]->compare(sorted[i].get()), 1) << j;
        }
    }
}

} // namespace
