// The image-catalogue document reader: the document's shape, the images and
// their variants, the variant kept per option set for the screen's scale,
// and every fault with its message.

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// value() unwraps the parse result with no check here, so the text handed in has to be well-formed
// JSON. The faults these tests look for are faults of the document's shape, never of its syntax.
NQValue json(std::string_view text) {
    return NQJSON::parse(text).value();
}

// The screen scale and the developer information switch are set through static functions, so a
// value set in one test would otherwise reach the next. The two scoped members are built before
// SetUp runs and destroyed after the test body, which brackets every change a test makes.
class NQImagesLocalizationReaderTest : public testing::Test {
protected:
    // fault() compares full messages, and an error carries its message only while developer
    // information is on. The last test of the fixture turns the switch off again to check the
    // other case.
    void SetUp() override { NQUtilities::setShowDeveloperInfo(true); }

    NQScopedDevice device;
    NQScopedUtilitiesSwitches switches;

    // A failed read is recorded and answered with nullptr, because the fatal ASSERT macros cannot
    // be used in a function that returns a value. Callers therefore test the pointer before they
    // use it.
    static std::shared_ptr<NQImagesLocalization> read(std::string_view document) {
        auto result = NQImagesLocalization::imagesLocalizationFromMetadata(json(document), "app.images");
        EXPECT_TRUE(result) << (result ? "" : result.error().localizedDescription());
        return result ? *result : nullptr;
    }

    // The description of the fault that ends the read.
    static std::string fault(std::string_view document, std::optional<std::string> fileName = "app.images") {
        // The file name takes part in the wording of the shape faults. Passing nullopt instead of
        // the default makes the reader fall back to a general phrase.
        auto result = NQImagesLocalization::imagesLocalizationFromMetadata(json(document), fileName);
        EXPECT_FALSE(result);
        // EXPECT_FALSE does not leave the function, so a read that succeeded has to return here,
        // before error() is called on a result that holds none. The text returned equals none of
        // the expected messages, so the caller's comparison fails too.
        if (result) {
            return "(no error)";
        }
        EXPECT_TRUE(result.error().isModelError());
        return result.error().localizedDescription();
    }

    // The locations of the variants kept for the one image of the document, in order.
    static std::vector<std::string> keptLocations(std::string_view images) {
        // The argument is only the JSON array of images; the document around it is added here.
        auto catalogue = read(R"({"Images": )" + std::string(images) + "}");
        std::vector<std::string> locations;
        // begin() is dereferenced below, so an empty catalogue must not get past this point. More
        // than one image is refused as well, since the list could not tell whose variants it
        // holds.
        if (!catalogue || catalogue->imagesByLowercaseName().size() != 1) {
            ADD_FAILURE() << "expected one image";
            return locations;
        }
        for (const auto& variant : catalogue->imagesByLowercaseName().begin()->second->variants()) {
            locations.push_back(variant->location());
        }
        return locations;
    }
};

TEST_F(NQImagesLocalizationReaderTest, ADocumentWithoutImagesGivesAnEmptyCatalogue) {
    // A missing, an empty and a null image list all count as no images. None of them is a fault,
    // and the other fields stay unset rather than becoming empty texts.
    for (const char* document : {R"({})", R"({"Images": []})", R"({"Images": null})"}) {
        auto catalogue = read(document);
        ASSERT_NE(catalogue, nullptr) << document;
        EXPECT_TRUE(catalogue->imagesByLowercaseName().empty());
        EXPECT_EQ(catalogue->language(), std::nullopt);
        EXPECT_EQ(catalogue->styleObjectName(), std::nullopt);
        EXPECT_EQ(catalogue->resourcesLocation(), std::nullopt);
    }
}

TEST_F(NQImagesLocalizationReaderTest, ReadsTheCatalogueFieldsAndItsImages) {
    // The first image gives every optional member except Density and Options, the second little
    // more than a name and location, so both set and default values are checked. An inset may be a
    // number or a numeric text such as "2.5", and the flip flag may be the text "true".
    auto catalogue = read(R"({
        "Language": "English", "Theme": "Carmine", "ResourcesLocation": "images/app",
        "Images": [
            {"Name": "Logo", "Type": "I", "Guid": "g-1", "Location": "logo.png", "RenderingMode": "Template",
             "ScalableTop": 4, "ScalableRight": "2.5", "FlipsForRTL": "true"},
            {"Name": "Banner", "Location": "https://cdn.example.com/banner.png", "Density": 2}
        ]})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->language(), "English");
    EXPECT_EQ(catalogue->styleObjectName(), "Carmine");
    EXPECT_EQ(catalogue->theme(), "Carmine");
    ASSERT_TRUE(catalogue->resourcesLocation());
    EXPECT_EQ(catalogue->resourcesLocation()->absoluteString(), "images/app");
    ASSERT_EQ(catalogue->imagesByLowercaseName().size(), 2u);

    // Images are found by their lowercase name, while name() keeps the spelling of the document.
    auto logo = catalogue->imagesByLowercaseName().at("logo");
    EXPECT_EQ(logo->name(), "Logo");
    EXPECT_EQ(logo->type(), NQImageType::Internal);
    EXPECT_EQ(logo->guid(), "g-1");
    // The image leads back to the very catalogue that holds it; shared pointers are compared here,
    // not contents.
    EXPECT_EQ(logo->localization(), catalogue);
    ASSERT_EQ(logo->variants().size(), 1u);
    const NQImageVariantRecord& record = logo->variants()[0]->variant();
    EXPECT_EQ(record.location, "logo.png");
    EXPECT_EQ(record.renderingModeRawValue, static_cast<uint8_t>(NQImageRenderingMode::Template));
    // Top comes first and right last. Once one side is given, the sides left out count as 0, so a
    // top of 4 and a right of 2.5 make {4, 0, 0, 2.5}.
    EXPECT_EQ(record.scalableEdgeInsets, (NQEdgeInsets{4, 0, 0, 2.5}));
    EXPECT_TRUE(record.flipsForRTL);
    // No Density leaves the scale unset instead of assuming 1. The scale test depends on that
    // difference when it mixes entries with and without a density.
    EXPECT_EQ(record.scale, std::nullopt);
    EXPECT_EQ(record.options, std::nullopt);

    auto banner = catalogue->imagesByLowercaseName().at("banner");
    EXPECT_EQ(banner->type(), NQImageType::External);
    EXPECT_EQ(banner->guid(), std::nullopt);
    EXPECT_EQ(banner->variants()[0]->variant().scale, 2.0);
    // Without any Scalable member there are no insets at all, which is not the same as insets of
    // zero.
    EXPECT_EQ(banner->variants()[0]->variant().scalableEdgeInsets, std::nullopt);
    EXPECT_EQ(banner->variants()[0]->variant().renderingModeRawValue, 0);
}

TEST_F(NQImagesLocalizationReaderTest, OnlyARelativeResourcesLocationIsKept) {
    // Each value is raw JSON, quotes included, because it is pasted straight after the key. An
    // absolute URL, an empty text and a text that is no URL are dropped quietly: read() still
    // expects success, and only the location is missing.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {R"("images/app")", "images/app"},
        {R"("https://cdn.example.com/images")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("not a url")", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        auto catalogue = read(R"({"ResourcesLocation": )" + value + "}");
        ASSERT_NE(catalogue, nullptr);
        std::optional<std::string> location =
            catalogue->resourcesLocation() ? std::optional(catalogue->resourcesLocation()->absoluteString())
                                           : std::nullopt;
        EXPECT_EQ(location, expected) << value;
    }
}

// Any other type, a lowercase "i" and a missing one alike, falls back to External without a fault.
TEST_F(NQImagesLocalizationReaderTest, OnlyAnUpperCaseIMakesAnImageInternal) {
    auto catalogue = read(R"({"Images": [{"Name": "a", "Type": "I", "Location": "a.png"},
                                         {"Name": "b", "Type": "i", "Location": "b.png"},
                                         {"Name": "c", "Location": "c.png"}]})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->imagesByLowercaseName().at("a")->type(), NQImageType::Internal);
    EXPECT_EQ(catalogue->imagesByLowercaseName().at("b")->type(), NQImageType::External);
    EXPECT_EQ(catalogue->imagesByLowercaseName().at("c")->type(), NQImageType::External);
}

TEST_F(NQImagesLocalizationReaderTest, RenderingModesAreReadWithoutRegardToCase) {
    // An unknown mode and an empty one are no faults; they give 0, the same raw value as
    // "automatic".
    const std::vector<std::pair<std::string, uint8_t>> cases = {
        {"automatic", 0}, {"ORIGINAL", 1}, {"Template", 2}, {"stencil", 0}, {"", 0},
    };
    for (const auto& [mode, raw] : cases) {
        auto catalogue =
            read(R"({"Images": [{"Name": "a", "Location": "a.png", "RenderingMode": ")" + mode + R"("}]})");
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(catalogue->imagesByLowercaseName().at("a")->variants()[0]->variant().renderingModeRawValue,
                  raw)
            << mode;
    }
}

// Entries are grouped into images by their exact name, and only the catalogue's key ignores case.
// The two entries here differ in type, so treating them as variants of one image would end the
// read with the fault about different types. Instead the first image keeps the key "logo" and the
// second is left out.
TEST_F(NQImagesLocalizationReaderTest, NamesThatDifferOnlyInCaseAreTwoImagesUnderOneKey) {
    auto catalogue = read(R"({"Images": [{"Name": "Logo", "Location": "a.png"},
                                         {"Name": "logo", "Location": "b.png", "Type": "I"}]})");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->imagesByLowercaseName().size(), 1u);
    auto kept = catalogue->imagesByLowercaseName().at("logo");
    EXPECT_EQ(kept->name(), "Logo");
    EXPECT_EQ(kept->variants().size(), 1u);
}

TEST_F(NQImagesLocalizationReaderTest, KeepsTheVariantThatBestFitsTheScreenScale) {
    struct Case {
        double screenScale;
        std::string densities; // entries of one image, with these "Density" members
        // The location expected to survive: "v" followed by the index of the entry in densities.
        std::string expected;
    };
    // An exact match wins, and between equals the first entry stays. The rule is not simply the
    // nearest density: at scale 2, density 1 is preferred to 3, yet 4 is preferred to 3. An entry
    // with a density also beats one without.
    const std::vector<Case> cases = {
        {2, R"([{"Density": 1}, {"Density": 2}, {"Density": 3}])", "v1"},
        {3, R"([{"Density": 1}, {"Density": 2}, {"Density": 3}])", "v2"},
        {2, R"([{"Density": 1}, {"Density": 3}])", "v0"},
        {2, R"([{"Density": 3}, {"Density": 4}])", "v1"},
        {2, R"([{}, {"Density": 3}])", "v1"},
        {2, R"([{}, {}])", "v0"},
        {2, R"([{"Density": 2}, {"Density": 2}])", "v0"},
        {3, R"([{"Density": 0}, {"Density": -1}])", "v0"},
    };
    for (const Case& testCase : cases) {
        // The pick depends on the screen scale, so it has to be set before keptLocations reads the
        // document.
        NQDevice::setScreenScale(testCase.screenScale);
        NQValue entries = json(testCase.densities);
        std::string images = "[";
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // Builds a full entry from the bare density. For index 1 with density 2 the result is
            // {"Name": "Logo", "Location": "v1", "Density": 2.000000}, the closing brace being
            // added below.
            std::string entry = R"({"Name": "Logo", "Location": "v)" + std::to_string(index) + R"(")";
            // An entry written as {} yields no number here, so it stays without a Density member
            // and tests the unset scale.
            if (auto density = entries.at(index)["Density"].asDouble()) {
                entry += R"(, "Density": )" + std::to_string(*density);
            }
            images += (index ? ", " : "") + entry + "}";
        }
        images += "]";
        EXPECT_EQ(keptLocations(images), std::vector<std::string>{testCase.expected})
            << "scale " << testCase.screenScale << " " << testCase.densities;
    }
}

TEST_F(NQImagesLocalizationReaderTest, KeepsOneVariantPerOptionSetInEntryOrder) {
    NQDevice::setScreenScale(2);
    // All three entries match the scale, so only their options keep them apart. Having no Options
    // is an option set of its own and does not compete with the other two.
    EXPECT_EQ(keptLocations(R"([
        {"Name": "Logo", "Location": "dark", "Options": {"mode": "dark"}, "Density": 2},
        {"Name": "Logo", "Location": "plain", "Density": 2},
        {"Name": "Logo", "Location": "light", "Options": {"mode": "light"}, "Density": 2}])"),
              (std::vector<std::string>{"dark", "plain", "light"}));
    // Within one option set the scale decides, and the picked record keeps its own place.
    EXPECT_EQ(keptLocations(R"([
        {"Name": "Logo", "Location": "plain-1", "Density": 1},
        {"Name": "Logo", "Location": "dark-1", "Options": {"mode": "dark"}, "Density": 1},
        {"Name": "Logo", "Location": "plain-2", "Density": 2},
        {"Name": "Logo", "Location": "dark-2", "Options": {"mode": "dark"}, "Density": 2}])"),
              (std::vector<std::string>{"plain-2", "dark-2"}));
}

TEST_F(NQImagesLocalizationReaderTest, VariantsOfOneOptionSetMayDifferInTheirInsetValues) {
    // Variants must agree on whether they have insets, not on the values: 4 against 8 passes,
    // while insets against none is a fault. Neither entry has a density, so the first one is kept.
    EXPECT_EQ(keptLocations(R"([{"Name": "a", "Location": "x", "ScalableTop": 4},
                                {"Name": "a", "Location": "y", "ScalableTop": 8}])"),
              std::vector<std::string>{"x"});
    // A missing mode and "automatic" both come out as 0 and so count as equal. With "template" in
    // place of "automatic" the same pair would be a fault.
    EXPECT_EQ(keptLocations(R"([{"Name": "a", "Location": "x", "RenderingMode": "automatic"},
                                {"Name": "a", "Location": "y"}])"),
              std::vector<std::string>{"x"});
    // A GUID given once is the image's.
    auto catalogue = read(R"({"Images": [{"Name": "a", "Location": "x", "Guid": "g"},
                                         {"Name": "a", "Location": "y"}]})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->imagesByLowercaseName().at("a")->guid(), "g");
}

TEST_F(NQImagesLocalizationReaderTest, EveryFaultEndsTheReadWithItsMessage) {
    struct Case {
        std::string document;
        std::string message;
    };
    // Messages are compared as a whole, so any change of wording in the reader has to be repeated
    // here. A single object in place of the list gets as far as the name check. Density is
    // stricter than the insets: the text "2" is refused for it, whereas an inset accepts numeric
    // text but refuses "wide", "nan" and anything below 0.
    const std::vector<Case> cases = {
        {R"([])", "Expected metadata for app.images to be a JSON object"},
        {R"({"Images": [3]})", "Expected image metadata in app.images to be a JSON object"},
        {R"({"Images": {"Location": "a.png"}})", "Image has no name."},
        {R"({"Images": [{"Name": "a", "Type": "I", "Location": "x"}, {"Name": "a", "Location": "y"}]})",
         "Image 'a' variants has different types (internal | external). It's not supported."},
        {R"({"Images": [{"Name": "a", "Guid": "g", "Location": "x"}, {"Name": "a", "Guid": "h", "Location": "y"}]})",
         "Image 'a' variants has different GUIDs. It's not supported."},
        {R"({"Images": [{"Name": "a"}]})", "Image has no location."},
        {R"({"Images": [{"Name": "a", "Location": "x", "Options": ["dark"]}]})",
         "Image 'a' variant has invalid Options. Expected to be a JSON object with String values."},
        {R"({"Images": [{"Name": "a", "Location": "x", "Options": {"mode": 1}}]})",
         "Image 'a' variant has invalid Options. Expected to be a JSON object with String values."},
        {R"({"Images": [{"Name": "a", "Location": "x", "Density": "2"}]})",
         "Image 'a' variant has invalid Density. Expected to be a decimal number."},
        {R"({"Images": [{"Name": "a", "Location": "x", "ScalableLeft": "wide"}]})",
         "Image 'a' variant has invalid type (not a number) Scale metadata."},
        {R"({"Images": [{"Name": "a", "Location": "x", "ScalableBottom": "nan"}]})",
         "Image 'a' variant has invalid type (not a number) Scale metadata."},
        {R"({"Images": [{"Name": "a", "Location": "x", "ScalableLeft": -1}]})",
         "Image 'a' variant has invalid Scale value (less than 0)."},
        {R"({"Images": [{"Name": "a", "Location": "x", "ScalableTop": 4}, {"Name": "a", "Location": "y"}]})",
         "Image 'a' variants has different Scalable Edge Insets. It's not supported."},
        {R"({"Images": [{"Name": "a", "Location": "x", "RenderingMode": "template"}, {"Name": "a", "Location": "y"}]})",
         "Image 'a' variants has different rendering modes. It's not supported."},
        {R"({"Images": [{"Name": "a", "Location": "x", "FlipsForRTL": true}, {"Name": "a", "Location": "y"}]})",
         "Image 'a' variants has different Flips For RTL values. It's not supported."},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(fault(testCase.document), testCase.message) << testCase.document;
    }
    // With no file name the message speaks of "images localization" instead. A null entry inside
    // the list is a fault, although a null list is not.
    EXPECT_EQ(fault("[]", std::nullopt), "Expected metadata for images localization to be a JSON object");
    EXPECT_EQ(fault(R"({"Images": [null]})", std::nullopt),
              "Expected image metadata in images localization to be a JSON object");
}

TEST_F(NQImagesLocalizationReaderTest, AcceptsAZeroInset) {
    auto catalogue = read(R"({"Images": [{"Name": "a", "Location": "x", "ScalableLeft": 0}]})");
    ASSERT_NE(catalogue, nullptr);
    // Zero is the lowest value allowed. The insets must be present with all sides 0, not unset,
    // because the check for matching variants tells the two apart.
    EXPECT_EQ(catalogue->imagesByLowercaseName().at("a")->variants()[0]->variant().scalableEdgeInsets,
              NQEdgeInsets{});
}

TEST_F(NQImagesLocalizationReaderTest, WithoutDeveloperInformationTheMessageOnlyReachesTheLog) {
    // Undoes what SetUp switched on, and has to come before the read that creates the error.
    NQUtilities::setShowDeveloperInfo(false);
    // Set up before the read so that it receives what the reader logs while failing.
    NQScopedRecordingLogger logger;
    // Calls the reader directly, since fault() returns the description that is expected to be
    // missing here.
    auto result = NQImagesLocalization::imagesLocalizationFromMetadata(json(R"({"Images": [{"Name": "a"}]})"),
                                                                       "app.images");
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().isModelError());
    EXPECT_FALSE(result.error().hasUserInfoLocalizedDescription());
    bool logged = false;
    // Looks for the message inside each log entry, because an entry may hold more text around it.
    for (const std::string& message : logger->messages()) {
        logged = logged || message.find("Image has no location.") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // The log names the members of the object that failed but not their values: "Name" appears,
    // its value "a" does not.
    EXPECT_TRUE(logger->contains("Error loading metadata: {\"Name\"}"));
}

} // namespace
