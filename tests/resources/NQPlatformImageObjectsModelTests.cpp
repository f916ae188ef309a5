/*
 * Checks the functions that find platform images by name, write them to disk, and apply scale,
 * rendering mode, insets and mirroring to them. Each test runs against a temporary main bundle and
 * a screen scale of 3, unless it sets another. Test images are generated with known pixel sizes,
 * so a result's size shows which file or scale was used. The single transformations are tested
 * first, then the call that applies all the properties of an image or variant together.
 */
#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQPlatformImage+NQObjectsModel.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQImageTestSupport.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

class NQPlatformImageObjectsModelTest : public testing::Test {
protected:
    // Fixture members are built before SetUp runs, so the device scope is already open when the
    // scale changes.
    void SetUp() override { NQDevice::setScreenScale(3); }

    NQScopedDevice _device;
    NQScopedAppearance _appearance;
    nqtest::TemporaryMainBundle _bundle;
};

TEST_F(NQPlatformImageObjectsModelTest, NamedImagesTryTheScreenScalesFirst) {
    // Each file's pixel width equals its scale, so the width alone tells which of the three was
    // loaded.
    nqtest::writeImageFile(_bundle.path() / "logo.png", 1, 1);
    nqtest::writeImageFile(_bundle.path() / "logo@2x.png", 2, 2);
    nqtest::writeImageFile(_bundle.path() / "logo@3x.png", 3, 3);
    const auto best = nqImageNamed("logo");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->scale(), 3);
    EXPECT_EQ(best->pixelWidth(), 3u);

    NQDevice::setScreenScale(2);
    // The file for the screen's own scale wins although a larger one exists.
    EXPECT_EQ(nqImageNamed("logo")->pixelWidth(), 2u);

    std::filesystem::remove(_bundle.path() / "logo@2x.png");
    NQDevice::setScreenScale(1);
    // At scale 1 the plain file is taken, even though the @3x file is still in the bundle.
    EXPECT_EQ(nqImageNamed("logo")->pixelWidth(), 1u);
    EXPECT_FALSE(nqImageNamed(""));
}

TEST_F(NQPlatformImageObjectsModelTest, AGIFNameGivesTheAnimatedImage) {
    nqtest::writeBytes(_bundle.path() / "spinner.gif", nqtest::animatedGIFData(2));
    // The file on disk ends in ".gif", so the extension is recognised without regard to case, and
    // both frames must be loaded rather than only the first.
    const auto gif = nqImageNamed("spinner.GIF");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->images().size(), 2u);
}

TEST_F(NQPlatformImageObjectsModelTest, SavesPNGOrJPEGByTheExtension) {
    const NQTemporaryFolder folder = *NQTemporaryFolder::create();
    const NQPlatformImage image = nqtest::solidImage(3, 3);
    // The name asked for and the name expected on disk are separate because saving may change the
    // extension.
    struct Case {
        std::string fileName;
        std::string writtenName;
        bool png;
    };
    // PNG is chosen only for a "png" extension in any case, and that name is kept. Everything else
    // is written as JPEG with the extension "jpg", so "d.jpeg" and "e.tiff" are renamed and "f"
    // gains an extension.
    const Case cases[] = {
        {"a.png", "a.png", true},   {"b.PNG", "b.PNG", true},   {"c.jpg", "c.jpg", false},
        {"d.jpeg", "d.jpg", false}, {"e.tiff", "e.jpg", false}, {"f", "f.jpg", false},
    };
    for (const Case& c : cases) {
        const auto written = saveImageToFileURL(image, NQURL::fileURLWithPath(folder.path() / c.fileName));
        ASSERT_TRUE(written) << c.fileName;
        // Callers must use the returned URL, as the file may not be at the one they passed in.
        EXPECT_EQ(std::filesystem::path(written->path()), folder.path() / c.writtenName);
        const auto bytes = nqtest::fileBytes(folder.path() / c.writtenName);
        EXPECT_EQ(nqtest::isPNG(bytes), c.png) << c.fileName;
        EXPECT_EQ(nqtest::isJPEG(bytes), !c.png) << c.fileName;
    }
    // The file is written once under its new name, with nothing left under the requested one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "d.jpeg"));
}

TEST_F(NQPlatformImageObjectsModelTest, AFailedWriteIsLoggedAndGivesNothing) {
    NQScopedRecordingLogger logger;
    const NQTemporaryFolder folder = *NQTemporaryFolder::create();
    // The folder "missing" is never created, so the write fails. Saving does not create parent
    // folders.
    const auto url = NQURL::fileURLWithPath(folder.path() / "missing" / "a.png");
    EXPECT_FALSE(saveImageToFileURL(nqtest::solidImage(2, 2), url));
    // A failure gives exactly one log line and an empty result, with no exception to catch.
    // Asserting the size first protects the index below.
    ASSERT_EQ(logger->lines().size(), 1u);
    EXPECT_EQ(logger->lines()[0].type, 0);
    EXPECT_EQ(logger->lines()[0].level, 3);
}

TEST_F(NQPlatformImageObjectsModelTest, SavesToANewTemporaryFile) {
    // The extension is given without its dot, and the function adds it.
    const auto written = saveToTemporaryFileWithPathExtension(nqtest::solidImage(2, 2), "png");
    ASSERT_TRUE(written);
    const std::filesystem::path path = written->path();
    EXPECT_EQ(path.extension(), ".png");
    EXPECT_TRUE(nqtest::isPNG(nqtest::fileBytes(path)));
    // This file is not inside a temporary folder owned by the test, so the test has to delete it.
    std::filesystem::remove(path);
}

TEST_F(NQPlatformImageObjectsModelTest, ResizableImagesTileOnlyAroundASmallCentre) {
    const NQPlatformImage image = nqtest::solidImage(10, 10);
    // Insets of 4 on both sides of 10 leave a centre of 2, which is stretched. Insets of 5 leave
    // 0, which is tiled. The last argument forces tiling even where the centre would be stretched.
    EXPECT_EQ(nqResizableImageWithCapInsets(image, {4, 4, 4, 4}, false).resizingMode(),
              NQPlatformImageResizingMode::Stretch);
    EXPECT_EQ(nqResizableImageWithCapInsets(image, {5, 5, 5, 5}, false).resizingMode(),
              NQPlatformImageResizingMode::Tile);
    EXPECT_EQ(nqResizableImageWithCapInsets(image, {4, 4, 4, 4}, true).resizingMode(),
              NQPlatformImageResizingMode::Tile);
    EXPECT_EQ(nqResizableImageWithCapInsets(image, {4, 4, 4, 4}, false).capInsets(),
              (NQEdgeInsets{4, 4, 4, 4}));
    // Without insets the image comes back unchanged, not made resizable with insets of zero.
    EXPECT_EQ(imageWithNQScalableEdgeInsets(image, std::nullopt, false), image);
}

TEST_F(NQPlatformImageObjectsModelTest, ForcedScales) {
    // Starts with a rendering mode and insets already set, so that the checks below can show that
    // rescaling keeps them.
    const NQPlatformImage image = nqResizableImageWithCapInsets(
        imageWithNQRenderingMode(nqtest::solidImage(4, 4), NQImageRenderingMode::Template), {1, 1, 1, 1},
        true);
    EXPECT_EQ(imageWithNQForcedScale(image, 1), image);
    // The image's present scale, zero and NaN all leave it as it is, so an unusable scale never
    // reaches the size computation.
    EXPECT_EQ(imageWithNQForcedScale(image, 0), image);
    EXPECT_EQ(imageWithNQForcedScale(image, std::nan("")), image);
    const NQPlatformImage scaled = imageWithNQForcedScale(image, 2);
    EXPECT_EQ(scaled.scale(), 2);
    // The 4 pixels stay the same and are spread at 2 per point, which gives a width of 2. The
    // insets are not divided along with it.
    EXPECT_EQ(scaled.width(), 2);
    EXPECT_EQ(scaled.renderingMode(), NQPlatformImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(scaled.capInsets(), (NQEdgeInsets{1, 1, 1, 1}));

    nqtest::writeBytes(_bundle.path() / "spinner.gif", nqtest::animatedGIFData(2));
    const auto gif = *NQPlatformImage::nqAnimatedGIFNamed("spinner");
    const NQPlatformImage scaledGIF = imageWithNQForcedScale(gif, 3);
    ASSERT_EQ(scaledGIF.images().size(), 2u);
    // The scale has to be applied to every frame, not just to the outer image, while the duration
    // stays the same.
    EXPECT_EQ(scaledGIF.images()[1].scale(), 3);
    EXPECT_EQ(scaledGIF.duration(), gif.duration());
}

TEST_F(NQPlatformImageObjectsModelTest, RenderingModesAndMirroring) {
    const NQPlatformImage image = nqtest::solidImage(2, 2);
    EXPECT_EQ(imageWithNQRenderingMode(image, NQImageRenderingMode::Automatic), image);
    EXPECT_EQ(imageWithNQRenderingMode(image, NQImageRenderingMode::Original).renderingMode(),
              NQPlatformImageRenderingMode::AlwaysOriginal);
    // The flag alone changes nothing while the interface runs left to right. Mirroring needs both
    // the flag and a right-to-left interface, which is set next.
    EXPECT_EQ(imageWithNQFlipsForRTL(image, true), image);
    NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_EQ(imageWithNQFlipsForRTL(image, true).orientation(), NQPlatformImageOrientation::UpMirrored);
    EXPECT_EQ(imageWithNQFlipsForRTL(image, false), image);
}

TEST_F(NQPlatformImageObjectsModelTest, AppliesAnImagesProperties) {
    NQLocalizedImageObject::ImageVariant record;
    record.location = "Images/Arrow-2x.png";
    record.scale = 2;
    // Raw value 1 stands for Original, which becomes AlwaysOriginal on the platform image.
    record.renderingModeRawValue = 1;
    record.scalableEdgeInsets = NQEdgeInsets{1, 1, 1, 1};
    record.flipsForRTL = true;
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject("Arrow", NQImageType::Internal,
                                                                        {record}, std::nullopt);
    // Has to be set before the properties are applied, as the direction is looked up at that
    // moment.
    NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft);
    const NQPlatformImage platform = nqtest::solidImage(8, 8);

    const NQPlatformImage fromVariant = applyingPropertiesFromNQImage(platform, *image->variants()[0]);
    EXPECT_EQ(fromVariant.scale(), 2);
    EXPECT_EQ(fromVariant.renderingMode(), NQPlatformImageRenderingMode::AlwaysOriginal);
    EXPECT_EQ(fromVariant.capInsets(), (NQEdgeInsets{1, 1, 1, 1}));
    // At scale 2 the 8 pixels measure 4, and insets of 1 on each side leave a centre of 2, so the
    // image is stretched.
    EXPECT_EQ(fromVariant.resizingMode(), NQPlatformImageResizingMode::Stretch);
    EXPECT_EQ(fromVariant.orientation(), NQPlatformImageOrientation::UpMirrored);

    // The image passes on the properties of its current variant, which is found without a model
    // because the record has no options. The last argument forces tiling, where the call above
    // stretched.
    const NQPlatformImage fromImage = applyingPropertiesFromNQImage(platform, *image, true);
    EXPECT_EQ(fromImage.scale(), 1) << "only a variant carries a scale";
    EXPECT_EQ(fromImage.resizingMode(), NQPlatformImageResizingMode::Tile);
    EXPECT_EQ(fromImage.renderingMode(), NQPlatformImageRenderingMode::AlwaysOriginal);
}

} // namespace
