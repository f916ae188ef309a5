// The sample application's languages, loaded through the model manager from
// the loopback server and then from the manager's cache: switching the
// current language changes what loaded objects show, without loading again.

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fixes the device to American English, so that English is current until a test chooses another
// language, and guards the appearance, which switching to Arabic changes for the whole process.
class NQSampleApplicationLanguages : public nqtest::ModelManagerTest {
protected:
    NQScopedDeviceLanguage device{"en_US", {"en-US"}};
    NQScopedAppearance appearance;
};

// Switches one model from English to Spanish, Arabic and back. The attribute is fetched once and
// kept throughout, so its changing description shows that the text follows the current language
// and is not fixed at loading.
void expectDescriptionsFollowTheCurrentLanguage(const std::shared_ptr<NQModel>& model) {
    NQScopedCurrentModel current(model);
    auto applicationModel = model->applicationModel();
    ASSERT_NE(applicationModel, nullptr);
    auto resources = applicationModel->resources();
    ASSERT_NE(resources, nullptr);
    std::vector<std::string> names;
    for (const auto& language : resources->languages()) {
        names.push_back(language->name().value_or(""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Spanish", "Arabic"}));
    auto title = applicationModel->attributeInfoForName("NoteTitle");
    ASSERT_NE(title, nullptr);

    EXPECT_EQ(NQResources::currentLanguageName(), "English"); // the device prefers it
    EXPECT_EQ(title->desc(), "Title");
    EXPECT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    // The hex escape ends at the "t" only because that is not a hex digit; a letter from a to f
    // there would be taken into the escape.
    EXPECT_EQ(title->desc(), "T\xC3\xADtulo");
    // A left-to-right language leaves the direction unspecified instead of forcing it.
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);

    EXPECT_TRUE(resources->setCurrentLanguageNamed("arabic"));
    // The name is answered in the language's own spelling, not as typed in the call.
    EXPECT_EQ(NQResources::currentLanguageName(), "Arabic");
    EXPECT_EQ(title->desc(), "\xD8\xA7\xD9\x84\xD8\xB9\xD9\x86\xD9\x88\xD8\xA7\xD9\x86");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_EQ(NQAppearance::labelTextAlignment(), NQTextAlignment::Right);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);

    // Passing no name clears the choice, so the device's English applies again. It also undoes the
    // right-to-left appearance, which a second run of this function would otherwise inherit.
    EXPECT_TRUE(resources->setCurrentLanguageNamed(std::nullopt));
    EXPECT_EQ(title->desc(), "Title");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

TEST_F(NQSampleApplicationLanguages, SwitchingTheLanguageChangesDescriptionsOfTheLoadedAndTheCachedModel) {
    auto loaded = loadThroughDelegate(serverApplication());
    ASSERT_NE(loaded, nullptr);
    expectDescriptionsFollowTheCurrentLanguage(loaded);

    // Taken just before the second load, so any request that load makes shows up as a difference.
    const std::size_t requestsBefore = server->requestedPaths().size();
    auto cachedManager = std::make_shared<NQModelManager>();
    std::shared_ptr<NQModel> cached = cachedManager->loadModelForApplication(serverApplication(), nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(server->requestedPaths().size(), requestsBefore) << "the model comes from the cache";
    // A separate application object has its own resources, so the checks start afresh on the
    // cached model.
    EXPECT_NE(cached->applicationModel(), loaded->applicationModel());
    expectDescriptionsFollowTheCurrentLanguage(cached);
}

} // namespace
