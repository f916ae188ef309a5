/*
 * Checks the scale suffixes of image names and the package file names derived from image
 * locations. A suffix has a native form, such as @2x, and an nq form, such as -1_5x, which can
 * hold a fraction. The tests build suffixes, scan them from the end of a name, and confirm that
 * scanning recovers the scale that was built in. The last test shows how variantInternalName()
 * drops such a suffix when the file name and scale fit the image.
 */
#include "NQObjectsModel/resources/NQImage.h"
#include "NQObjectsModel/resources/NQImageVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using Kind = NQImage::ScaleSuffixInfo::Kind;

TEST(NQImageScaleSuffix, BuildsBothForms) {
    struct Case {
        double scale;
        Kind kind;
        std::string suffix;
    };
    // The native form keeps the whole part, so 1.5 gives "@1x", while the nq form writes the
    // fraction after an underscore, so 0.75 gives "-0_75x". Zero, negative, infinite, NaN and huge
    // scales give an empty suffix.
    const Case cases[] = {
        {2, Kind::native, "@2x"},
        {3, Kind::native, "@3x"},
        {1.5, Kind::native, "@1x"},
        {2, Kind::nq, "-2x"},
        {1.5, Kind::nq, "-1_5x"},
        {0.75, Kind::nq, "-0_75x"},
        {0, Kind::nq, ""},
        {-2, Kind::native, ""},
        {std::numeric_limits<double>::infinity(), Kind::nq, ""},
        {std::nan(""), Kind::native, ""},
        {1e300, Kind::nq, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NQImage::scaleSuffix(c.scale, c.kind), c.suffix) << c.scale;
    }
}

TEST(NQImageScaleSuffix, ScansTheSuffixThatEndsAName) {
    struct Case {
        std::string name;
        std::optional<Kind> asked;
        std::optional<double> scale;
        Kind kind = Kind::native;
    };
    // An empty `asked` accepts both forms. A fraction needs the nq form and digits on both sides
    // of one underscore; a leading zero passes in "0_5" but not in "05" or "02", and a scale of
    // zero is refused. The last literal is split because "\xB3" followed directly by "2x" would
    // read the 2 as a further hex digit.
    const Case cases[] = {
        {"icon@2x", std::nullopt, 2, Kind::native},
        {"icon-1_5x", std::nullopt, 1.5, Kind::nq},
        {"icon-0_5x", Kind::nq, 0.5, Kind::nq},
        {"icon-3x", Kind::nq, 3, Kind::nq},
        {"icon@3x", Kind::native, 3, Kind::native},
        {"icon@02x", std::nullopt, std::nullopt},
        {"icon-05x", std::nullopt, std::nullopt},
        {"icon@1_5x", std::nullopt, std::nullopt},
        {"icon-_5x", std::nullopt, std::nullopt},
        {"icon-5_x", std::nullopt, std::nullopt},
        {"icon-1_5_5x", std::nullopt, std::nullopt},
        {"box", std::nullopt, std::nullopt},
        {"icon@x", std::nullopt, std::nullopt},
        {"icon-2x", Kind::native, std::nullopt},
        {"icon@2x", Kind::nq, std::nullopt},
        {"icon-0x", std::nullopt, std::nullopt},
        {"icon2x", std::nullopt, std::nullopt},
        {"icon@2X", std::nullopt, std::nullopt},
        {"ic\xC3\xB3n@2x", std::nullopt, 2, Kind::native},
        {"icon@\xC3\xB3"
         "2x",
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto info = NQImage::scanScaleSuffix(c.name, c.asked);
        // Stops the test on a mismatch, so *c.scale below is read only when it holds a value.
        ASSERT_EQ(info.has_value(), c.scale.has_value()) << c.name;
        if (info) {
            EXPECT_EQ(info->scale, *c.scale) << c.name;
            EXPECT_EQ(info->kind, c.kind) << c.name;
            // The suffix reaches the end of the name, and positions count bytes: in
            // "ic\xC3\xB3n@2x" the suffix starts at 5 and has length 3, which makes 8.
            EXPECT_EQ(info->location + info->length, c.name.size()) << c.name;
            EXPECT_EQ(c.name[info->location], c.kind == Kind::native ? '@' : '-') << c.name;
        }
    }
}

TEST(NQImageScaleSuffix, ScanningReadsBackWhatItBuilds) {
    // Uses the nq form because the native one would lose fractions: 1.5 would come back as 1.
    for (const double scale : {1.0, 2.0, 3.0, 1.5, 0.75, 2.25}) {
        const auto info = NQImage::scanScaleSuffix("logo" + NQImage::scaleSuffix(scale, Kind::nq), Kind::nq);
        ASSERT_TRUE(info.has_value()) << scale;
        EXPECT_DOUBLE_EQ(info->scale, scale);
    }
}

TEST(NQImageVariantInternalName, TurnsALocationIntoAPackageFileName) {
    struct Case {
        std::string imageName;
        std::string location;
        std::optional<double> scale;
        std::optional<NQImageVariantOptions> options;
        std::string internalName;
    };
    const NQImageVariantOptions dark{{"color-scheme", "dark"}};
    // Folders are lowercased and joined with underscores. The suffix goes and the extension stays
    // only if the rest of the file name equals the image name, ignoring case, and the suffix
    // matches the scale. Otherwise the whole location is flattened: with scale 3,
    // "Images/Logo-2x.png" becomes "images_logo-2x_png". With the dark options and a folder, the
    // image name keeps its capitals.
    const Case cases[] = {
        {"Logo", "Images/Logo-2x.png", 2, std::nullopt, "images_logo.png"},
        {"Other", "Images/Logo-2x.png", 2, std::nullopt, "images_logo-2x_png"},
        {"Logo", "Images/Logo.png", std::nullopt, std::nullopt, "images_logo.png"},
        {"Logo", "Images/Logo.PNG", 1, std::nullopt, "images_logo.PNG"},
        {"logo", "Images/LOGO-1_5x.png", 1.5, std::nullopt, "images_logo.png"},
        {"Logo", "Images/Logo-2x.png", 3, std::nullopt, "images_logo-2x_png"},
        {"Logo", "Dark/Images/Logo.png", std::nullopt, dark, "dark_images_Logo.png"},
        {"Logo", "Logo.png", std::nullopt, dark, "logo.png"},
        {"Logo", "Dark//Logo-2x.png", 2, dark, "dark_Logo.png"},
        {"Logo", "Dark/Logo.png", std::nullopt, NQImageVariantOptions{}, "dark_logo.png"},
        {"Logo", "logo", std::nullopt, std::nullopt, "logo"},
        {"Logo", "my.folder/Logo", std::nullopt, std::nullopt, "my_folder_logo"},
        {"Logo", "Images/Logo.", std::nullopt, std::nullopt, "images_logo_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NQImageVariant::variantInternalName(c.imageName, c.location, c.scale, c.options),
                  c.internalName)
            << c.location;
    }
}

} // namespace
