/*
 * Checks image upload sizes in their two forms, kilobytes and pixel dimensions, as read from model
 * properties, constructed directly and decoded from archives. The sources treat bad input
 * differently. Metadata always gives usable settings in these cases, with defaults or zeros in
 * place of unreadable text. An archive is refused as a whole if it holds a negative, infinite or
 * NaN size, yet a size that is merely missing decodes as 0.
 */
#include "NQObjectsModel/application/NQApplicationImageUploadInDimensionsSettings.h"
#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"

#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using Dimensions = NQImageUploadDimensions;

// The kind decides which of the two arrays is compared, and the other is left empty. Both arrays
// run in the order large, medium, small.
struct SizesCase {
    const char* title;
    std::optional<const char*> large, medium, small;
    NQImageUploadSizeType kind;
    std::array<float, 3> kilobytes;   // when in KBs
    std::array<Dimensions, 3> pixels; // when in dimensions
};

// A size without a value is left out of the dictionary altogether, which lets a case tell a
// missing property from one whose text is no size.
NQValue modelProperties(const SizesCase& test) {
    std::vector<std::pair<std::string, NQValue>> members;
    if (test.large) {
        members.emplace_back("@LargeImageUploadSize", NQValue::string(*test.large));
    }
    if (test.medium) {
        members.emplace_back("@MediumImageUploadSize", NQValue::string(*test.medium));
    }
    if (test.small) {
        members.emplace_back("@SmallImageUploadSize", NQValue::string(*test.small));
    }
    return NQValue::dictionary(std::move(members));
}

} // namespace

TEST(NQApplicationImageUploadSettings, SizesFromModelProperties) {
    // These are the default dimensions for large, medium and small, which the rows expect wherever
    // a size is missing or unusable.
    const Dimensions d1024{1024, 1024}, d512{512, 512}, d256{256, 256};
    // The first size present, in the order large, medium, small, fixes the form of all three: a
    // lower-case x in it means dimensions. A later size in the other form is unusable and takes
    // its default. In the last row 500 selects kilobytes, so "640x480" leaves medium at 256. In
    // the row "first present decides", 640x480 selects dimensions, so "128" leaves small at 256 by
    // 256.
    const SizesCase cases[] = {
        {"nothing", {}, {}, {}, NQImageUploadSizeType::InKBs, {512, 256, 128}, {}},
        {"kilobytes", "800", "400.5", "100", NQImageUploadSizeType::InKBs, {800, 400.5f, 100}, {}},
        {"first present is medium", {}, "1000", {}, NQImageUploadSizeType::InKBs, {512, 1000, 128}, {}},
        {"capital X is no number", "1024X768", {}, {}, NQImageUploadSizeType::InKBs, {512, 256, 128}, {}},
        {"leading blank is no number",
         " 700",
         "1e3",
         "12abc",
         NQImageUploadSizeType::InKBs,
         {512, 1000, 128},
         {}},
        {"negative, infinite or no number",
         "-1",
         "1e999",
         "nan",
         NQImageUploadSizeType::InKBs,
         {512, 256, 128},
         {}},
        {"empty is absent", "", "900", {}, NQImageUploadSizeType::InKBs, {512, 900, 128}, {}},
        {"dimensions",
         "800x600",
         {},
         "300",
         NQImageUploadSizeType::InDimensions,
         {},
         {Dimensions{800, 600}, d512, d256}},
        {"nothing after the x",
         "800x",
         "x",
         "1x2x3",
         NQImageUploadSizeType::InDimensions,
         {},
         {Dimensions{800, 0}, Dimensions{0, 0}, d256}},
        {"first present decides",
         {},
         "640x480",
         "128",
         NQImageUploadSizeType::InDimensions,
         {},
         {d1024, Dimensions{640, 480}, d256}},
        {"bad sides are 0",
         "-5xabc",
         "1e999x20",
         {},
         NQImageUploadSizeType::InDimensions,
         {},
         {Dimensions{0, 0}, Dimensions{0, 20}, d256}},
        {"kilobytes first, then x", "500", "640x480", {}, NQImageUploadSizeType::InKBs, {500, 256, 128}, {}},
    };
    // Text counts as a number only as a whole: "1e3" gives 1000, while "12abc" or a leading blank
    // gives the default. In dimensions a bad or missing side becomes 0 by itself, so "1e999x20"
    // gives 0 by 20. Text with no x or with two of them is no pair and takes the default for that
    // size.
    for (const SizesCase& test : cases) {
        SCOPED_TRACE(test.title);
        auto settings =
            NQApplicationImageUploadSettings::imageUploadSettingsFromMetadata(modelProperties(test));
        ASSERT_TRUE(settings);
        // No row supplies a default resolution, so Large is expected throughout.
        EXPECT_EQ(settings->imageUploadDefaultResolution(), NQImageUploadResolutionType::Large);
        ASSERT_EQ(settings->imageUploadSizeType(), test.kind);
        // The concrete class is found by casting, apart from the kind it reports, and the other
        // branch asserts its own cast before reading pixels.
        if (auto kilobytes = std::dynamic_pointer_cast<NQApplicationImageUploadInKBsSettings>(settings)) {
            EXPECT_EQ(kilobytes->largeImageSizeInKBs(), test.kilobytes[0]);
            EXPECT_EQ(kilobytes->mediumImageSizeInKBs(), test.kilobytes[1]);
            EXPECT_EQ(kilobytes->smallImageSizeInKBs(), test.kilobytes[2]);
        } else {
            auto pixels = std::dynamic_pointer_cast<NQApplicationImageUploadInDimensionsSettings>(settings);
            ASSERT_TRUE(pixels);
            EXPECT_EQ(pixels->largeImageSizeInDimensions(), test.pixels[0]);
            EXPECT_EQ(pixels->mediumImageSizeInDimensions(), test.pixels[1]);
            EXPECT_EQ(pixels->smallImageSizeInDimensions(), test.pixels[2]);
        }
    }
}

// An absent value, a null and an array are no dictionary and are treated like one without sizes.
// The result is still a settings object, in kilobytes with 512, 256 and 128.
TEST(NQApplicationImageUploadSettings, NoModelPropertiesGivesDefaultKilobytes) {
    for (const NQValue& metadata : {NQValue(), NQValue::null(), NQValue::array({})}) {
        auto settings = std::dynamic_pointer_cast<NQApplicationImageUploadInKBsSettings>(
            NQApplicationImageUploadSettings::imageUploadSettingsFromMetadata(metadata));
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->largeImageSizeInKBs(), 512);
        EXPECT_EQ(settings->mediumImageSizeInKBs(), 256);
        EXPECT_EQ(settings->smallImageSizeInKBs(), 128);
    }
}

TEST(NQApplicationImageUploadSettings, ResolutionsFromText) {
    using Type = NQImageUploadResolutionType;
    struct Case {
        std::optional<std::string_view> text;
        std::optional<Type> resolution;
    };
    const Case cases[] = {{"actual", Type::Actual},    {"large", Type::Large},  {"medium", Type::Medium},
                          {"small", Type::Small},      {"Large", std::nullopt}, {"", std::nullopt},
                          {std::nullopt, std::nullopt}};
    for (const Case& test : cases) {
        // Both functions read the same text but differ on failure: the first reports no value, the
        // second puts Large in its place. Matching is case-sensitive, so "Large" with a capital is
        // not recognised by the first and reaches Large in the second only through the fallback.
        EXPECT_EQ(NQApplicationImageUploadSettings::imageUploadReslution(test.text), test.resolution);
        EXPECT_EQ(NQApplicationImageUploadSettings::imageUploadReslutionFromMetadataValue(test.text),
                  test.resolution.value_or(Type::Large));
    }
    EXPECT_EQ(NQImageUploadResolutionTypeSmallestResolution(Type::Large, Type::Small), Type::Small);
    // Actual ranks as larger than Medium here, so the smaller of the two is Medium.
    EXPECT_EQ(NQImageUploadResolutionTypeSmallestResolution(Type::Medium, Type::Actual), Type::Medium);
    EXPECT_EQ(NQImageUploadSizeTypeFromRawValue(1), NQImageUploadSizeType::InDimensions);
    // A raw number outside the known kinds gives no value instead of an enum value that no switch
    // expects.
    EXPECT_FALSE(NQImageUploadSizeTypeFromRawValue(2));
}

// Passing only a resolution keeps the default sizes of that form, and passing nothing also sets
// the resolution to Large.
TEST(NQApplicationImageUploadSettings, ConstructionDefaults) {
    NQApplicationImageUploadInKBsSettings kilobytes(NQImageUploadResolutionType::Small);
    EXPECT_EQ(kilobytes.imageUploadDefaultResolution(), NQImageUploadResolutionType::Small);
    EXPECT_EQ(kilobytes.largeImageSizeInKBs(), 512);
    NQApplicationImageUploadInDimensionsSettings pixels(NQImageUploadResolutionType::Medium);
    EXPECT_EQ(pixels.imageUploadDefaultResolution(), NQImageUploadResolutionType::Medium);
    EXPECT_EQ(pixels.smallImageSizeInDimensions(), (Dimensions{256, 256}));
    EXPECT_EQ(NQApplicationImageUploadInKBsSettings().imageUploadDefaultResolution(),
              NQImageUploadResolutionType::Large);
}

// Sizes are compared with plain equality. That works because 700.5 and 400.5 have exact binary
// forms, so storing them as float or double loses nothing.
TEST(NQApplicationImageUploadSettings, BothKindsArchive) {
    auto kilobytes = std::make_shared<NQApplicationImageUploadInKBsSettings>(
        NQImageUploadResolutionType::Medium, 700.5f, 300, 90);
    auto kilobytesBack = nqtest::roundTrip<NQApplicationImageUploadInKBsSettings>(kilobytes);
    ASSERT_TRUE(kilobytesBack);
    EXPECT_EQ(kilobytesBack->imageUploadDefaultResolution(), NQImageUploadResolutionType::Medium);
    EXPECT_EQ(kilobytesBack->largeImageSizeInKBs(), 700.5f);
    EXPECT_EQ(kilobytesBack->mediumImageSizeInKBs(), 300);
    EXPECT_EQ(kilobytesBack->smallImageSizeInKBs(), 90);

    // A side of 0 is legal and has to survive the round trip, as do fractional sides.
    auto pixels = std::make_shared<NQApplicationImageUploadInDimensionsSettings>(
        NQImageUploadResolutionType::Actual, Dimensions{800, 600}, Dimensions{400.5, 300}, Dimensions{0, 20});
    auto pixelsBack = nqtest::roundTrip<NQApplicationImageUploadInDimensionsSettings>(pixels);
    ASSERT_TRUE(pixelsBack);
    EXPECT_EQ(pixelsBack->imageUploadDefaultResolution(), NQImageUploadResolutionType::Actual);
    EXPECT_EQ(pixelsBack->largeImageSizeInDimensions(), (Dimensions{800, 600}));
    EXPECT_EQ(pixelsBack->mediumImageSizeInDimensions(), (Dimensions{400.5, 300}));
    EXPECT_EQ(pixelsBack->smallImageSizeInDimensions(), (Dimensions{0, 20}));
}

// The archived resolution has to be an integer in range. Cut to eight bits, 256 would read as 0,
// so the range check has to come before any narrowing. A negative number and text are refused too.
TEST(NQApplicationImageUploadSettings, ForgedArchives) {
    EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationImageUploadInKBsSettings>(
        [](NQKeyedArchiver& coder) { coder.encodeInteger(256, "defRes.nq"); }));
    EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationImageUploadInDimensionsSettings>(
        [](NQKeyedArchiver& coder) { coder.encodeInteger(-1, "defRes.nq"); }));
    EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationImageUploadInKBsSettings>(
        [](NQKeyedArchiver& coder) { coder.encodeString("large", "defRes.nq"); }));

    // Missing sizes decode as 0 and not as the 512 a constructor would supply, so an archive
    // without them does not bring the defaults back. The raw value 3 stands for Small.
    auto sizesMissing = nqtest::decodeImpostor<NQApplicationImageUploadInKBsSettings>(
        [](NQKeyedArchiver& coder) { coder.encodeInteger(3, "defRes.nq"); });
    ASSERT_TRUE(sizesMissing);
    EXPECT_EQ(sizesMissing->imageUploadDefaultResolution(), NQImageUploadResolutionType::Small);
    EXPECT_EQ(sizesMissing->largeImageSizeInKBs(), 0);
    // The resolution is missing here as well, and that does not refuse the object, unlike a wrong
    // one. A size of the wrong kind reads as 0 by 0.
    auto dimensionsMissing = nqtest::decodeImpostor<NQApplicationImageUploadInDimensionsSettings>(
        [](NQKeyedArchiver& coder) { coder.encodeString("garbage", "lImgSizeInDim.nq"); });
    ASSERT_TRUE(dimensionsMissing);
    EXPECT_EQ(dimensionsMissing->largeImageSizeInDimensions(), (Dimensions{0, 0}));
}

TEST(NQApplicationImageUploadSettings, ForgedSizesThatAreNoSizesAreRefused) {
    const double bad[] = {-1, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (double size : bad) {
        SCOPED_TRACE(size);
        // Only the medium size is written. Missing sizes are accepted, as the test above shows, so
        // the refusal is due to this one value.
        EXPECT_FALSE(
            nqtest::decodeImpostor<NQApplicationImageUploadInKBsSettings>([size](NQKeyedArchiver& coder) {
                coder.encodeInteger(1, "defRes.nq");
                coder.encodeDouble(size, "mImgSizeInKBs.nq");
            }));
        // Dimensions are archived as an array of two numbers. The first side is good here, so a
        // single bad side is enough to refuse the whole object.
        EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationImageUploadInDimensionsSettings>([size](
                                                                                              NQKeyedArchiver&
                                                                                                  coder) {
            coder.encodeInteger(1, "defRes.nq");
            coder.encodeValue(NQValue::array({NQValue::real(640), NQValue::real(size)}), "sImgSizeInDim.nq");
        }));
    }
    // Beyond what a kilobyte size holds.
    EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationImageUploadInKBsSettings>([](NQKeyedArchiver& coder) {
        // 1e300 is finite as a double but far above the float limit of about 3.4e38, so checking
        // the decoded double for infinity alone would let it through.
        coder.encodeInteger(1, "defRes.nq");
        coder.encodeDouble(1e300, "lImgSizeInKBs.nq");
    }));
    // Zero is the lowest size accepted, so the check has to refuse values below 0 and not 0
    // itself.
    auto zero = nqtest::decodeImpostor<NQApplicationImageUploadInKBsSettings>([](NQKeyedArchiver& coder) {
        coder.encodeInteger(1, "defRes.nq");
        coder.encodeDouble(0, "lImgSizeInKBs.nq");
    });
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->largeImageSizeInKBs(), 0);
}
