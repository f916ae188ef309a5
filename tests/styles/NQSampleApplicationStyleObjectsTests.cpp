// The style objects of the sample application, loaded from a loopback server
// through the model manager, cached and reloaded.

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/fonts/NQFontRegistry.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "fonts/NQTestFonts.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using NQSampleApplicationStyleObjects = nqtest::ModelManagerTest;

// What the sample application's design systems hold, however they were made.
void expectSampleDesignSystems(const std::shared_ptr<NQApplicationModel>& application) {
    // A failed assertion leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_NE(application, nullptr);
    auto brand = application->designSystemsForName("fieldnotesbrand");
    // The two lookups use lower and upper case, so the lookup ignores letter case, while the name
    // itself keeps its original spelling.
    auto base = application->designSystemsForName("FIELDNOTESBASE");
    ASSERT_NE(brand, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(brand->name(), "FieldNotesBrand");
    ASSERT_EQ(brand->imports().size(), 1u);
    // Compares pointers: the import must lead to the same object that the application hands out,
    // not to a second copy of the base design system.
    EXPECT_EQ(brand->imports()[0]->sourceDesignSystem(), base);
    EXPECT_EQ(brand->imports()[0]->type(), NQDesignSystemObjectImport::ImportType::All);
    EXPECT_EQ(brand->allTokens().size(), 4u);
    EXPECT_EQ(brand->allTokensDefaultOptions(), (NQDesignSystemTokenOptions{{"color-scheme", "light"}}));
    ASSERT_NE(brand->styleClassForName("note.title"), nullptr);
    EXPECT_EQ(brand->styleClassForName("note.title")->styleKBObject(), brand);
    // The class must hold the reference to "surface" itself. A colour stored in its place could
    // not follow a later change of the options.
    EXPECT_TRUE(nqtest::sameStyleValue(
        base->desingSystemClassForName("card")->propertyValue(NQStyleClassPropertyNameBackgroundColor, false),
        nqtest::tokenReference("surface")));
}

TEST_F(NQSampleApplicationStyleObjects, LoadFromTheServerAndReloadFromTheCache) {
    auto application = serverApplication();
    std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
    ASSERT_NE(loaded, nullptr);
    expectSampleDesignSystems(loaded->applicationModel());

    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    // Two different objects show that the second call really built a model, and the request count
    // shows that it did so without another download.
    EXPECT_NE(cached, loaded);
    EXPECT_EQ(packageRequests(), 1u) << "the second model comes from the cache";
    // The same checks run again, so whatever the cache fails to restore, such as the link from
    // import to base, shows up here.
    expectSampleDesignSystems(cached->applicationModel());
}

// The sample application's theme, its dark theme (which the list leaves
// out), and the style object in force switching with the device's appearance.
void expectSampleThemesFollowingTheAppearance(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    auto light = model->applicationModel()->themeForName("fieldnotes");
    auto dark = model->applicationModel()->themeForName("FIELDNOTESDARK");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(light->darkThemeName(), "FieldNotesDark");
    EXPECT_EQ(dark->darkThemeName(), std::nullopt);
    // Both themes have a "noteform" class, and its parent must be the "form" of the same theme. A
    // link across themes would let the light theme's values into the dark one.
    for (const auto& theme : {light, dark}) {
        auto noteForm = theme->themeClassForFullName("noteform");
        ASSERT_NE(noteForm, nullptr);
        EXPECT_EQ(noteForm->parentThemeClass(), theme->themeClassForFullName("form"));
        EXPECT_EQ(noteForm->styleKBObject(), theme);
    }

    // Starts from a known appearance, whatever the device had before, and ends on the same one, so
    // the helper can run twice in one test.
    NQDevice::setDarkAppearance(false);
    EXPECT_EQ(model->currentStyleObject(), light);
    NQDevice::setDarkAppearance(true);
    // Setting the device's appearance is followed by telling the model, and the style object is
    // read only after that; keep this order at each switch.
    model->onExecutionEnvironmentDarkUIStyleChanged();
    EXPECT_EQ(model->currentStyleObject(), dark);
    NQDevice::setDarkAppearance(false);
    model->onExecutionEnvironmentDarkUIStyleChanged();
    EXPECT_EQ(model->currentStyleObject(), light);
}

TEST_F(NQSampleApplicationStyleObjects, TheThemeAndItsDarkThemeFollowTheAppearanceLoadedAndReloaded) {
    // Declared before the models, as the helper changes the appearance through a static call that
    // reaches beyond this test's own objects.
    NQScopedDevice device;
    auto application = serverApplication();
    std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
    expectSampleThemesFollowingTheAppearance(loaded);

    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached, loaded);
    EXPECT_EQ(packageRequests(), 1u) << "the second model comes from the cache";
    expectSampleThemesFollowingTheAppearance(cached);
}

TEST_F(NQSampleApplicationStyleObjects, TheFontsOfALoadedDesignSystemAreDownloadedAndRegistered) {
    // The sample application, its base design system declaring a font that
    // the server publishes beside the package.
    const std::filesystem::path documents = environment.folder() / "documents";
    // Works on a copy, so the sample's own files stay as they are. Without a recursive option only
    // the files directly in the folder are copied, not those in subfolders.
    std::filesystem::copy(nqtest::sampleApplicationFolder(), documents);
    // Replaces the whole base design system with one that only declares the font. The temporary
    // stream closes at the end of the statement, so the text is on disk before the package is
    // written from this folder.
    std::ofstream(documents / "fieldnotesbase.theme.json", std::ios::trunc)
        << R"({"Fonts": [{"Name": "Field", "FileName": "field.ttf", "InternalName": "NQFieldSans"}]})";
    const std::filesystem::path metadata = environment.folder() / "server" / "FieldNotes" / "nqmetadata";
    // Must come after the edit above and before the load, or the server would hand out a package
    // without the font.
    nqtest::writeMetadataPackage(documents, metadata / "home.ios.nqqv");
    // Binary mode keeps the font bytes unchanged. The family name inside the font matches the
    // declared "InternalName", while the file name matches "FileName".
    std::ofstream(metadata / "field.ttf", std::ios::binary) << nqtest::renamedFontBytes("NQFieldSans");

    auto application = serverApplication();
    std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
    ASSERT_NE(loaded, nullptr);
    auto base = loaded->applicationModel()->designSystemsForName("fieldnotesbase");
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->customFonts().size(), 1u);
    // The font was fetched once, from beside the package, by the time the load returned.
    EXPECT_EQ(server->requestCount("/FieldNotes/nqmetadata/field.ttf"), 1u);
    const std::filesystem::path fonts =
        NQModelManager::modelCustomFontsDirectoryURLForDirectoryURL(cacheDirectory(application));
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts / "field.ttf"));
    // The font is registered under its "InternalName", not under "Field", and the registry points
    // to the file in the cache folder, not to the one that the server publishes.
    EXPECT_EQ(NQFontRegistry::fileOfFontFamily("NQFieldSans"), fonts / "field.ttf");
}

} // namespace
