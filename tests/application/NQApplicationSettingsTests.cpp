/*
 * Checks an application settings object from construction through archiving to decoding. Defaults
 * and the connection string setter are checked on the object directly, while a filled object and a
 * plain one go through a keyed archive and back. Refusal is checked with archives put together key
 * by key under the settings class's name, so that one key at a time can be missing or of the wrong
 * kind. Together the tests separate required keys, whose absence stops decoding, from optional
 * ones, whose wrong type only leaves the field unset.
 */
#include "NQObjectsModel/application/NQApplicationSettings.h"

#include "NQObjectsModel/application/NQApplicationImageUploadInDimensionsSettings.h"
#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"

#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

TEST(NQApplicationSettings, PlainSettingsHoldTheDefaults) {
    NQApplicationSettings settings;
    EXPECT_FALSE(settings.version());
    EXPECT_FALSE(settings.styleObjectName());
    EXPECT_EQ(settings.styleObjectType(), NQObjectType::None);
    EXPECT_EQ(settings.navigationStyle(), "Default");
    EXPECT_FALSE(settings.convertTimesFromUTC());
    EXPECT_EQ(settings.defaultInterfaceOrientation(), NQInterfaceOrientation::Any);
    EXPECT_TRUE(settings.validPlatformNames().empty());
    EXPECT_FALSE(settings.ideConnectionString());
    // The getter hands out a base pointer, so the cast shows which kind of size settings is the
    // default: kilobytes, not dimensions. It is asserted because the checks below dereference it.
    auto sizes =
        std::dynamic_pointer_cast<NQApplicationImageUploadInKBsSettings>(settings.imageUploadSizes());
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->largeImageSizeInKBs(), 512);
    EXPECT_EQ(sizes->mediumImageSizeInKBs(), 256);
    EXPECT_EQ(sizes->smallImageSizeInKBs(), 128);

    // Passing no navigation style and a null sizes pointer to the long constructor must give the
    // same fallbacks as the plain one, so readers of the settings can count on both being present.
    NQApplicationSettings unset({}, {}, NQObjectType::None, std::nullopt, false, NQInterfaceOrientation::Any,
                                nullptr, {}, {});
    EXPECT_EQ(unset.navigationStyle(), "Default");
    EXPECT_TRUE(unset.imageUploadSizes());
}

TEST(NQApplicationSettings, ArchiveRoundTripKeepsEveryField) {
    // The dimensions kind is chosen because it is not the default. If decoding fell back to the
    // kilobyte sizes, the cast on the way back would give null.
    auto sizes = std::make_shared<NQApplicationImageUploadInDimensionsSettings>(
        NQImageUploadResolutionType::Small, NQImageUploadDimensions{800, 600},
        NQImageUploadDimensions{400, 300}, NQImageUploadDimensions{200, 150});
    // The values differ from the defaults, so a field lost in the archive shows up as its default
    // below.
    auto full = std::make_shared<NQApplicationSettings>(
        "16.0", "Carmine", NQObjectType::DesignSystem, "Slide", true, NQInterfaceOrientation::Landscape,
        sizes, std::vector<std::string>{"iPhone", "Any"}, "Server=dev");
    auto back = nqtest::roundTrip<NQApplicationSettings>(full);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version(), "16.0");
    EXPECT_EQ(back->styleObjectName(), "Carmine");
    EXPECT_EQ(back->styleObjectType(), NQObjectType::DesignSystem);
    EXPECT_EQ(back->navigationStyle(), "Slide");
    EXPECT_TRUE(back->convertTimesFromUTC());
    EXPECT_EQ(back->defaultInterfaceOrientation(), NQInterfaceOrientation::Landscape);
    EXPECT_EQ(back->validPlatformNames(), (std::vector<std::string>{"iPhone", "Any"}));
    EXPECT_EQ(back->ideConnectionString(), "Server=dev");
    auto sizesBack =
        std::dynamic_pointer_cast<NQApplicationImageUploadInDimensionsSettings>(back->imageUploadSizes());
    ASSERT_TRUE(sizesBack);
    EXPECT_EQ(sizesBack->imageUploadDefaultResolution(), NQImageUploadResolutionType::Small);
    EXPECT_EQ(sizesBack->mediumImageSizeInDimensions(), (NQImageUploadDimensions{400, 300}));

    // Unset optionals must come back unset and not as empty strings, while the navigation style
    // and orientation come back as their defaults.
    auto plain = nqtest::roundTrip<NQApplicationSettings>(std::make_shared<NQApplicationSettings>());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->version());
    EXPECT_FALSE(plain->ideConnectionString());
    EXPECT_EQ(plain->navigationStyle(), "Default");
    EXPECT_EQ(plain->defaultInterfaceOrientation(), NQInterfaceOrientation::Any);
}

TEST(NQApplicationSettings, ConnectionStringIsSettable) {
    NQApplicationSettings settings;
    settings.setIdeConnectionString("Server=prod");
    EXPECT_EQ(settings.ideConnectionString(), "Server=prod");
    // No value clears the string set before; the setter does not ignore it.
    settings.setIdeConnectionString(std::nullopt);
    EXPECT_FALSE(settings.ideConnectionString());
}

TEST(NQApplicationSettings, ForgedArchivesAreRefused) {
    auto sizes = std::make_shared<NQApplicationImageUploadInKBsSettings>();
    // Writes the required keys but the one replaced, then the replacement.
    auto archive = [sizes](std::string_view replacedKey,
                           const nqtest::ArchiveImpostor::Encoder& replacement) {
        return nqtest::decodeImpostor<NQApplicationSettings>([=](NQKeyedArchiver& coder) {
            if (replacedKey != "navStyle.nq") {
                coder.encodeString("Default", "navStyle.nq");
            }
            if (replacedKey != "imgUploadSizes.nq") {
                coder.encodeObject(sizes, "imgUploadSizes.nq");
            }
            if (replacedKey != "validPNames.nq") {
                coder.encodeValue(NQValue::array({NQValue::string("iOS")}), "validPNames.nq");
            }
            replacement(coder);
        });
    };
    auto nothing = [](NQKeyedArchiver&) {};
    struct Case {
        const char* title;
        std::string_view replacedKey;
        nqtest::ArchiveImpostor::Encoder replacement;
        bool decodes;
    };
    // The first row proves that the base archive decodes, so each refusal below comes from its one
    // change. The last two rows give integers outside the accepted range: 256 would turn into 0 if
    // it were cut to eight bits before the check, and -1 lies below zero.
    const Case cases[] = {
        {"valid", "", nothing, true},
        {"navigation style missing", "navStyle.nq", nothing, false},
        {"navigation style not a string", "navStyle.nq",
         [](NQKeyedArchiver& coder) { coder.encodeInteger(1, "navStyle.nq"); }, false},
        {"sizes missing", "imgUploadSizes.nq", nothing, false},
        {"sizes of another class", "imgUploadSizes.nq",
         [](NQKeyedArchiver& coder) {
             // This object can be archived, but it is no image size settings object, so its class
             // alone makes the archive unacceptable.
             coder.encodeObject(std::make_shared<NQApplicationSettings>(), "imgUploadSizes.nq");
         },
         false},
        {"platform names missing", "validPNames.nq", nothing, false},
        {"platform names with a number", "validPNames.nq",
         [](NQKeyedArchiver& coder) {
             // One bad element refuses the whole list; the valid "iOS" beside it is not kept on
             // its own.
             coder.encodeValue(NQValue::array({NQValue::string("iOS"), NQValue::integer(1)}),
                               "validPNames.nq");
         },
         false},
        {"platform names not a list", "validPNames.nq",
         [](NQKeyedArchiver& coder) { coder.encodeString("iOS", "validPNames.nq"); }, false},
        {"style object type 256", "",
         [](NQKeyedArchiver& coder) { coder.encodeInteger(256, "styleObjectType.nq"); }, false},
        {"orientation -1", "",
         [](NQKeyedArchiver& coder) { coder.encodeInteger(-1, "defaultOrientation.nq"); }, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(archive(test.replacedKey, test.replacement) != nullptr, test.decodes) << test.title;
    }

    // The version, connection string and style object name are optional, so a value of the wrong
    // type reads as absent and decoding goes on. The integer 15 is not turned into the text "15".
    auto wrongOptionalTypes = archive("", [](NQKeyedArchiver& coder) {
        coder.encodeInteger(15, "version.nq");
        coder.encodeBool(true, "idcstring.nq");
        coder.encodeValue(NQValue::array({}), "styleObjectName.nq");
    });
    ASSERT_TRUE(wrongOptionalTypes);
    EXPECT_FALSE(wrongOptionalTypes->version());
    EXPECT_FALSE(wrongOptionalTypes->ideConnectionString());
    EXPECT_FALSE(wrongOptionalTypes->styleObjectName());
}
