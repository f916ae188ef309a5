// Image lookups of a catalogue read from a real catalogue document, inside a
// model with a server URL, against a real application bundle with image
// files and, where it matters, a host debugger.

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQDebuggerModelService.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/resources/NQImageInternalCache.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "model/NQModelTestSupport.h"
#include "model/load/NQLoadTestSupport.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Options = NQImagesLocalization::ImageOrURLLoadOptions;

// Each entry serves a case: "logo" has a file in the bundle and "Missing" has none, "Escape"
// climbs out of its folder, "Spaced" needs escaping, and "Twin" and "Other" share a Guid. The
// entries without a Type have absolute locations and are treated as external.
const std::string catalogueDocument = R"({
    "Language": "English", "ResourcesLocation": "images/app",
    "Images": [
        {"Name": "logo", "Type": "I", "Location": "logo.png", "Guid": "g-logo", "RenderingMode": "template"},
        {"Name": "Banner", "Location": "https://cdn.example.com/banner.png", "Guid": "g-banner"},
        {"Name": "Missing", "Type": "I", "Location": "missing.png"},
        {"Name": "Escape", "Type": "I", "Location": "../../../other/x.png"},
        {"Name": "Spaced", "Type": "I", "Location": "sub/my logo.png"},
        {"Name": "Twin", "Location": "https://cdn.example.com/twin.png", "Guid": "g-shared"},
        {"Name": "Other", "Location": "https://cdn.example.com/other.png", "Guid": "g-shared"}
    ]})";

// A debugger that overrides the names it holds, some of them without a URL.
class OverridingDebugger : public NQDebuggerModelService {
public:
    explicit OverridingDebugger(std::map<std::string, std::optional<std::string>> overrides)
        : _overrides(std::move(overrides)) {}

    bool isActive() const override { return true; }
    // Gives no URL both for a name it does not hold and for one held without a URL;
    // hasOverrideForImageName() tells the two apart.
    std::optional<std::string> urlForImageName(std::string_view imageName) override {
        auto found = _overrides.find(std::string(imageName));
        return found == _overrides.end() ? std::nullopt : found->second;
    }
    bool hasOverrideForImageName(std::string_view imageName) override {
        return _overrides.contains(std::string(imageName));
    }
    void notifyLayoutChanges() override {}
    std::shared_ptr<NQThemeClass> themeClassForName(std::string_view,
                                                    const std::shared_ptr<NQThemeClass>&) override {
        return nullptr;
    }

private:
    std::map<std::string, std::optional<std::string>> _overrides;
};

// The bytes of a PNG image of 2 by 2 pixels.
std::string tinyPNG() {
    // 2 by 2 pixels at four bytes each make the 16 bytes.
    auto image = NQPlatformImage::imageWithPixels(2, 2, std::vector<uint8_t>(16, 0xFF));
    auto data = image->pngData();
    return std::string(data->begin(), data->end());
}

class NQImagesLocalizationLookupTest : public testing::Test {
protected:
    // Puts logo.png and icon.png into the bundle, but only "logo" is also in the catalogue, so
    // "icon" stands for a package image the catalogue does not know. The catalogue has to be
    // inside the resources of a model before its own images resolve to URLs, and the model is made
    // current for the static lookups.
    void SetUp() override {
        NQDevice::setScreenScale(2);
        bundleFolder.write("logo.png", tinyPNG());
        bundleFolder.write("icon.png", tinyPNG());

        catalogue = NQImagesLocalization::imagesLocalizationFromMetadata(
                        NQJSON::parse(catalogueDocument).value(), "app.images")
                        .value();
        nqtest::ApplicationModelSpec spec;
        spec.serverBaseUrl = "https://apps.example.com/shop/";
        spec.resources =
            NQResources::create({}, {catalogue}, "English", NQResourcesTranslationType::Unspecified);
        model = NQModel::create(nqtest::makeApplicationModel(spec));
        NQModel::setCurrentModel(model);
    }

    // Returns nothing when there is no answer and also when the answer is an image, so a test that
    // must tell these apart pairs it with embedded().
    std::optional<std::string> url(std::string_view name, Options options = Options::url) const {
        auto result = catalogue->imageOrURL(name, options).first;
        if (result && std::holds_alternative<NQURL>(*result)) {
            return std::get<NQURL>(*result).absoluteString();
        }
        return std::nullopt;
    }
    bool embedded(std::string_view name, Options options = Options::embeddedImage) const {
        auto result = catalogue->imageOrURL(name, options).first;
        return result && std::holds_alternative<NQPlatformImage>(*result);
    }

    // Tests change the screen scale, the host switch, the debugger service and the current model
    // and do not put them back themselves; that is left to these scoped members.
    NQScopedDevice device;
    NQScopedUtilitiesSwitches switches;
    NQScopedComputedValues computedValues;
    NQScopedObjectsModelServices services;
    // Declared before mainBundle, whose initializer uses its path. As members are destroyed in
    // reverse order, the folder also outlives the bundle.
    NQLoadTestFolder bundleFolder;
    NQScopedMainBundle mainBundle{NQBundle::bundleWithInfoDictionary(bundleFolder.path(), NQValue())};
    NQScopedCurrentModel currentModel;
    std::shared_ptr<NQImagesLocalization> catalogue;
    std::shared_ptr<NQModel> model;
};

TEST(NQImagesLocalizationLookupNames, RemovesScaleSuffixesAndExtensions) {
    // The vectors compare in order. The folder is dropped, and a name with a scale suffix gives
    // the bare name first: "images/Logo-1_5x.PNG" gives "Logo", then "Logo-1_5x", then the full
    // file name. The part "Logo@2x", with a native suffix but no extension, is left out. Without a
    // suffix the name with its extension comes first, as "logo.old" before "logo". An empty name
    // or an absolute URL gives no names.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Logo@2x.png", {"Logo", "Logo@2x.png"}},
        {"icon-2x", {"icon", "icon-2x"}},
        {"icon@3x", {"icon"}},
        {"images/logo.old", {"logo.old", "logo"}},
        {"images/Logo-1_5x.PNG", {"Logo", "Logo-1_5x", "Logo-1_5x.PNG"}},
        {"icon", {"icon"}},
        {"my icon", {"my icon"}},
        {"", {}},
        {"https://cdn.example.com/logo.png", {}},
        {"images/", {"images"}},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(NQImagesLocalization::lookupNames(name), expected) << name;
    }
}

TEST_F(NQImagesLocalizationLookupTest, FindsImagesWithoutRegardToCaseSuffixOrExtension) {
    auto logo = catalogue->imagesByLowercaseName().at("logo");
    // The direct lookup ignores case and nothing else; imageOrURL() is the one that also tries the
    // shortened names.
    EXPECT_EQ(catalogue->nqImageForName("LOGO"), logo);
    EXPECT_EQ(catalogue->nqImageForName("logo@2x.png"), nullptr) << "nothing is removed by the direct lookup";
    EXPECT_EQ(catalogue->imageOrURL("Logo@2x.png", Options::nqImage).second, logo);
    EXPECT_EQ(catalogue->imageOrURL("images/LOGO.png", Options::nqImage).second, logo);
    EXPECT_EQ(catalogue->imageOrURL("logo", Options::url).second, nullptr) << "only asked for with nqImage";
}

TEST_F(NQImagesLocalizationLookupTest, AnInternalImageResolvesUnderTheResourcesLocationOfTheServer) {
    // The URL is built from the server base, the catalogue's ResourcesLocation and the image's own
    // location: shop/, then images/app, then logo.png.
    EXPECT_EQ(url("logo"), "https://apps.example.com/shop/images/app/logo.png");
    // The suffix in the request serves to find the image and does not reach the URL, which comes
    // from the stored location.
    EXPECT_EQ(catalogue->urlForImageName("Logo@3x"),
              NQURL::URLWithString("https://apps.example.com/shop/images/app/logo.png"));
    // Three steps up from shop/images/app/ leave shop/ itself, so the result would lie outside the
    // server's base URL.
    EXPECT_EQ(url("Escape"), std::nullopt) << "a location may not leave the server";
    // The blank in the stored location is escaped as %20 in the URL.
    EXPECT_EQ(url("spaced"), "https://apps.example.com/shop/images/app/sub/my%20logo.png");

    // This document gives "Images" as a single object instead of an array, which is read as one
    // image. It also has no ResourcesLocation, so the file name follows the server base directly.
    auto withoutFolder =
        NQImagesLocalization::imagesLocalizationFromMetadata(
            NQJSON::parse(R"({"Images": {"Name": "logo", "Type": "I", "Location": "logo.png"}})").value(),
            std::nullopt)
            .value();
    auto resources =
        NQResources::create({}, {withoutFolder}, "English", NQResourcesTranslationType::Unspecified);
    nqtest::ApplicationModelSpec spec;
    spec.serverBaseUrl = "https://apps.example.com/shop/";
    spec.resources = resources;
    auto other = NQModel::create(nqtest::makeApplicationModel(spec));
    EXPECT_EQ(withoutFolder->urlForImageName("logo"),
              NQURL::URLWithString("https://apps.example.com/shop/logo.png"));
}

TEST_F(NQImagesLocalizationLookupTest, AnInternalImageInThePackageIsEmbeddedWithItsPropertiesApplied) {
    // imageForName() hands out a finished image: the "template" of the document has become
    // AlwaysTemplate. The lookup with Options::all below leaves the mode at Automatic.
    std::optional<NQPlatformImage> image = catalogue->imageForName("logo");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->renderingMode(), NQPlatformImageRenderingMode::AlwaysTemplate);
    // Asking for the image object too gives the plain image: the caller applies the properties.
    auto [result, imageObject] = catalogue->imageOrURL("logo", Options::all);
    ASSERT_TRUE(result && std::holds_alternative<NQPlatformImage>(*result));
    EXPECT_EQ(std::get<NQPlatformImage>(*result).renderingMode(), NQPlatformImageRenderingMode::Automatic);
    EXPECT_EQ(imageObject, catalogue->imagesByLowercaseName().at("logo"));

    // Not in the package: with both options its server URL.
    EXPECT_FALSE(embedded("Missing"));
    EXPECT_EQ(url("Missing", Options::embeddedImage | Options::url),
              "https://apps.example.com/shop/images/app/missing.png");
}

TEST_F(NQImagesLocalizationLookupTest, AnExternalImageIsOnlyEverAURL) {
    EXPECT_FALSE(embedded("banner"));
    // embedded() would also be false for a URL, so this checks separately that no URL slips out
    // when only an embedded image was asked for.
    EXPECT_EQ(catalogue->imageOrURL("banner", Options::embeddedImage).first, std::nullopt);
    EXPECT_EQ(url("banner"), "https://cdn.example.com/banner.png");
    EXPECT_EQ(url("banner", Options::all), "https://cdn.example.com/banner.png");
}

TEST_F(NQImagesLocalizationLookupTest, AnUnknownNameIsAPackageImageOrAServerURL) {
    // With both options the package image wins over a server URL; that is why url() finds nothing
    // on the next line.
    EXPECT_TRUE(embedded("icon", Options::embeddedImage | Options::url));
    EXPECT_EQ(url("icon", Options::embeddedImage | Options::url), std::nullopt);
    EXPECT_TRUE(embedded("icon@2x.png"));
    // A leading slash does not lead to the root of the host: the path is still placed under shop/.
    EXPECT_EQ(url("/photos/new.png"), "https://apps.example.com/shop/photos/new.png");
    EXPECT_EQ(url("photos/with space.png"), "https://apps.example.com/shop/photos/with%20space.png");
    EXPECT_EQ(url("https://cdn.example.com/x.png"), "https://cdn.example.com/x.png");
    // An absolute URL does not count as a package image, so without the url option there is no
    // answer.
    EXPECT_EQ(catalogue->imageOrURL("https://cdn.example.com/x.png", Options::embeddedImage).first,
              std::nullopt);
    EXPECT_EQ(url("file:///tmp/x.png"), "file:///tmp/x.png");
    EXPECT_EQ(catalogue->imageOrURL("", Options::all).first, std::nullopt);
    // Empty options ask for nothing, and so even an image the catalogue holds gives no answer.
    EXPECT_EQ(catalogue->imageOrURL("logo", Options()).first, std::nullopt);
}

TEST_F(NQImagesLocalizationLookupTest, InsideThePrototypingHostNothingIsEmbedded) {
    // The bundle still holds logo.png, so the switch alone accounts for the missing image. With
    // the url option added, the lookup falls through to the server URL.
    NQUtilities::setIsZMW(true);
    auto [result, imageObject] = catalogue->imageOrURL("logo", Options::embeddedImage);
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(imageObject, nullptr);
    EXPECT_EQ(url("logo", Options::embeddedImage | Options::url),
              "https://apps.example.com/shop/images/app/logo.png");
}

TEST_F(NQImagesLocalizationLookupTest, TheDebuggerOverridesImagesAndItsAnswerStands) {
    // Three kinds of override: "logo" is also in the catalogue, "icon" is in the package and is
    // overridden without a URL, and "new" is known to the debugger alone.
    NQObjectsModelServices::registerDebuggerModelService(std::make_shared<OverridingDebugger>(
        std::map<std::string, std::optional<std::string>>{{"logo", "https://debugger.local/logo.png"},
                                                          {"icon", std::nullopt},
                                                          {"new", "https://debugger.local/new.png"}}));
    EXPECT_EQ(url("logo"), "https://debugger.local/logo.png");
    // The override is held under "new", so the suffix and extension are gone by the time it
    // matches.
    EXPECT_EQ(url("new@2x.png"), "https://debugger.local/new.png");
    // An override without URL is none, even though the package has an image of that name.
    EXPECT_EQ(catalogue->imageOrURL("icon", Options::embeddedImage | Options::url).first, std::nullopt);
    // A name with a folder is not asked about.
    EXPECT_EQ(url("folder/new.png"), "https://apps.example.com/shop/folder/new.png");
    // Without the URL option the debugger is not asked.
    EXPECT_TRUE(embedded("icon"));
}

TEST_F(NQImagesLocalizationLookupTest, TheOutParameterFormsFillWhatWasGiven) {
    // Both outputs start with old values, so the test can tell an output that was cleared or
    // replaced from one that was left alone. One pixel takes four bytes.
    std::optional<NQPlatformImage> image = NQPlatformImage::imageWithPixels(1, 1, std::vector<uint8_t>(4, 0));
    std::optional<NQURL> url = NQURL::URLWithString("https://stale.example.com/");
    std::shared_ptr<NQImage> nqImage;
    catalogue->imageOrURLForName("banner", &image, &url, &nqImage);
    EXPECT_FALSE(image);
    EXPECT_EQ(url, NQURL::URLWithString("https://cdn.example.com/banner.png"));
    EXPECT_EQ(nqImage, catalogue->imagesByLowercaseName().at("banner"));

    // A null pointer means that this result is not wanted; the image object is still filled in.
    catalogue->imageOrURLForName("logo", nullptr, nullptr, &nqImage);
    EXPECT_EQ(nqImage, catalogue->imagesByLowercaseName().at("logo"));
    // nqImage still holds the logo from the call before, and a name without an image has to
    // overwrite it with null.
    catalogue->imageOrURLForName("nothing here", nullptr, nullptr, &nqImage);
    EXPECT_EQ(nqImage, nullptr);
}

TEST_F(NQImagesLocalizationLookupTest, GUIDsFindImagesAndTheirURLs) {
    EXPECT_EQ(catalogue->nqImageForGuid("g-logo"), catalogue->imagesByLowercaseName().at("logo"));
    // Unlike names, GUIDs are matched with regard to case.
    EXPECT_EQ(catalogue->nqImageForGuid("G-LOGO"), nullptr);
    EXPECT_EQ(catalogue->urlForImageGuid("g-banner"),
              NQURL::URLWithString("https://cdn.example.com/banner.png"));
    EXPECT_EQ(catalogue->urlForImageGuid("unknown"), std::nullopt);
    // Two images carry this GUID. The test leaves open which one is found, but repeated lookups
    // have to agree on it.
    auto shared = catalogue->nqImageForGuid("g-shared");
    ASSERT_NE(shared, nullptr);
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_EQ(catalogue->nqImageForGuid("g-shared"), shared);
    }
}

TEST_F(NQImagesLocalizationLookupTest, ImageObjectsAndVariantsResolveThemselves) {
    auto logo = catalogue->imagesByLowercaseName().at("logo");
    // Starts from an image object instead of a name and, like imageForName(), applies the
    // rendering mode to the package image.
    auto result = NQImagesLocalization::imageWithPropertiesAppliedOrURLOfImage(*logo);
    ASSERT_TRUE(result && std::holds_alternative<NQPlatformImage>(*result));
    EXPECT_EQ(std::get<NQPlatformImage>(*result).renderingMode(),
              NQPlatformImageRenderingMode::AlwaysTemplate);

    std::optional<NQPlatformImage> image;
    std::optional<NQURL> url;
    // A variant resolves to the same server URL as its image. The null first output says that no
    // picture is wanted, so the file in the bundle does not stand in the way of the URL.
    NQImagesLocalization::imageOrURLOfImage(*logo->variants()[0], nullptr, &url);
    EXPECT_EQ(url, NQURL::URLWithString("https://apps.example.com/shop/images/app/logo.png"));
    // url still holds the logo's address here, and the external image has to replace it.
    NQImagesLocalization::imageOrURLOfImage(*catalogue->imagesByLowercaseName().at("banner"), &image, &url);
    EXPECT_FALSE(image);
    EXPECT_EQ(url, NQURL::URLWithString("https://cdn.example.com/banner.png"));

    // An image no catalogue holds answers nothing.
    NQImageVariantRecord record;
    // The location is a complete URL, and the image still resolves to nothing: it is the link to a
    // catalogue that is missing, not an address.
    record.location = "https://x.example/l.png";
    auto loose = NQLocalizedImageObject::makeLocalizedImageObject("loose", NQImageType::External, {record},
                                                                  std::nullopt);
    EXPECT_EQ(NQImagesLocalization::imageOrURLOfImage(*loose), std::nullopt);
}

TEST_F(NQImagesLocalizationLookupTest, TheKnowledgeBaseAndTheResourcesAnswerFromTheCurrentCatalogue) {
    // The static functions of NQResources take no catalogue; they reach this one through the
    // current model set in SetUp().
    EXPECT_EQ(NQResources::currentImages(), catalogue);
    EXPECT_EQ(model->appModel()->objectForName("LOGO", NQObjectType::Image),
              catalogue->imagesByLowercaseName().at("logo"));
    EXPECT_EQ(model->appModel()->objectForName("nothing", NQObjectType::Image), nullptr);
    EXPECT_EQ(NQResources::urlForImageName("banner"),
              NQURL::URLWithString("https://cdn.example.com/banner.png"));
    EXPECT_EQ(NQResources::urlForImageGuid("g-logo"),
              NQURL::URLWithString("https://apps.example.com/shop/images/app/logo.png"));
    EXPECT_TRUE(NQResources::imageForName("logo"));

    // The fixture still owns the model and the catalogue, so the empty answers below come from the
    // missing current model and not from destroyed objects.
    NQModel::setCurrentModel(nullptr);
    std::optional<NQPlatformImage> image = NQPlatformImage::imageWithPixels(1, 1, std::vector<uint8_t>(4, 0));
    std::optional<NQURL> url = NQURL::URLWithString("https://stale.example.com/");
    // All three outputs start filled, the image object even with the right logo, so the call has
    // to clear them although there is no catalogue to ask.
    std::shared_ptr<NQImage> nqImage = catalogue->imagesByLowercaseName().at("logo");
    NQResources::imageOrURLForName("logo", &image, &url, &nqImage);
    EXPECT_FALSE(image);
    EXPECT_FALSE(url);
    EXPECT_EQ(nqImage, nullptr);
    EXPECT_EQ(NQResources::urlForImageName("banner"), std::nullopt);
}

TEST_F(NQImagesLocalizationLookupTest, ACatalogueRoundTripsWithItsImagesLinkedBack) {
    auto decoded = nqtest::roundTrip<NQImagesLocalization>(catalogue);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->language(), "English");
    EXPECT_EQ(decoded->styleObjectName(), std::nullopt);
    // The location comes back relative, as it stood in the document, and not joined to the server
    // URL.
    EXPECT_EQ(decoded->resourcesLocation(), NQURL::URLWithString("images/app"));
    std::set<std::string> names;
    for (const auto& [key, image] : decoded->imagesByLowercaseName()) {
        names.insert(key);
        // The images have to point to the decoded catalogue, not to the one that was archived;
        // without this link they could not resolve their locations.
        EXPECT_EQ(image->localization(), decoded) << key;
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"logo", "banner", "missing", "escape", "spaced", "twin", "other"}));
    auto logo = decoded->imagesByLowercaseName().at("logo");
    EXPECT_EQ(logo->guid(), "g-logo");
    EXPECT_EQ(logo->type(), NQImageType::Internal);
    // Compares the record inside the first variant by value, since decoding makes new objects.
    EXPECT_EQ(logo->variants()[0]->variant(),
              catalogue->imagesByLowercaseName().at("logo")->variants()[0]->variant());
    // Lookup by GUID works on the decoded catalogue too and gives the same object as lookup by
    // name.
    EXPECT_EQ(decoded->nqImageForGuid("g-logo"), logo);
}

TEST_F(NQImagesLocalizationLookupTest, ACatalogueWithoutModelAnswersNothingForItsImages) {
    NQModel::setCurrentModel(nullptr);
    // Built directly from the document and placed in no resources or model, so its images have no
    // server to resolve against.
    auto loose = NQImagesLocalization::imagesLocalizationFromMetadata(
                     NQJSON::parse(catalogueDocument).value(), std::nullopt)
                     .value();
    EXPECT_NE(loose->nqImageForName("banner"), nullptr);
    // Finding the image object is not enough: even the banner, with its absolute location, has no
    // URL while its catalogue is outside a model.
    EXPECT_EQ(loose->imageOrURL("banner", Options::all).first, std::nullopt);
    EXPECT_EQ(loose->urlForImageName("logo"), std::nullopt);
    // A name it does not hold still gets what the package or the name itself gives.
    EXPECT_TRUE(loose->imageForName("icon"));
    EXPECT_EQ(loose->urlForImageName("https://cdn.example.com/x.png"),
              NQURL::URLWithString("https://cdn.example.com/x.png"));
}

TEST(NQImagesLocalizationArchive, DecodingNeedsTheImagesAndFieldsOfTheirKind) {
    // Returns a function that writes the fields of a catalogue by hand, with one key left out or
    // one written as the wrong kind. An empty string matches none of the keys, so encoder("", "")
    // writes a complete archive. The inner function keeps views of the two arguments, so the text
    // passed in has to outlive it; the calls here pass literals.
    auto encoder = [](std::string_view omitted, std::string_view wrong) {
        return [omitted, wrong](NQKeyedArchiver& coder) {
            const std::unordered_map<std::string, std::shared_ptr<NQLocalizedImageObject>> images;
            auto put = [&](std::string_view key, const std::optional<std::string>& text) {
                // A text field of the wrong kind is written as an integer; an omitted one is
                // skipped entirely.
                if (key == wrong) {
                    coder.encodeInteger(7, key);
                } else if (key != omitted) {
                    coder.encodeString(text, key);
                }
            };
            put("language.nq", "English");
            put("styleObjectName.nq", "Carmine");
            put("resourcesLocation.nq", "images/app");
            // Three outcomes: normally the empty dictionary is written, as the wrong kind a string
            // takes its place, and when omitted neither branch runs.
            if (omitted != "imagesByLowercaseName.nq" && wrong != "imagesByLowercaseName.nq") {
                coder.encodeObjectDictionary(images, "imagesByLowercaseName.nq");
            } else if (wrong == "imagesByLowercaseName.nq") {
                coder.encodeString("logo", "imagesByLowercaseName.nq");
            }
        };
    };
    auto complete = nqtest::decodeImpostor<NQImagesLocalization>(encoder("", ""));
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->styleObjectName(), "Carmine");
    // A missing language is allowed and decodes as no value, whereas missing images make the whole
    // decoding fail.
    auto withoutTexts = nqtest::decodeImpostor<NQImagesLocalization>(encoder("language.nq", ""));
    ASSERT_NE(withoutTexts, nullptr);
    EXPECT_EQ(withoutTexts->language(), std::nullopt);
    EXPECT_EQ(nqtest::decodeImpostor<NQImagesLocalization>(encoder("imagesByLowercaseName.nq", "")), nullptr);
    // For each of the four keys, a value of the wrong kind makes decoding fail instead of being
    // treated as absent, optional texts included.
    for (std::string_view key :
         {"language.nq", "styleObjectName.nq", "resourcesLocation.nq", "imagesByLowercaseName.nq"}) {
        EXPECT_EQ(nqtest::decodeImpostor<NQImagesLocalization>(encoder("", key)), nullptr) << key;
    }
    // Only a location without scheme is ever archived.
    EXPECT_EQ(nqtest::decodeImpostor<NQImagesLocalization>([](NQKeyedArchiver& coder) {
                  coder.encodeString("https://cdn.example.com/", "resourcesLocation.nq");
                  coder.encodeObjectDictionary(
                      std::unordered_map<std::string, std::shared_ptr<NQLocalizedImageObject>>(),
                      "imagesByLowercaseName.nq");
              }),
              nullptr);
}

// What an image field's value gives: the URL, and the image object when asked.
struct FieldValueAnswer {
    std::optional<std::string> url;
    std::shared_ptr<NQImage> nqImage;
};

FieldValueAnswer fieldValue(const NQValue& value, bool withImageObject = true) {
    // The old URL shows whether the call clears its output: if it were left alone, the stale
    // address would turn up in the answer.
    std::optional<NQURL> url = NQURL::URLWithString("https://stale.example.com/");
    std::shared_ptr<NQImage> nqImage;
    // Passing null for the image object means it is not asked for, and the nqImage of the answer
    // then stays null.
    NQEntityHelper::imageAndURLFromFieldValue(value, nullptr, &url, withImageObject ? &nqImage : nullptr);
    return {url ? std::optional(url->absoluteString()) : std::nullopt, nqImage};
}

TEST_F(NQImagesLocalizationLookupTest, AnImageFieldValueResolvesThroughTheCurrentCatalogue) {
    auto banner = fieldValue(NQValue::string("banner"));
    EXPECT_EQ(banner.url, "https://cdn.example.com/banner.png");
    EXPECT_EQ(banner.nqImage, catalogue->imagesByLowercaseName().at("banner"));

    // A server URL of a catalogue image gives that image.
    auto logo = fieldValue(NQValue::string("https://apps.example.com/shop/images/app/logo.png"));
    // This works backwards from the address: the URL equals the one "logo" resolves to, so the
    // catalogue image is found although the value contains no image name.
    EXPECT_EQ(logo.url, "https://apps.example.com/shop/images/app/logo.png");
    EXPECT_EQ(logo.nqImage, catalogue->imagesByLowercaseName().at("logo"));
    // Another file of the server is only a URL.
    auto other = fieldValue(NQValue::string("https://apps.example.com/shop/images/app/other.png"));
    // The same folder on the same server, but no catalogue image has this address, so the URL
    // comes back without an object.
    EXPECT_EQ(other.url, "https://apps.example.com/shop/images/app/other.png");
    EXPECT_EQ(other.nqImage, nullptr);

    auto file = fieldValue(NQValue::string("file:///tmp/outside/x.png"));
    EXPECT_EQ(file.url, "file:///tmp/outside/x.png");
    EXPECT_EQ(file.nqImage, nullptr);
    EXPECT_EQ(fieldValue(NQValue::string("https://cdn.example.com/x.png"), false).url,
              "https://cdn.example.com/x.png");

    // A null value, an empty string and a number give neither URL nor image, and the stale URL set
    // in fieldValue() is cleared for them.
    for (const NQValue& nothing : {NQValue(), NQValue::string(""), NQValue::integer(3)}) {
        auto answer = fieldValue(nothing);
        EXPECT_EQ(answer.url, std::nullopt) << nothing.description();
        EXPECT_EQ(answer.nqImage, nullptr);
    }
    // A name that is no URL at all is still a name.
    bundleFolder.write("50%off.png", tinyPNG());
    // In "50%off" the percent sign is not followed by two hex digits, so it is no valid escape in
    // a URL. The text is then looked up as a name and finds 50%off.png in the bundle.
    std::optional<NQPlatformImage> image;
    NQEntityHelper::imageAndURLFromFieldValue(NQValue::string("50%off"), &image, nullptr, nullptr);
    EXPECT_TRUE(image);

    // The same name gave a URL at the start of this test; without a current model there is no
    // catalogue to look it up in.
    NQModel::setCurrentModel(nullptr);
    EXPECT_EQ(fieldValue(NQValue::string("banner")).url, std::nullopt) << "a name needs a current model";
}

} // namespace
