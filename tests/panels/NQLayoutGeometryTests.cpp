/*
 * Checks the small value records that layout elements are built from: rectangles, alignment,
 * expandable bounds, container sizes and boolean flags. Metadata goes in as JSON text, through a
 * constructor or the metadata helper, and the tests look at the record that comes out, then often
 * at its copy from an archive. Records for alignment, bounds and sizes are left out as null when
 * they would hold only defaults, and their static accessors answer those defaults for null.
 * Hand-written archives show which stored values make decoding fail.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutRectangle.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAlignmentHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainerLayoutHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementExpandableBoundsHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

using nqtest::json;
using Helper = NQWorkWithLayoutElementMetadataHelper;
using Bounds = NQWorkWithLayoutElementExpandableBoundsHelper;
using Sizes = NQWorkWithLayoutElementContainerLayoutHelper;

// A side is its absolute part plus a percentage of the container: the width is 0 + 50% of 300 =
// 150. A field missing from a dictionary counts as 0, so the height is 0. Metadata that is no
// dictionary, such as null or an array, gives a rectangle that fills the container instead, as the
// default constructor does.
TEST(NQLayoutRectangleTests, ComputesFramesInsideTheContainer) {
    const NQLayoutRectangle rectangle(json(R"({"@x": 10, "@widthRelative": 50})"));
    EXPECT_DOUBLE_EQ(rectangle.computedX(300), 10);
    EXPECT_DOUBLE_EQ(rectangle.computedWidth(300), 150);
    EXPECT_DOUBLE_EQ(rectangle.computedHeight(200), 0);
    EXPECT_EQ(NQLayoutRectangle(NQValue()).computedFrame(300, 200), (NQLayoutFrame{0, 0, 300, 200}));
    EXPECT_EQ(NQLayoutRectangle(json("[1]")).computedFrame(30, 20), (NQLayoutFrame{0, 0, 30, 20}));
    EXPECT_EQ(NQLayoutRectangle().computedFrame(30, 20), (NQLayoutFrame{0, 0, 30, 20}));
}

TEST(NQLayoutRectangleTests, ReadsEveryFieldAndClampsSizes) {
    const NQLayoutRectangle rectangle(json(
        R"({"@x": 1, "@y": 2, "@xRelative": 10, "@yRelative": 20, "@width": -50, "@height": 4,
            "@widthRelative": 5, "@heightRelative": 50, "@extra": 9})"));
    // Worked out for a container of 100 by 10: x is 1 + 10% of 100 = 11, y is 2 + 20% of 10 = 4,
    // and the height is 4 + 50% of 10 = 9. The width would be -50 + 5 = -45 and is clamped to 0.
    EXPECT_EQ(rectangle.computedFrame(100, 10), (NQLayoutFrame{11, 4, 0, 9}));
    // Text that is not a number reads as 0.
    EXPECT_EQ(NQLayoutRectangle(json(R"({"@width": "x"})")).computedWidth(100), 0);
    NQMutableLayoutRectangle mutableRectangle;
    // NaN fails every ordered comparison, so a clamp has to be written with care to turn it into
    // 0.
    mutableRectangle.setWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(mutableRectangle.computedWidth(100), 0);
}

TEST(NQLayoutRectangleTests, DescribesItsValues) {
    const NQLayoutRectangle rectangle(json(R"({"@x": 1.5})"));
    const std::string description = rectangle.description();
    EXPECT_EQ(description.front(), '<');
    // Each field stands on its own line with three decimals. The text is searched for, not
    // compared whole, so what comes between the opening bracket and x is left open.
    EXPECT_NE(description.find("\n\tx: 1.500\n\ty: 0.000\n\txRelative: 0.000"), std::string::npos)
        << description;
    EXPECT_NE(description.find("\n\theightRelative: 0.000>"), std::string::npos) << description;
}

TEST(NQLayoutRectangleTests, ArchivesInSinglePrecision) {
    const auto rectangle = std::make_shared<NQLayoutRectangle>(
        json(R"({"@x": 0.1, "@y": 2, "@xRelative": 3, "@yRelative": 4, "@width": 5, "@height": 6,
                 "@widthRelative": 7, "@heightRelative": 8})"));
    const auto decoded = nqtest::roundTrip<NQLayoutRectangle>(rectangle);
    ASSERT_NE(decoded, nullptr);
    // 0.1 has no exact binary form, so it comes back as the nearest float widened to double. The
    // other fields are small whole numbers, which a float holds exactly.
    EXPECT_EQ(decoded->x(), static_cast<double>(0.1f));
    EXPECT_EQ(decoded->computedFrame(100, 100), rectangle->computedFrame(100, 100));
    EXPECT_EQ(decoded->heightRelative(), 8);
}

// Comparing the returned pointers compares instances, not contents. What counts is the values
// read: the order of the keys, 50 against 50.0 and 1 against the text "1" make no difference.
TEST(NQLayoutRectangleTests, EqualRectanglesReadAreOneInstance) {
    const auto first = NQLayoutRectangle::sharedWithMetadata(json(R"({"@x": 1, "@widthRelative": 50})"));
    EXPECT_EQ(NQLayoutRectangle::sharedWithMetadata(json(R"({"@widthRelative": 50.0, "@x": "1"})")), first);
    EXPECT_EQ(first->className(), "NQLayoutRectangle");
    EXPECT_EQ(first->computedFrame(200, 100),
              NQLayoutRectangle(json(R"({"@x": 1, "@widthRelative": 50})")).computedFrame(200, 100));
    EXPECT_EQ(NQLayoutRectangle::sharedWithMetadata(NQValue()),
              NQLayoutRectangle::sharedWithMetadata(json("[1]")));
    // Each field tells rectangles apart.
    const auto base = NQLayoutRectangle::sharedWithMetadata(json("{}"));
    // One field at a time is set to 3 over a base of zeros. A field left out of the comparison
    // would give back the base instance, and one left out of the lookup key would show up in the
    // same way.
    for (const char* field :
         {"@x", "@y", "@xRelative", "@yRelative", "@width", "@height", "@widthRelative", "@heightRelative"}) {
        const auto other =
            NQLayoutRectangle::sharedWithMetadata(json(std::string(R"({")") + field + R"(": 3})"));
        EXPECT_NE(other, base) << field;
        EXPECT_EQ(NQLayoutRectangle::sharedWithMetadata(json(std::string(R"({")") + field + R"(": 3})")),
                  other)
            << field;
    }
}

// With no alignment in the metadata there is no record, and the static accessors answer 0 for
// null. Setting one direction is enough to make a record, whose other code stays 0.
TEST(NQLayoutAlignmentTests, ReadsAndArchivesTheCodes) {
    EXPECT_EQ(Helper::workWithLayoutElementAlignmentHelperFromMetadata(NQLayoutElementMetadata(NQValue())),
              nullptr);
    EXPECT_EQ(Helper::workWithLayoutElementAlignmentHelperFromMetadata(NQLayoutElementMetadata(json("{}"))),
              nullptr);
    const auto alignment = Helper::workWithLayoutElementAlignmentHelperFromMetadata(
        NQLayoutElementMetadata(json(R"({"@hAlign": "Right"})")));
    ASSERT_NE(alignment, nullptr);
    EXPECT_NE(alignment->hAlign(), 0);
    EXPECT_EQ(NQWorkWithLayoutElementAlignmentHelper::vAlign(alignment), 0);
    EXPECT_EQ(NQWorkWithLayoutElementAlignmentHelper::hAlign(nullptr), 0);
    const auto decoded = nqtest::roundTrip<NQWorkWithLayoutElementAlignmentHelper>(alignment);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->hAlign(), alignment->hAlign());
    EXPECT_EQ(decoded->vAlign(), 0);
}

TEST(NQLayoutAlignmentTests, EqualRecordsAreOneInstance) {
    auto alignment = [](const char* text) {
        return Helper::workWithLayoutElementAlignmentHelperFromMetadata(NQLayoutElementMetadata(json(text)));
    };
    const auto right = alignment(R"({"@hAlign": "Right"})");
    // A default that is spelled out equals one that is missing, so both texts lead to the same
    // instance.
    EXPECT_EQ(alignment(R"({"@hAlign": "Right", "@vAlign": "Default"})"), right);
    EXPECT_NE(alignment(R"({"@vAlign": "Bottom"})"), right);
    EXPECT_NE(alignment(R"({"@hAlign": "Right", "@vAlign": "Bottom"})"), right);
    auto bounds = [](const char* text) {
        return Helper::workWithLayoutElementExpandableBoundsHelperFromMetadata(
            NQLayoutElementMetadata(json(text)));
    };
    const auto top = bounds(R"({"@expandDirection": "Top"})");
    // Behind System Bars is the limit that applies anyway, so naming it changes nothing.
    EXPECT_EQ(bounds(R"({"@expandDirection": "Top", "@expandLimit": "Behind System Bars"})"), top);
    EXPECT_NE(bounds(R"({"@expandDirection": "Left"})"), top);
}

TEST(NQLayoutAlignmentTests, ACodeOutOfRangeRefusesTheArchive) {
    // These are the nearest codes outside the range of a byte. Cut down to eight bits, -1 would
    // pass as 255 and 256 as 0, so the range has to be checked before the value is narrowed.
    for (const int64_t code : {int64_t{-1}, int64_t{256}}) {
        EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementAlignmentHelper>(
                      [code](NQKeyedArchiver& coder) { coder.encodeInteger(code, "halign.nq"); }),
                  nullptr)
            << code;
    }
}

TEST(NQLayoutElementFlagsTests, ReadsBooleansWithTheirDefaults) {
    // Only the auto-grow reader takes its default from the caller. The cases set each value
    // against the opposite default, so an answer that merely repeats the default fails.
    EXPECT_TRUE(Helper::workWithLayoutElementAutoGrowFromMetadata(NQLayoutElementMetadata(NQValue()), true));
    EXPECT_FALSE(Helper::workWithLayoutElementAutoGrowFromMetadata(
        NQLayoutElementMetadata(json(R"({"@AutoGrow": "False"})")), true));
    EXPECT_TRUE(Helper::workWithLayoutElementAutoGrowFromMetadata(
        NQLayoutElementMetadata(json(R"({"@AutoGrow": true})")), false));
    EXPECT_FALSE(Helper::workWithLayoutElementPullToRefreshFromMetadata(NQLayoutElementMetadata(NQValue())));
    EXPECT_TRUE(Helper::workWithLayoutElementPullToRefreshFromMetadata(
        NQLayoutElementMetadata(json(R"({"@pullToRefresh": true})"))));
    EXPECT_TRUE(Helper::workWithLayoutElementInverseLoadingFromMetadata(
        NQLayoutElementMetadata(json(R"({"@inverseLoad": true})"))));
    EXPECT_TRUE(Helper::workWithLayoutElementEnableMultipleSelectionFromMetadata(
        NQLayoutElementMetadata(json(R"({"@enableMultipleSelection": true})"))));
    EXPECT_FALSE(Helper::workWithLayoutElementEnableMultipleSelectionFromMetadata(
        NQLayoutElementMetadata(json("{}"))));
}

// The triples hold bounds, direction and limit, in that order. The defaults are handed to the
// reader, and none says that no record is expected.
struct BoundsCase {
    const char* metadata;
    uint8_t defaults[3];
    bool none;
    uint8_t expected[3];
};

TEST(NQLayoutExpandableBoundsTests, ReadsBoundsDirectionAndLimit) {
    // No record is made when the outcome is 2/15/1, while the same null metadata with defaults
    // 1/1/1 does need one. Directions add up as bits: "Top, Left" gives 5, and "Bottom, Right, Up"
    // gives 10 because the unknown Up adds nothing. The separator is a comma and a blank, so
    // "Top,Left" matches no direction and gives 0. Once bounds or direction is 0 the other becomes
    // 0 too, whereas the limit keeps its own value.
    const BoundsCase cases[] = {
        {"null", {2, 15, 1}, true, {2, 15, 1}},
        {"{}", {2, 15, 1}, true, {2, 15, 1}},
        {"null", {1, 1, 1}, false, {1, 1, 1}},
        {R"({"@expandDirection": "Top, Left"})", {2, 15, 1}, false, {2, 5, 1}},
        {R"({"@expandDirection": "Top,Left"})", {2, 15, 1}, false, {0, 0, 1}},
        {R"({"@expandBounds": "None", "@expandLimit": "Behind Application Bars"})",
         {2, 15, 1},
         false,
         {0, 0, 0}},
        {R"({"@expandBounds": "Content & Background", "@expandDirection": "Bottom, Right, Up"})",
         {2, 15, 1},
         false,
         {1, 10, 1}},
        {R"({"@expandDirection": "None"})", {2, 15, 1}, false, {0, 0, 1}},
        {R"({"@expandBounds": "Background Only", "@expandLimit": "Other"})", {1, 15, 0}, false, {2, 15, 0}},
        {R"({"@expandBounds": "Other", "@expandLimit": "Behind System Bars"})", {0, 15, 0}, false, {0, 0, 1}},
    };
    for (const auto& test : cases) {
        const auto helper = Helper::workWithLayoutElementExpandableBoundsHelperFromMetadata(
            NQLayoutElementMetadata(json(test.metadata)), test.defaults[0], test.defaults[1],
            test.defaults[2]);
        EXPECT_EQ(helper == nullptr, test.none) << test.metadata;
        // The static accessors are used because the record may be null, in which case they must
        // answer 2/15/1.
        EXPECT_EQ(Bounds::expandableBounds(helper), test.expected[0]) << test.metadata;
        EXPECT_EQ(Bounds::expandDirection(helper), test.expected[1]) << test.metadata;
        EXPECT_EQ(Bounds::expandLimit(helper), test.expected[2]) << test.metadata;
    }
    // Leaving out the default arguments has to mean the same 2/15/1, or a record would be made
    // here.
    EXPECT_EQ(
        Helper::workWithLayoutElementExpandableBoundsHelperFromMetadata(NQLayoutElementMetadata(json("{}"))),
        nullptr);
}

TEST(NQLayoutExpandableBoundsTests, KeepsBoundsAndDirectionTogether) {
    // The constructor clears both values if either is 0: 0 with 5 loses its direction, and 1 with
    // 0 loses its bounds. The limit is not touched.
    EXPECT_EQ(Bounds(0, 5, 0).expandDirection(), 0);
    EXPECT_EQ(Bounds(1, 0, 1).expandableBounds(), 0);
    EXPECT_EQ(Bounds(1, 0, 1).expandLimit(), 1);
    const Bounds defaults;
    EXPECT_EQ(defaults.expandableBounds(), 2);
    EXPECT_EQ(defaults.expandDirection(), 15);
    EXPECT_EQ(defaults.expandLimit(), 1);
    const auto decoded = nqtest::roundTrip<Bounds>(std::make_shared<Bounds>(1, 6, 0));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->expandableBounds(), 1);
    EXPECT_EQ(decoded->expandDirection(), 6);
    EXPECT_EQ(decoded->expandLimit(), 0);
    // Bounds 0 with direction 4 is a pair the constructor never leaves behind, so decoding refuses
    // it rather than correcting it.
    EXPECT_EQ(nqtest::decodeImpostor<Bounds>([](NQKeyedArchiver& coder) {
                  coder.encodeInt32(0, "expandableBounds");
                  coder.encodeInt32(4, "expandDirections");
              }),
              nullptr);
}

TEST(NQLayoutContainerSizesTests, ReadsSizesAndLeavesOutTheDefaults) {
    EXPECT_EQ(
        Helper::workWithLayoutElementContainerLayoutHelperFromMetadata(NQLayoutElementMetadata(NQValue())),
        nullptr);
    // "100%" is the default itself and "x" cannot be read as a dimension, so it falls back to the
    // default. Nothing is left to store.
    const auto none = Helper::workWithLayoutElementContainerLayoutHelperFromMetadata(
        NQLayoutElementMetadata(json(R"({"@width": "100%", "@height": "x"})")));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Sizes::width(none), (_nqLayoutDimension{100, NQLayoutDimensionUnit::Percent}));
    EXPECT_EQ(Sizes::height(none), (_nqLayoutDimension{100, NQLayoutDimensionUnit::Percent}));
    EXPECT_EQ(Sizes::fixedWidthSum(none), 0);
    EXPECT_EQ(Sizes::fixedHeightSum(none), 0);
    // One value that differs is enough for a record. The height is not given and stays at the
    // default, and the sum written as text, "3", is read as a number.
    const auto sizes = Helper::workWithLayoutElementContainerLayoutHelperFromMetadata(NQLayoutElementMetadata(
        json(R"({"@width": "20dip", "@FixedWidthSum": 12.25, "@FixedHeightSum": "3"})")));
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->width(), (_nqLayoutDimension{20, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(sizes->height(), Sizes::defaultDimension());
    EXPECT_EQ(sizes->fixedWidthSum(), 12.25);
    EXPECT_EQ(sizes->fixedHeightSum(), 3);
}

TEST(NQLayoutContainerSizesTests, ArchivesDimensionsAsBlocksAndRefusesWrongOnes) {
    const auto sizes =
        std::make_shared<Sizes>(_nqLayoutDimension{20, NQLayoutDimensionUnit::Point},
                                _nqLayoutDimension{50, NQLayoutDimensionUnit::Percent}, 0.1, 2);
    const auto decoded = nqtest::roundTrip<Sizes>(sizes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), sizes->width());
    EXPECT_EQ(decoded->height(), sizes->height());
    // The sums are archived as floats, so 0.1 comes back slightly changed while 2 stays exact.
    EXPECT_EQ(decoded->fixedWidthSum(), static_cast<double>(0.1f));
    EXPECT_EQ(decoded->fixedHeightSum(), 2);
    // An archive with no keys still decodes, and its width is then the value-initialized
    // dimension.
    const auto missing = nqtest::decodeImpostor<Sizes>([](NQKeyedArchiver&) {});
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->width(), _nqLayoutDimension{});
    // A width that is present but is a wrong block, here eight zero bytes, makes the whole
    // decoding fail, unlike a missing one.
    EXPECT_EQ(nqtest::decodeImpostor<Sizes>([](NQKeyedArchiver& coder) {
                  coder.encodeValue(NQValue::data(std::array<uint8_t, 8>{}), "width.nq");
              }),
              nullptr);
}

} // namespace
