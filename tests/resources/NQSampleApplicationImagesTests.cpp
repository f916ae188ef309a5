// The sample application's image catalogue, loaded through the model manager
// from its signed package and then from the manager's cache.

#include "NQFoundation/device/NQDevice.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the same logo checks on a model loaded through the delegate and on one from the cache.
class NQSampleApplicationImages : public nqtest::ModelManagerTest {
protected:
    // Set in the constructor, so the scale is in place before a test body loads a model; the
    // checks expect a single variant, of scale 2.
    NQSampleApplicationImages() { NQDevice::setScreenScale(2); }

    void expectTheLogoResolves(const std::shared_ptr<NQModel>& model) {
        // The static lookups below go through the current model. The guard ends with this call, so
        // the second check cannot read the first model by mistake.
        NQScopedCurrentModel current(model);
        auto images = NQResources::currentImages();
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images->language(), "English");
        auto logo = model->appModel()->objectForName("fieldnoteslogo", NQObjectType::Image);
        ASSERT_NE(logo, nullptr);
        auto imageObject = std::dynamic_pointer_cast<NQLocalizedImageObject>(logo);
        ASSERT_NE(imageObject, nullptr);
        ASSERT_EQ(imageObject->variants().size(), 1u) << "one variant kept for the screen's scale";
        EXPECT_EQ(imageObject->variants()[0]->scale(), 2.0);
        EXPECT_EQ(NQResources::urlForImageName("FieldNotesLogo@2x.png")->absoluteString(),
                  server->baseURL() + "FieldNotes/Resources/images/fieldnotes-logo-2x.png");
        // The identifier and the plain name must lead to the same URL.
        EXPECT_EQ(NQResources::urlForImageGuid("6c1f4e2a-9b7d-4f3e-8a51-2d0c7b9e4f16"),
                  NQResources::urlForImageName("FieldNotesLogo"));
    }
};

TEST_F(NQSampleApplicationImages, TheLogoResolvesFromTheLoadedAndTheCachedModel) {
    auto loaded = loadThroughDelegate(serverApplication());
    ASSERT_NE(loaded, nullptr);
    expectTheLogoResolves(loaded);

    auto cachedManager = std::make_shared<NQModelManager>();
    std::shared_ptr<NQModel> cached = cachedManager->loadModelForApplication(serverApplication(), nullptr);
    ASSERT_NE(cached, nullptr);
    // Different application objects show that the second manager built its own model, so the
    // repeated checks test the cached form.
    EXPECT_NE(cached->applicationModel(), loaded->applicationModel());
    expectTheLogoResolves(cached);
}

} // namespace
