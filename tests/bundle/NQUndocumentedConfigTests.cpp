/*
 * Checks how settings are read from the main bundle's info dictionary: the answer with no key, the
 * value types accepted, and the fallback for unusable values. A test wraps plist members in an
 * NQMainBundleScope and then queries NQUndocumentedConfig. Some answers are remembered after the
 * first read while others are looked up on each call, so a test that changes the bundle or a
 * switch midway needs resetForTesting before a remembered answer can change.
 */
#include "NQFoundation/bundle/NQUndocumentedConfig.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "bundle/NQBundleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

TEST(NQUndocumentedConfig, DefaultsWithoutAnyKey) {
    NQMainBundleScope bundle("");
    EXPECT_FALSE(NQUndocumentedConfig::isMiniprogramsEnabled());
    EXPECT_TRUE(NQUndocumentedConfig::allowsDatabaseReadsWhileWriting());
    EXPECT_EQ(NQUndocumentedConfig::restUploaderTimeout(), 0);
    EXPECT_EQ(NQUndocumentedConfig::sliderMenuCollapsedBottomPanelHeightWithDefault(44), 44);
    // EXPECT_FALSE on an optional text asks whether a value is present, so an empty string would
    // fail here.
    EXPECT_FALSE(NQUndocumentedConfig::sliderMenuPosition());
    EXPECT_FALSE(NQUndocumentedConfig::sliderMenuButtonImageName());
    EXPECT_EQ(NQUndocumentedConfig::jpegCompressionQualityForImageAPI(), 0.85);
    EXPECT_FALSE(NQUndocumentedConfig::convertVideosToMP4());
    EXPECT_FALSE(NQUndocumentedConfig::useDocumentsDirectoryForBlobData());
    EXPECT_FALSE(NQUndocumentedConfig::disableUIOptimizedFontEnforcement());
    EXPECT_FALSE(NQUndocumentedConfig::audioAPIMiniPlayerBackgroundColor());
}

TEST(NQUndocumentedConfig, ReadsEveryKeyWithThePlatformsReadings) {
    // Strings must convert too: NO reads as false, YES as true and 0.5 as a number, and the
    // integer 1 reads as true. Every expected answer differs from the one without keys, so an
    // ignored key fails its line.
    NQMainBundleScope bundle(R"(<key>NQMiniprogramsEnabled</key><true/>
<key>NQDBAllowsReadsWhileWriting</key><string>NO</string>
<key>NQObjectRESTUploaderTimeoutInSeconds</key><string>0.5</string>
<key>NQSliderMenuCollapsedBottomPanelHeight</key><real>60.5</real>
<key>NQNavigationSlide_MainPosition</key><string>Left</string>
<key>NQNavigationSlide_ButtonImage</key><string>menu</string>
<key>NQImageAPIJPEGCompressionQuality</key><real>0.5</real>
<key>NQVideoAutomaticallyConvertToMP4</key><string>YES</string>
<key>NQUseDocumentsDirectoryForBlobData</key><integer>1</integer>
<key>NQDisableUIOptimizedFontEnforcement</key><true/>
<key>NQAudioAPIMiniPlayerBackgroundColor</key><string>#336699</string>)");
    EXPECT_TRUE(NQUndocumentedConfig::isMiniprogramsEnabled());
    EXPECT_FALSE(NQUndocumentedConfig::allowsDatabaseReadsWhileWriting());
    EXPECT_EQ(NQUndocumentedConfig::restUploaderTimeout(), 0.5);
    EXPECT_EQ(NQUndocumentedConfig::sliderMenuCollapsedBottomPanelHeightWithDefault(44), 60.5);
    EXPECT_EQ(NQUndocumentedConfig::sliderMenuPosition(), "Left");
    EXPECT_EQ(NQUndocumentedConfig::sliderMenuButtonImageName(), "menu");
    EXPECT_EQ(NQUndocumentedConfig::jpegCompressionQualityForImageAPI(), 0.5);
    EXPECT_TRUE(NQUndocumentedConfig::convertVideosToMP4());
    EXPECT_TRUE(NQUndocumentedConfig::useDocumentsDirectoryForBlobData());
    EXPECT_TRUE(NQUndocumentedConfig::disableUIOptimizedFontEnforcement());
    // Each pair of hex digits is divided by 255: 33 is 51, and 51 / 255 = 0.2. Six digits carry no
    // alpha, so it is 1.
    EXPECT_EQ(NQUndocumentedConfig::audioAPIMiniPlayerBackgroundColor(), (NQColor{0.2, 0.4, 0.6, 1}));
}

TEST(NQUndocumentedConfig, JPEGQualityOutsideZeroToOneFallsBack) {
    struct Case {
        const char* value;
        double expected;
    };
    // The range includes both ends, so 0 is kept and not mistaken for a missing key. 1.5 and -0.1
    // give the default 0.85 and are not clamped to the nearer end.
    const Case cases[] = {{"<real>1.5</real>", 0.85},
                          {"<real>-0.1</real>", 0.85},
                          {"<real>0</real>", 0},
                          {"<real>1</real>", 1},
                          {"<string>0.25</string>", 0.25}};
    for (const Case& test : cases) {
        NQMainBundleScope bundle(std::string("<key>NQImageAPIJPEGCompressionQuality</key>") + test.value);
        EXPECT_EQ(NQUndocumentedConfig::jpegCompressionQualityForImageAPI(), test.expected) << test.value;
    }
}

TEST(NQUndocumentedConfig, OnceReadSwitchesKeepTheirValueUntilReset) {
    NQMainBundleScope first("<key>NQMiniprogramsEnabled</key><true/><key>NQNavigationSlide_MainPosition</"
                            "key><string>Left</string>");
    EXPECT_TRUE(NQUndocumentedConfig::isMiniprogramsEnabled());

    // Swaps the bundle without a reset. The new info dictionary is empty, so a true answer can
    // only be the remembered one, while the menu position, looked up afresh, is gone.
    NQBundle::setMainBundle(NQBundle::bundleWithInfoDictionary("/nowhere", NQValue::dictionary({})));
    EXPECT_TRUE(NQUndocumentedConfig::isMiniprogramsEnabled());
    EXPECT_FALSE(NQUndocumentedConfig::sliderMenuPosition()) << "read on every call";

    NQUndocumentedConfig::resetForTesting();
    EXPECT_FALSE(NQUndocumentedConfig::isMiniprogramsEnabled());
}

TEST(NQUndocumentedConfig, SliderMenuTextsReadAsTheFoundationsTexts) {
    struct Case {
        const char* value;
        std::optional<std::string> position;
        std::optional<std::string> imageName;
    };
    // The two readers differ only on the empty string: it counts as no position but is kept as an
    // image name. Numbers and booleans become text, and an array gives neither.
    const Case cases[] = {
        {"<string></string>", std::nullopt, ""},  {"<integer>7</integer>", "7", "7"},
        {"<real>2.5</real>", "2.5", "2.5"},       {"<true/>", "true", "true"},
        {"<array/>", std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        NQMainBundleScope bundle(std::string("<key>NQNavigationSlide_MainPosition</key>") + test.value +
                                 "<key>NQNavigationSlide_ButtonImage</key>" + test.value);
        EXPECT_EQ(NQUndocumentedConfig::sliderMenuPosition(), test.position) << test.value;
        EXPECT_EQ(NQUndocumentedConfig::sliderMenuButtonImageName(), test.imageName) << test.value;
    }
}

TEST(NQUndocumentedConfig, PanelHeightThatIsNoNumberGivesTheArgument) {
    NQMainBundleScope bundle("<key>NQSliderMenuCollapsedBottomPanelHeight</key><array/>");
    EXPECT_EQ(NQUndocumentedConfig::sliderMenuCollapsedBottomPanelHeightWithDefault(12), 12);
}

TEST(NQUndocumentedConfig, DisabledGridRowIdMatchingNames) {
    using Names = std::set<std::string>;
    struct Case {
        const char* value;
        std::optional<Names> expected;
    };
    // A lone string is a set of one name, and the repeated Orders collapses, leaving two. An empty
    // array answers like a missing key, not with an empty set.
    const Case cases[] = {
        {"", std::nullopt},
        {"<string>Orders</string>", Names{"Orders"}},
        {"<array><string>Orders</string><string>Lines</string><string>Orders</string></array>",
         Names{"Orders", "Lines"}},
        {"<array/>", std::nullopt},
    };
    for (const Case& test : cases) {
        // An empty value leaves out the key as well, since a plist key needs a value after it.
        std::string members =
            *test.value ? std::string("<key>NQDisabledGridRowIdMatchingByIndexDPNames</key>") + test.value
                        : std::string();
        NQMainBundleScope bundle(members);
        EXPECT_EQ(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames(), test.expected)
            << test.value;
    }
}

TEST(NQUndocumentedConfig, DisabledGridRowIdMatchingNamesInThePrototypingHost) {
    NQMainBundleScope bundle("<key>NQDisabledGridRowIdMatchingByIndexDPNames</key><string>Orders</string>");
    NQScopedUtilitiesSwitches switches;
    // This switch is consulted on each call: it hides the names while set, and clearing it brings
    // Orders back without a reset.
    NQUtilities::setIsZMW(true);
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames());
    NQUtilities::setIsZMW(false);
    EXPECT_EQ(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames(),
              std::set<std::string>{"Orders"});

    NQUndocumentedConfig::resetForTesting();
    // Unlike the switch above, this one affects what is remembered: the first read after the reset
    // finds nothing, and that answer stays after the switch is cleared, although the bundle still
    // names Orders.
    NQUtilities::setIsZMWApp(true);
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames());
    NQUtilities::setIsZMWApp(false);
    EXPECT_FALSE(NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames())
        << "not read in the prototyping host";
}
