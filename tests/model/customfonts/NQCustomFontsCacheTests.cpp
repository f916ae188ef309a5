/*
 * Checks that a model served from the cache also registers the custom fonts stored beside it. A
 * first load fills the cache, a font file is then put in the model's fonts folder, and a second
 * load has to make its family known.
 */
#include "NQFoundation/fonts/NQFontRegistry.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "fonts/NQTestFonts.h"
#include "model/manager/NQModelManagerTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using NQCustomFontsCacheTest = nqtest::ModelManagerTest;

TEST_F(NQCustomFontsCacheTest, AModelFromTheCacheRegistersTheFontsOfAnEarlierLoad) {
    auto application = serverApplication();
    ASSERT_TRUE(loadThroughDelegate(application));
    const std::filesystem::path fonts = NQModelManager::modelCustomFontsDirectoryURLForDirectoryURL(cacheDirectory(application));
    std::filesystem::create_directories(fonts);
    nqtest::writeFile(fonts / "field.ttf", nqtest::renamedFontBytes("NQCacheSans"));
    // Having the file on disk is not enough; the load below does the registering.
    ASSERT_EQ(NQFontRegistry::fileOfFontFamily("NQCacheSans"), std::nullopt);

    auto cached = manager->loadModelForApplication(application, nullptr, true);
    ASSERT_TRUE(cached) << "served from the cache";
    EXPECT_EQ(NQFontRegistry::fileOfFontFamily("NQCacheSans"), fonts / "field.ttf");
}

} // namespace
