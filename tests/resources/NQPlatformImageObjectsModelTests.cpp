#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "support/NQImageTestSupport.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

class NQPlatformImageObjectsModelTest : public testing::Test {
protected:
    void SetUp() override { NQDevice::setScreenScale(3); }
    void TearDown() override {
        NQDevice::reset();
        NQAppearance::reset();
        NQFoundationServices::setLoggerService(nullptr);
    }

    nqtest::ScopedMainBundle _bundle;
};

TEST_F(NQPlatformImageObjectsModelTest, NamedImagesTryTheScreenScalesFirst) {
    nqtest::writeImageFile(_bundle.path() / "logo.png", 1, 1);
    nqtest::writeImageFile(_bundle.path() / "logo@2x.png", 2, 2);
    nqtest::writeImageFile(_bundle.path() / "logo@3x.png", 3, 3);
    const auto best = NQPlatformImage::nqImageNamed("logo");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->scale(), 3);
    EXPECT_EQ(best->pixelWidth(), 3u);

    NQDevice::setScreenScale(2);
    EXPECT_EQ(NQPlatformImage::nqImageNamed("logo")->pixelWidth(), 2u);

    std::filesystem::remove(_bundle.path() / "logo@2x.png");
    NQDevice::setScreenScale(1);
    EXPECT_EQ(NQPlatformImage::nqImageNamed("logo")->pixelWidth(), 1u);
    EXPECT_FALSE(NQPlatformImage::nqImageNamed(""));
}

TEST_F(NQPlatformImageObjectsModelTest, AGIFNameGivesTheAnimatedImage) {
    nqtest::writeBytes(_bundle.path() / "spinner.gif", nqtest::animatedGIFData(2));
    const auto gif = NQPlatformImage::nqImageNamed("spinner.GIF");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->images().size(), 2u);
}

TEST_F(NQPlatformImageObjectsModelTest, SavesPNGOrJPEGByTheExtension) {
    const NQTemporaryFolder folder = *NQTemporaryFolder::create();
    const NQPlatformImage image = nqtest::solidImage(3, 3);
    struct Case {
        std::string fileName;
        std::string writtenName;
        bool png;
    };
    const Case cases[] = {
        {"a.png", "a.png", true},   {"b.PNG", "b.PNG", true},   {"c.jpg", "c.jpg", false},
        {"d.jpeg", "d.jpg", false}, {"e.tiff", "e.jpg", false}, {"f", "f.jpg", false},
    };
    for (const Case& c : cases) {
        const auto written = image.saveImageToFileURL(NQURL::fileURLWithPath(folder.path() / c.fileName));
        ASSERT_TRUE(written) << c.fileName;
        EXPECT_EQ(std::filesystem::path(written->path()), folder.path() / c.writtenName);
        const auto bytes = nqtest::fileBytes(folder.path() / c.writtenName);
        EXPECT_EQ(nqtest::isPNG(bytes), c.png) << c.fileName;
        EXPECT_EQ(nqtest::isJPEG(bytes), !c.png) << c.fileName;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "d.jpeg"));
}

TEST_F(NQPlatformImageObjectsModelTest, AFailedWriteIsLoggedAndGivesNothing) {
    const auto logger = NQRecordingLogger::install();
    const NQTemporaryFolder folder = *NQTemporaryFolder::create();
    const auto url = NQURL::fileURLWithPath(folder.path() / "missing" / "a.png");
    EXPECT_FALSE(nqtest::solidImage(2, 2).saveImageToFileURL(url));
    ASSERT_EQ(logger->lines().size(), 1u);
    EXPECT_EQ(logger->lines()[0].type, 0);
    EXPECT_EQ(logger->lines()[0].level, 3);
}

TEST_F(NQPlatformImageObjectsModelTest, SavesToANewTemporaryFile) {
    const auto written = nqtest::solidImage(2, 2).saveToTemporaryFileWithPathExtension("png");
    ASSERT_TRUE(written);
    const std::filesystem::path path = written->path();
    EXPECT_EQ(path.extension(), ".png");
    EXPECT_TRUE(nqtest::isPNG(nqtest::fileBytes(path)));
    std::filesystem::remove(path);
}

TEST_F(NQPlatformImageObjectsModelTest, ResizableImagesTileOnlyAroundASmallCentre) {
    const NQPlatformImage image = nqtest::solidImage(10, 10);
    EXPECT_EQ(image.nqResizableImageWithCapInsets({4, 4, 4, 4}, false).resizingMode(),
              NQPlatformImageResizingMode::Stretch);
    EXPECT_EQ(image.nqResizableImageWithCapInsets({5, 5, 5, 5}, false).resizingMode(),
              NQPlatformImageResizingMode::Tile);
    EXPECT_EQ(image.nqResizableImageWithCapInsets({4, 4, 4, 4}, true).resizingMode(),
              NQPlatformImageResizingMode::Tile);
    EXPECT_EQ(image.nqResizableImageWithCapInsets({4, 4, 4, 4}, false).capInsets(),
              (NQEdgeInsets{4, 4, 4, 4}));
    EXPECT_EQ(image.imageWithNQScalableEdgeInsets(std::nullopt, false), image);
}

TEST_F(NQPlatformImageObjectsModelTest, ForcedScales) {
    const NQPlatformImage image = nqtest::solidImage(4, 4)
                                      .imageWithNQRenderingMode(NQImageRenderingMode::Template)
                                      .nqResizableImageWithCapInsets({1, 1, 1, 1}, true);
    EXPECT_EQ(image.imageWithNQForcedScale(1), image);
    EXPECT_EQ(image.imageWithNQForcedScale(0), image);
    EXPECT_EQ(image.imageWithNQForcedScale(std::nan("")), image);
    const NQPlatformImage scaled = image.imageWithNQForcedScale(2);
    EXPECT_EQ(scaled.scale(), 2);
    EXPECT_EQ(scaled.width(), 2);
    EXPECT_EQ(scaled.renderingMode(), NQPlatformImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(scaled.capInsets(), (NQEdgeInsets{1, 1, 1, 1}));

    nqtest::writeBytes(_bundle.path() / "spinner.gif", nqtest::animatedGIFData(2));
    const auto gif = *NQPlatformImage::nqAnimatedGIFNamed("spinner");
    const NQPlatformImage scaledGIF = gif.imageWithNQForcedScale(3);
    ASSERT_EQ(scaledGIF.images().size(), 2u);
    EXPECT_EQ(scaledGIF.images()[1].scale(), 3);
    EXPECT_EQ(scaledGIF.duration(), gif.duration());
}

TEST_F(NQPlatformImageObjectsModelTest, RenderingModesAndMirroring) {
    const NQPlatformImage image = nqtest::solidImage(2, 2);
    EXPECT_EQ(image.imageWithNQRenderingMode(NQImageRenderingMode::Automatic), image);
    EXPECT_EQ(image.imageWithNQRenderingMode(NQImageRenderingMode::Original).renderingMode(),
              NQPlatformImageRenderingMode::AlwaysOriginal);
    EXPECT_EQ(image.imageWithNQFlipsForRTL(true), image);
    NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_EQ(image.imageWithNQFlipsForRTL(true).orientation(), NQPlatformImageOrientation::UpMirrored);
    EXPECT_EQ(image.imageWithNQFlipsForRTL(false), image);
}

TEST_F(NQPlatformImageObjectsModelTest, AppliesAnImagesProperties) {
    NQLocalizedImageObject::ImageVariant record;
    record.location = "Images/Arrow-2x.png";
    record.scale = 2;
    record.renderingModeRawValue = 1;
    record.scalableEdgeInsets = NQEdgeInsets{1, 1, 1, 1};
    record.flipsForRTL = true;
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject("Arrow", NQImageType::Internal,
                                                                        {record}, std::nullopt);
    NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft);
    const NQPlatformImage platform = nqtest::solidImage(8, 8);

    const NQPlatformImage fromVariant = platform.applyingPropertiesFromNQImage(*image->variants()[0]);
    EXPECT_EQ(fromVariant.scale(), 2);
    EXPECT_EQ(fromVariant.renderingMode(), NQPlatformImageRenderingMode::AlwaysOriginal);
    EXPECT_EQ(fromVariant.capInsets(), (NQEdgeInsets{1, 1, 1, 1}));
    EXPECT_EQ(fromVariant.resizingMode(), NQPlatformImageResizingMode::Stretch);
    EXPECT_EQ(fromVariant.orientation(), NQPlatformImageOrientation::UpMirrored);

    const NQPlatformImage fromImage = platform.applyingPropertiesFromNQImage(*image, true);
    EXPECT_EQ(fromImage.scale(), 1) << "only a variant carries a scale";
    EXPECT_EQ(fromImage.resizingMode(), NQPlatformImageResizingMode::Tile);
    EXPECT_EQ(fromImage.renderingMode(), NQPlatformImageRenderingMode::AlwaysOriginal);
}

} // namespace
