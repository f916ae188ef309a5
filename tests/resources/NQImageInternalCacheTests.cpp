/*
 * Checks how an internal image gets a file URL: an asset catalog image is written into a cache
 * folder under TMPDIR, while a bundle resource is answered with its own path. The fixture
 * redirects TMPDIR, supplies a main bundle and sets the screen scale, and fileFor() turns the
 * answer into a path that can be compared. Answers are remembered, including failures, so the
 * order of file writes and lookups inside a test matters, and steps that need a new answer use a
 * new image name.
 */
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQObjectsModel/resources/NQImageInternalCache.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

std::shared_ptr<NQLocalizedImageObject> internalImage(std::string name, std::string location,
                                                      NQImageType type = NQImageType::Internal) {
    NQLocalizedImageObject::ImageVariant record;
    record.location = std::move(location);
    return NQLocalizedImageObject::makeLocalizedImageObject(std::move(name), type, {record}, std::nullopt);
}

// A temporary directory of the test's own (TMPDIR), a main bundle, a screen
// of scale 3, and the cache as at the start of a process.
class NQImageInternalCacheTest : public testing::Test {
protected:
    // Runs after the members are constructed, so _device already exists when the scale changes.
    void SetUp() override { NQDevice::setScreenScale(3); }

    std::filesystem::path cacheFolder() const { return _temporary.path() / "NQImageInternalCache"; }
    std::optional<std::filesystem::path> fileFor(const std::shared_ptr<NQLocalizedImageObject>& image) {
        const auto url = NQImageInternalCache::internalImageFileURL(*image);
        return url ? std::optional<std::filesystem::path>(url->path()) : std::nullopt;
    }

    // Must stay ahead of _temporaryDirectory, whose initializer reads this path; members are
    // constructed in the order of their declaration.
    NQTemporaryFolder _temporary = *NQTemporaryFolder::create("nq-tmp");
    nqtest::TemporaryMainBundle _bundle;
    NQScopedEnvironmentVariable _temporaryDirectory{"TMPDIR", _temporary.path().string()};
    NQScopedDevice _device;
    NQScopedComputedValues _computedValues;
};

TEST_F(NQImageInternalCacheTest, TheCacheFolderLiesUnderTheTemporaryDirectory) {
    const NQURL url = NQImageInternalCache::imageInternalCacheDirectoryURL();
    // Appending "" gives the expected path a trailing separator, so the URL has to be that of a
    // directory: "a/b" and "a/b/" do not compare equal as paths.
    EXPECT_EQ(std::filesystem::path(url.path()).lexically_normal(), cacheFolder() / "");
}

TEST_F(NQImageInternalCacheTest, WritesAssetCatalogImagesUnderTheirScale) {
    struct Case {
        std::string assetFile;
        std::string imageName;
        std::string location;
        std::string fileName;
        bool png;
    };
    const Case cases[] = {
        {"logo@3x.png", "logo", "logo.png", "logo@3.0x.png", true},
        {"plain.png", "plain", "plain.png", "plain.png", true},
        {"mark@3x.png", "mark", "mark", "mark@3.0x.jpg", false},
        {"photo.jpeg", "photo", "photo.jpeg", "photo.jpg", false},
    };
    for (const Case& c : cases) {
        nqtest::writeImageFile(_bundle.assets() / c.assetFile, 4, 4, !c.assetFile.ends_with(".jpeg"));
        const auto file = fileFor(internalImage(c.imageName, c.location));
        ASSERT_TRUE(file) << c.location;
        EXPECT_EQ(*file, cacheFolder() / c.fileName);
        const auto bytes = nqtest::fileBytes(*file);
        EXPECT_EQ(nqtest::isPNG(bytes), c.png) << c.location;
        EXPECT_EQ(nqtest::isJPEG(bytes), !c.png) << c.location;
    }
}

TEST_F(NQImageInternalCacheTest, AScaleTwoImageWithoutExtension) {
    NQDevice::setScreenScale(2);
    nqtest::writeImageFile(_bundle.assets() / "logo@2x.png");
    EXPECT_EQ(fileFor(internalImage("logo", "logo")), cacheFolder() / "logo@2.0x.jpg");
}

TEST_F(NQImageInternalCacheTest, TheFirstLookupEmptiesTheFolderOfAnEarlierRun) {
    nqtest::writeBytes(cacheFolder() / "old.png", {1});
    // The lookup finds no image, yet it still empties the folder, so clearing does not depend on a
    // successful write.
    EXPECT_FALSE(fileFor(internalImage("none", "none.png")));
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() / "old.png"));
    nqtest::writeBytes(cacheFolder() / "later.png", {1});
    EXPECT_FALSE(fileFor(internalImage("other", "other.png")));
    EXPECT_TRUE(std::filesystem::exists(cacheFolder() / "later.png")) << "only the first lookup empties it";
}

TEST_F(NQImageInternalCacheTest, EveryAnswerIsRemembered) {
    const auto image = internalImage("logo", "logo.png");
    // This lookup has to come before the asset is written: its empty answer is what the second
    // lookup repeats.
    EXPECT_FALSE(fileFor(image));
    nqtest::writeImageFile(_bundle.assets() / "logo.png");
    EXPECT_FALSE(fileFor(image)) << "no file stays no file for the rest of the run";

    const auto other = internalImage("other", "other.png");
    nqtest::writeImageFile(_bundle.assets() / "other.png");
    const auto first = fileFor(other);
    ASSERT_TRUE(first);
    // With the file gone, a repeated lookup can return the same path only from memory, and the
    // next check shows that it does not write the file again.
    std::filesystem::remove(*first);
    EXPECT_EQ(fileFor(other), first);
    EXPECT_FALSE(std::filesystem::exists(*first)) << "a second lookup touches no file";
}

TEST_F(NQImageInternalCacheTest, BundleResourcesByScaleWhenNothingIsWritten) {
    nqtest::writeImageFile(_bundle.path() / "logo.png");
    nqtest::writeImageFile(_bundle.path() / "logo@2x.png");
    nqtest::writeImageFile(_bundle.path() / "logo@3x.png");
    // At scale 3 the @3x file wins over the other two. The answer is a path with symbolic links
    // resolved, hence canonical() on the expected side.
    EXPECT_EQ(fileFor(internalImage("logo", "logo.png")),
              std::filesystem::canonical(_bundle.path() / "logo@3x.png"));
    EXPECT_FALSE(std::filesystem::exists(cacheFolder())) << "an image without an asset is not written";

    nqtest::writeImageFile(_bundle.path() / "icon.png");
    nqtest::writeImageFile(_bundle.path() / "icon@2x.png");
    // Without an @3x file the next lower scale is taken, not the plain file.
    EXPECT_EQ(fileFor(internalImage("icon", "icon.png")),
              std::filesystem::canonical(_bundle.path() / "icon@2x.png"));

    // At scale 1 the plain file wins although larger ones exist. The new name "flat" keeps the
    // remembered answers out of this step.
    NQDevice::setScreenScale(1);
    nqtest::writeImageFile(_bundle.path() / "flat.png");
    nqtest::writeImageFile(_bundle.path() / "flat@2x.png");
    nqtest::writeImageFile(_bundle.path() / "flat@3x.png");
    EXPECT_EQ(fileFor(internalImage("flat", "flat.png")),
              std::filesystem::canonical(_bundle.path() / "flat.png"));
}

TEST_F(NQImageInternalCacheTest, GIFsComeFromTheBundleOrADataAsset) {
    nqtest::writeBytes(_bundle.path() / "spinner.gif", nqtest::animatedGIFData(2));
    nqtest::writeBytes(_bundle.assets() / "spinner.data", nqtest::animatedGIFData(1));
    // The bundle file is found although the location spells the extension in capitals, and it wins
    // over the data asset of the same name.
    EXPECT_EQ(fileFor(internalImage("spinner", "spinner.GIF")),
              std::filesystem::canonical(_bundle.path() / "spinner.gif"));

    nqtest::writeBytes(_bundle.assets() / "wheel.data", nqtest::animatedGIFData(3));
    // Found only as a data asset, this GIF is copied byte for byte into the cache folder, so its
    // frames survive.
    const auto written = fileFor(internalImage("wheel", "wheel.gif"));
    EXPECT_EQ(written, cacheFolder() / "wheel.gif");
    EXPECT_EQ(nqtest::fileBytes(cacheFolder() / "wheel.gif"), nqtest::animatedGIFData(3));
    EXPECT_FALSE(fileFor(internalImage("missing", "missing.gif")));
}

TEST_F(NQImageInternalCacheTest, AFailedWriteIsRememberedAsNoFile) {
    // Uses up the first lookup, which empties the cache folder; otherwise that step could clear
    // away the obstacle planted next.
    EXPECT_FALSE(fileFor(internalImage("first", "first.png")));
    // A plain file now stands where the folder belongs, so the image cannot be written.
    nqtest::writeBytes(cacheFolder(), {1});
    nqtest::writeImageFile(_bundle.assets() / "logo.png");
    const auto image = internalImage("logo", "logo.png");
    EXPECT_FALSE(fileFor(image));
    // Removing the obstacle changes nothing for this image, since its failed answer is kept.
    std::filesystem::remove(cacheFolder());
    EXPECT_FALSE(fileFor(image));
}

TEST_F(NQImageInternalCacheTest, NoFileForExternalOrUnsafeNames) {
    nqtest::writeImageFile(_bundle.assets() / "logo.png");
    // The asset exists, so the type External alone accounts for the missing file.
    EXPECT_FALSE(fileFor(internalImage("logo", "logo.png", NQImageType::External)));
    // Two steps up from cacheFolder() is the parent of the temporary folder, which is where the
    // next check looks.
    EXPECT_FALSE(fileFor(internalImage("x", "..\\..\\evil.png")));
    EXPECT_FALSE(std::filesystem::exists(_temporary.path().parent_path() / "evil.jpg"));
}

} // namespace
