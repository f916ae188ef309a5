/*
 * Checks how a font request made of a category, a family or face name, a weight and a style is
 * turned into a font descriptor. The lookups run against real installed DejaVu fonts and renamed
 * copies of them, which are registered once and shared by the tests that need them. The tests go
 * from matching a name, through choosing a face by weight and style, to the main entry, which can
 * also swap in a UI-optimised face and log that. The last tests rank hand-made descriptors and
 * convert plain codes, so they don't register the fonts.
 */
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/fonts/NQFontMappings.h"
#include "NQFoundation/fonts/NQFontRegistry.h"
#include "NQObjectsModel/themes/NQThemeHelper.h"
#include "bundle/NQBundleTestSupport.h"
#include "fonts/NQTestFonts.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Category = NQFontCategoryType;
using Weight = NQFontWeightType;
using Style = NQFontStyleType;

// The registry is searched just to prove that the face exists. The path is then built from the
// folder of the family's file and the PostScript name, so DejaVuSans-Bold becomes
// DejaVuSans-Bold.ttf beside the family's file. This relies on the files being named after their
// faces and sharing one folder. A missing face records a failure and gives an empty path.
std::filesystem::path installedFile(std::string_view family, std::string_view postScriptName) {
    for (const auto& face : *NQFontRegistry::faces()) {
        if (face.postScriptName == postScriptName) {
            return NQFontRegistry::fileOfFontFamily(family).value_or("").parent_path() /
                   (std::string(postScriptName) + ".ttf");
        }
    }
    ADD_FAILURE() << "scripts/install-deps installs fonts-dejavu-core and fonts-dejavu-extra: no "
                  << postScriptName;
    return {};
}

// The family "NQFace Sans" (faces NQFaceSans, NQFaceSans-Bold and
// NQFaceSans-Oblique) and its UI-optimised sibling "NQFace Sans UI"
// (NQFaceSansUI), registered once for the process from renamed DejaVu files.
void registerTestFamilies() {
    // The initialiser of a static local runs once, however many tests call this function, so the
    // same names aren't registered again for each test.
    static const bool registered = [] {
        // Static as well, so the folder object outlives this lambda: the registry is given files
        // that lie inside it.
        static const auto folder = NQTemporaryFolder::create("nq-font-lookup");
        // The PostScript name is replaced as a part of the longer one: DejaVuSans-Bold becomes
        // NQFaceSans-Bold with its suffix kept. That is why the three faces of the family below
        // pass the same new name.
        const auto rename = [](std::string_view original, std::string family, std::string postScript,
                               std::string_view fileName) {
            const auto file = nqtest::writeFile(
                folder->path() / fileName,
                nqtest::fontBytesWithNames(installedFile("DejaVu Sans", original),
                                           {{"DejaVu Sans", family}, {"DejaVuSans", postScript}}));
            // An empty result means the registration succeeded; a value would be an error.
            EXPECT_EQ(NQFontRegistry::registerFontFile(file), std::nullopt) << fileName;
        };
        rename("DejaVuSans", "NQFace Sans", "NQFaceSans", "face.ttf");
        rename("DejaVuSans-Bold", "NQFace Sans", "NQFaceSans", "face-bold.ttf");
        rename("DejaVuSans-Oblique", "NQFace Sans", "NQFaceSans", "face-oblique.ttf");
        // The UI sibling gets a regular face and no bold or oblique one. The enforcement test
        // needs that gap.
        rename("DejaVuSans", "NQFace Sans UI", "NQFaceSansUI", "face-ui.ttf");
        return true;
    }();
    ASSERT_TRUE(registered);
}

// Flattens two optionals: no descriptor and a descriptor without a name both come out as no name.
std::optional<std::string> nameOf(const std::optional<NQFontDescriptor>& descriptor) {
    return descriptor ? descriptor->name : std::nullopt;
}

class NQThemeHelperFontLookup : public testing::Test {
protected:
    // Runs before each test of the fixture; after the first call it has nothing left to register.
    void SetUp() override { registerTestFamilies(); }

    NQMainBundleScope _bundle{""};
    NQScopedRecordingLogger _logger;
};

TEST_F(NQThemeHelperFontLookup, MatchesAFontByItsNameOrByTheFamilyBeforeAHyphen) {
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptorMatchingFontName("NQFaceSans-Bold")), "NQFaceSans-Bold");
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptorMatchingFontName("DejaVu Serif")), "DejaVuSerif");
    // Not a font's name: the family before the hyphen, the faces ending with the word after it first.
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptorMatchingFontName("DejaVu Serif-Italic")),
              "DejaVuSerif-Italic");
    // No face of the family ends with Heavy, so the regular face is the answer rather than
    // nothing.
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptorMatchingFontName("DejaVu Serif-Heavy")), "DejaVuSerif");
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptorMatchingFontName("NQFace Sans-Bold")), "NQFaceSans-Bold");
    EXPECT_EQ(NQThemeHelper::fontDescriptorMatchingFontName("Nonexistent"), std::nullopt);
    // Hyphens alone don't help: the part before the hyphen must still be a known family.
    EXPECT_EQ(NQThemeHelper::fontDescriptorMatchingFontName("Non-existent-face"), std::nullopt);
}

TEST_F(NQThemeHelperFontLookup, FindsTheFamilysFaceOfTheWeightAndStyle) {
    const auto bold = NQThemeHelper::fontDescriptorForCategory(Category::None, "NQFaceSans-Bold",
                                                               Weight::Bold, Style::Unset);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->name, "NQFaceSans-Bold");
    EXPECT_EQ(bold->weight, 700); // the face already carries the weight
    // The family has no medium face, so the bold face that was named stays, while the descriptor
    // carries the requested weight of 500.
    const auto medium = NQThemeHelper::fontDescriptorForCategory(Category::None, "NQFaceSans-Bold",
                                                                 Weight::Medium, Style::Unset);
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->name, "NQFaceSans-Bold");
    EXPECT_EQ(medium->weight, 500);
    EXPECT_EQ(medium->slant, 0);
    EXPECT_EQ(medium->family, "NQFace Sans");

    // The two inputs combine: the family and the style choose the face, and the category gives the
    // size, 17 points for Body.
    const auto italic = NQThemeHelper::fontDescriptorForCategory(Category::Body, "DejaVu Serif",
                                                                 Weight::Unset, Style::Italic);
    ASSERT_TRUE(italic);
    EXPECT_EQ(italic->name, "DejaVuSerif-Italic");
    EXPECT_EQ(italic->pointSize, 17);
    // An explicit Normal style overrides the italic face that was named and leads back to the
    // upright one. Caption2 gives 11 points.
    const auto upright = NQThemeHelper::fontDescriptorForCategory(Category::Caption2, "DejaVuSerif-Italic",
                                                                  Weight::Unset, Style::Normal);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->name, "DejaVuSerif");
    EXPECT_EQ(upright->pointSize, 11);
    // The slanted face is called Oblique here, so the match can't depend on the word Italic in the
    // name.
    EXPECT_EQ(NQThemeHelper::fontNameForFamilyName("NQFace Sans", Weight::Unset, Style::Italic),
              "NQFaceSans-Oblique");
    EXPECT_EQ(NQThemeHelper::fontNameForFamilyName(std::nullopt, Weight::Bold, Style::Italic), std::nullopt);
}

TEST_F(NQThemeHelperFontLookup, DropsAFamilyThatMatchesNothing) {
    const auto body =
        NQThemeHelper::fontDescriptor(Category::Body, "Nonexistent", std::nullopt, std::nullopt);
    ASSERT_TRUE(body);
    // Comparing the whole descriptor shows that nothing of the unknown family is left in it.
    EXPECT_EQ(*body, NQFontDescriptor::preferredFontDescriptorWithTextStyle(NQFontTextStyleBody));
    EXPECT_EQ(body->pointSize, 17);
    // Without a category there is no text style to fall back on, so an unknown family leaves no
    // descriptor, even with a weight and a style given.
    EXPECT_EQ(NQThemeHelper::fontDescriptor(std::nullopt, "Nonexistent", Weight::Normal, Style::Normal),
              std::nullopt);
}

TEST_F(NQThemeHelperFontLookup, GivesACategoryItsStyleWithoutAFamily) {
    EXPECT_EQ(NQThemeHelper::fontDescriptorForCategory(Category::None, Weight::Normal, Style::Normal),
              std::nullopt);
    const auto italic =
        NQThemeHelper::fontDescriptorForCategory(Category::Footnote, Weight::Unset, Style::Italic);
    ASSERT_TRUE(italic);
    EXPECT_TRUE(italic->hasSymbolicTraits(NQFontSymbolicTraitItalic));
    EXPECT_EQ(italic->pointSize, 13);
    // The weight is unset, so the bold trait comes from the headline style itself.
    const auto headline =
        NQThemeHelper::fontDescriptorForCategory(Category::Headline, Weight::Unset, Style::Unset);
    ASSERT_TRUE(headline);
    EXPECT_TRUE(headline->hasSymbolicTraits(NQFontSymbolicTraitBold));
    // A weight without a category: the base face, which the main entry then weighs.
    const auto heavy = NQThemeHelper::fontDescriptor(std::nullopt, std::nullopt, Weight::Black, std::nullopt);
    ASSERT_TRUE(heavy);
    EXPECT_EQ(heavy->weight, 900);
}

TEST_F(NQThemeHelperFontLookup, EnforcesTheUIOptimizedFaceAndSaysSo) {
    const auto face = NQThemeHelper::fontDescriptor(std::nullopt, "NQFace Sans", std::nullopt, std::nullopt);
    ASSERT_TRUE(face);
    // The family first matches NQFaceSans, then its sibling "NQFace Sans UI" supplies the face
    // that replaces it.
    EXPECT_EQ(face->name, "NQFaceSansUI");
    EXPECT_TRUE(face->hasSymbolicTraits(NQFontSymbolicTraitUIOptimized));
    ASSERT_EQ(_logger->lines().size(), 1u);
    EXPECT_NE(_logger->allText().find("UI optimized font changed from 'NQFaceSans' to 'NQFaceSansUI'"),
              std::string::npos);
    EXPECT_NE(_logger->allText().find("[0/4]"), std::string::npos);

    // A face the sibling lacks keeps its own; a family without a sibling keeps its name silently.
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptor(std::nullopt, "NQFace Sans", std::nullopt, Style::Italic)),
              "NQFaceSans-Oblique");
    EXPECT_EQ(nameOf(NQThemeHelper::fontDescriptor(std::nullopt, "DejaVu Sans", std::nullopt, std::nullopt)),
              "DejaVuSans");
    // The count is still one, so neither of the two lookups above logged anything.
    EXPECT_EQ(_logger->lines().size(), 1u);
}

// Not a fixture test, because it brings its own bundle; it therefore registers the fonts itself.
// The bundle has to be in place before the lookup.
TEST(NQThemeHelperFontLookupSwitch, KeepsTheMatchedFontWhenTheBundleSaysSo) {
    registerTestFamilies();
    NQMainBundleScope bundle("<key>NQDisableUIOptimizedFontEnforcement</key><true/>");
    NQScopedRecordingLogger logger;
    const auto face = NQThemeHelper::fontDescriptor(std::nullopt, "NQFace Sans", std::nullopt, std::nullopt);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->name, "NQFaceSans");
    EXPECT_FALSE(face->hasSymbolicTraits(NQFontSymbolicTraitUIOptimized));
    EXPECT_TRUE(logger->lines().empty());
}

// Sets nothing but the name, so the ranking has just names to work with.
NQFontDescriptor named(std::string name) {
    NQFontDescriptor descriptor;
    descriptor.name = std::move(name);
    return descriptor;
}

TEST(NQThemeHelperFontTieBreak, PrefersTheFamilyThenMoreOfItsWordsThenTheShorterName) {
    const std::vector<NQFontDescriptor> candidates = {
        named("Other"),     named("Lato-Bold"), named("Lato"), named("Lato-SemiBold"),
        named("Lato-Semi"), named("Lat"),       named(""),     named("Lato-SemiBoldItalic"),
    };
    const auto best = [&](std::vector<NQFontDescriptor> list) {
        return nameOf(NQThemeHelper::findBestMatchingFontDescriptorForFamily("Lato", "Lato Semi Bold",
                                                                             std::move(list)));
    };
    // The words after "Lato" in "Lato Semi Bold" are Semi and Bold. Lato-SemiBold and
    // Lato-SemiBoldItalic contain both, Lato-Semi and Lato-Bold one each. The tie between the
    // first two goes to the shorter name.
    EXPECT_EQ(best(candidates), "Lato-SemiBold");
    // The same answer whatever the order the system gives them in.
    std::vector<NQFontDescriptor> shuffled = candidates;
    // The fixed seed repeats the same shuffles on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        EXPECT_EQ(best(shuffled), "Lato-SemiBold");
    }
    // Neither name contains the family, so the length decides: three letters against five.
    EXPECT_EQ(best({named("Other"), named("Lat")}), "Lat");
    // A matched family not longer than the caller's and its separator has no words.
    EXPECT_EQ(nameOf(NQThemeHelper::findBestMatchingFontDescriptorForFamily(
                  "Lato", "Lato", {named("Lato-Bold"), named("Lato")})),
              "Lato-Bold");
    // Here the caller's family is longer than the matched one, and the plain name wins, unlike in
    // the equal case above.
    EXPECT_EQ(nameOf(NQThemeHelper::findBestMatchingFontDescriptorForFamily(
                  "Lato Sans", "Lato", {named("Lato Sans-Bold"), named("Lato Sans")})),
              "Lato Sans");
    EXPECT_EQ(NQThemeHelper::findBestMatchingFontDescriptorForFamily("Lato", "Lato Bold", {}), std::nullopt);
}

TEST(NQThemeHelperFontLookupNames, GiveTheWeightsModifiers) {
    EXPECT_EQ(NQThemeHelper::fontNameModifierFromFontWeight(Weight::Thin), "Thin");
    EXPECT_EQ(NQThemeHelper::fontNameModifierFromFontWeight(Weight::ExtraLight), "ExtraLight");
    EXPECT_EQ(NQThemeHelper::fontNameModifierFromFontWeight(Weight::Bold), "Bold");
    EXPECT_EQ(NQThemeHelper::fontNameModifierFromFontWeight(Weight::Black), "Black");
    // 9 is one past Black, the last weight; an unknown code gives the first modifier.
    EXPECT_EQ(NQThemeHelper::fontNameModifierFromFontWeight(static_cast<Weight>(9)), "Thin");
    // Codes count from 0 in steps of a hundred, so 0 gives 100 and 8 gives 900. An unknown code
    // such as 42 gives the regular 400, not the thin fallback of the modifiers.
    EXPECT_EQ(UIFontWeightFromNQFontTypeWeight(0), 100);
    EXPECT_EQ(UIFontWeightFromNQFontTypeWeight(8), 900);
    EXPECT_EQ(UIFontWeightFromNQFontTypeWeight(42), 400);
    EXPECT_EQ(UIFontTextStyleFromNQFontCategory(3), NQFontTextStyleBody);
    // 0, no category, and 255, an unset one, both have no text style.
    EXPECT_EQ(UIFontTextStyleFromNQFontCategory(0), std::nullopt);
    EXPECT_EQ(UIFontTextStyleFromNQFontCategory(255), std::nullopt);
}

} // namespace
