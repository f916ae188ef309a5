/*
 * Exercises the making, encoding, lookup and copying of images. Images are built from raw pixels,
 * encoded data or files written by the test itself, then judged by their pixel size, scale and
 * bitmap. Tests that look images up by name use the fixture, because the lookup depends on the
 * temporary main bundle and on the screen scale; the others use the plain suite and need neither.
 */
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQImageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The members are constructed before SetUp runs, so the scale of 3 is set while the scoped device
// already exists. They are destroyed in reverse order, the bundle first.
class NQPlatformImageTest : public testing::Test {
protected:
    void SetUp() override { NQDevice::setScreenScale(3); }

    NQScopedDevice _device;
    nqtest::TemporaryMainBundle _bundle;
};

TEST(NQPlatformImage, PixelsNeedAMatchingBufferAndAScale) {
    // An empty buffer is the right size for 0 x 4 pixels, so it is the zero width that has to be
    // refused here.
    EXPECT_FALSE(NQPlatformImage::imageWithPixels(0, 4, {}));
    // A pixel takes four bytes, so 2 x 2 pixels need 16; 15 is one short.
    EXPECT_FALSE(NQPlatformImage::imageWithPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(NQPlatformImage::imageWithPixels(2, 2, std::vector<uint8_t>(16), 0));
    EXPECT_FALSE(NQPlatformImage::imageWithPixels(2, 2, std::vector<uint8_t>(16), std::nan("")));
    // 4 x 6 pixels at four bytes each make 96 bytes. Width and height are in points: at scale 2
    // they are 2 and 3.
    const auto image = NQPlatformImage::imageWithPixels(4, 6, std::vector<uint8_t>(96), 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 3);
}

TEST(NQPlatformImage, EncodesPNGAndJPEGThatDecodeAgain) {
    const NQPlatformImage image = nqtest::solidImage(5, 3);
    const auto png = image.pngData();
    ASSERT_TRUE(png);
    EXPECT_TRUE(nqtest::isPNG(*png));
    const auto decoded = NQPlatformImage::imageWithData(*png, 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 5u);
    EXPECT_EQ(decoded->scale(), 2);
    // PNG is lossless, so the pixels must survive the round trip unchanged. JPEG is lossy, which
    // is why only its size is checked further down.
    EXPECT_TRUE(std::ranges::equal(decoded->pixels(), image.pixels()));

    const auto jpeg = image.jpegData(0.5);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(nqtest::isJPEG(*jpeg));
    EXPECT_EQ(NQPlatformImage::imageWithData(*jpeg)->pixelHeight(), 3u);
    EXPECT_FALSE(NQPlatformImage::imageWithData(std::vector<uint8_t>{1, 2, 3}));
}

TEST(NQPlatformImage, TheFileNameGivesTheScale) {
    const NQTemporaryFolder folder = *NQTemporaryFolder::create();
    nqtest::writeImageFile(folder.path() / "logo@2x.png");
    nqtest::writeImageFile(folder.path() / "logo.png");
    EXPECT_EQ(NQPlatformImage::imageWithContentsOfFile(folder.path() / "logo@2x.png")->scale(), 2);
    EXPECT_EQ(NQPlatformImage::imageWithContentsOfFile(folder.path() / "logo.png")->scale(), 1);
    EXPECT_FALSE(NQPlatformImage::imageWithContentsOfFile(folder.path() / "missing.png"));
}

TEST_F(NQPlatformImageTest, NamedImagesComeFromTheAssetCatalogFirst) {
    // The three files differ in size, so the pixel width tells which one was loaded: 8 means the
    // catalog's logo, 2 would mean the one beside it in the bundle.
    nqtest::writeImageFile(_bundle.assets() / "logo.png", 8, 8);
    nqtest::writeImageFile(_bundle.path() / "logo.png", 2, 2);
    nqtest::writeImageFile(_bundle.path() / "photo.jpg", 3, 3, false);
    const auto logo = NQPlatformImage::imageNamed("logo");
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->hasImageAsset());
    EXPECT_EQ(logo->pixelWidth(), 8u);
    const auto photo = NQPlatformImage::imageNamed("photo");
    ASSERT_TRUE(photo);
    EXPECT_FALSE(photo->hasImageAsset());
    // A name without an extension finds the JPEG, but a name with one is taken at its word:
    // photo.png must not fall back to photo.jpg.
    EXPECT_TRUE(NQPlatformImage::imageNamed("photo.jpg"));
    EXPECT_FALSE(NQPlatformImage::imageNamed("photo.png"));
    EXPECT_FALSE(NQPlatformImage::imageNamed(""));
    // Names holding a path separator must give no image, whether they climb out of a folder or go
    // down into one.
    EXPECT_FALSE(NQPlatformImage::imageNamed("../logo.png"));
    EXPECT_FALSE(NQPlatformImage::imageNamed("Assets/logo.png"));
}

TEST_F(NQPlatformImageTest, NamedImagesTakeTheBestScaleForTheScreen) {
    nqtest::writeImageFile(_bundle.path() / "icon.png");
    nqtest::writeImageFile(_bundle.path() / "icon@2x.png");
    nqtest::writeImageFile(_bundle.path() / "icon@3x.png");
    EXPECT_EQ(NQPlatformImage::imageNamed("icon")->scale(), 3);
    EXPECT_EQ(NQPlatformImage::imageNamed("icon.png")->scale(), 3);
    // A scale written in the name wins over the screen: the screen is still at 3 here, yet the 2x
    // file is expected.
    EXPECT_EQ(NQPlatformImage::imageNamed("icon@2x")->scale(), 2);
    // The same name is asked again after each scale change, so a result remembered from an earlier
    // scale would fail.
    NQDevice::setScreenScale(2);
    EXPECT_EQ(NQPlatformImage::imageNamed("icon")->scale(), 2);
    NQDevice::setScreenScale(1);
    EXPECT_EQ(NQPlatformImage::imageNamed("icon")->scale(), 1);
}

TEST_F(NQPlatformImageTest, AnimatedGIFsKeepEveryFrame) {
    nqtest::writeBytes(_bundle.path() / "spinner.gif", nqtest::animatedGIFData(3));
    const auto gif = NQPlatformImage::nqAnimatedGIFNamed("spinner");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->images().size(), 3u);
    // Adding up frame times as doubles may not give exactly 0.3 (0.1 + 0.1 + 0.1 does not), hence
    // the tolerance.
    EXPECT_NEAR(gif->duration(), 0.3, 1e-9);
    EXPECT_EQ(gif->pixelWidth(), 1u);
    EXPECT_FALSE(NQPlatformImage::nqAnimatedGIFNamed("missing"));
}

TEST_F(NQPlatformImageTest, DataAssetsAreFilesOfTheAssetCatalog) {
    nqtest::writeBytes(_bundle.assets() / "blob.data", {1, 2, 3});
    const auto bundle = NQBundle::mainBundle();
    // The outer parentheses are needed because braces do not stop the macro from splitting its
    // arguments at the commas. The asset is named without its .data extension.
    EXPECT_EQ(NQPlatformImage::dataAssetNamed("blob", *bundle), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(NQPlatformImage::dataAssetNamed("other", *bundle));
    EXPECT_FALSE(NQPlatformImage::dataAssetNamed("../blob", *bundle));
}

TEST(NQPlatformImage, PropertyChangesKeepTheBitmap) {
    const NQPlatformImage image = nqtest::solidImage(4, 4);
    const NQPlatformImage copy = image;
    EXPECT_EQ(copy, image);
    const NQPlatformImage tinted = image.imageWithRenderingMode(NQPlatformImageRenderingMode::AlwaysTemplate);
    // The pixels are the same, so this inequality shows that the rendering mode takes part in
    // comparison.
    EXPECT_NE(tinted, image);
    EXPECT_EQ(tinted.renderingMode(), NQPlatformImageRenderingMode::AlwaysTemplate);
    const NQPlatformImage flipped = image.imageWithHorizontallyFlippedOrientation();
    EXPECT_EQ(flipped.orientation(), NQPlatformImageOrientation::UpMirrored);
    EXPECT_EQ(flipped.imageWithHorizontallyFlippedOrientation(), image);
    const auto scaled = image.imageWithScale(2);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 2);
    // Compares addresses, not contents: the rescaled image must share the bitmap of the first
    // instead of copying it.
    EXPECT_EQ(scaled->pixels().data(), image.pixels().data());
    EXPECT_FALSE(image.imageWithScale(0));
}

} // namespace

namespace {

TEST(NQPlatformImage, AHeaderClaimingAHugeSizeIsRefusedBeforeDecoding) {
    std::vector<uint8_t> png = *nqtest::solidImage(2, 2).pngData();
    // The IHDR width and height (bytes 16 to 23) claim 65535 x 65535 pixels.
    for (std::size_t index : {18u, 19u, 22u, 23u}) {
        png[index] = 0xFF;
    }
    EXPECT_FALSE(NQPlatformImage::imageWithData(png));
}

} // namespace
