// The current image catalogue of the resources: chosen by the current
// language and the current style object, and chosen again when either changes.

#include "model/manager/NQModelManagerTestSupport.h"
#include "resources/NQResourcesTestSupport.h"

#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include "NQFoundation/threading/NQMainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The catalogues hold no images, since the tests only compare which pointer was chosen. Two calls
// with the same names still give two distinct catalogues.
std::shared_ptr<NQImagesLocalization> catalogue(std::optional<std::string> language,
                                                std::optional<std::string> styleObjectName) {
    return NQImagesLocalization::create(std::move(language), std::move(styleObjectName), std::nullopt, {});
}

class NQResourcesCurrentImagesTest : public nqtest::CurrentLanguageTest {
protected:
    // English and Spanish, English the default; catalogues (English, A),
    // (Spanish, A), (English, B); themes A, B and C, A in the settings.
    void SetUp() override {
        // Tests refer to these by position: 0 is English with A, 1 is Spanish with A, 2 is English
        // with B. Theme C has none on purpose, to reach the fallback.
        catalogues = {catalogue("English", "A"), catalogue("Spanish", "A"), catalogue("English", "B")};
        resources = NQResources::create(
            {nqtest::makeLanguage("English", "en", "US"), nqtest::makeLanguage("Spanish", "es", "UY")},
            catalogues, "English", NQResourcesTranslationType::Static);
        themes = {NQTheme::create("A"), NQTheme::create("B"),
                  NQTheme::create("C")};
        nqtest::ApplicationModelSpec spec;
        spec.resources = resources;
        spec.themes = themes;
        // Selects theme A from the start, so no test has to set a style object before its first
        // check.
        spec.settingsStyleObjectName = "A";
        model = NQModel::create(nqtest::makeApplicationModel(spec));
        // The static currentImages() has no object to ask and goes through the current model, so
        // this has to come last.
        NQModel::setCurrentModel(model);
    }

    std::vector<std::shared_ptr<NQImagesLocalization>> catalogues;
    std::vector<std::shared_ptr<NQTheme>> themes;
    std::shared_ptr<NQResources> resources;
    std::shared_ptr<NQModel> model;
};

TEST_F(NQResourcesCurrentImagesTest, FollowsTheLanguageAndTheStyleObject) {
    EXPECT_EQ(NQResources::currentImages(), catalogues[0]);
    model->setCurrentStyleObject(themes[1]);
    // Read straight after the change without running the main queue: a new style object takes
    // effect on the next read.
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[2]);
    model->setCurrentStyleObject(themes[2]);
    // C has no catalogue, so the language decides alone, and the first English one is index 0, not
    // the index 2 used just before.
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[0]) << "the language's first catalogue";

    // Returns to A first, because the only Spanish catalogue belongs to A and this step is meant
    // to match both names.
    model->setCurrentStyleObject(themes[0]);
    ASSERT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[1]);
    // A language without a catalogue of its own: the style object's first.
    ASSERT_TRUE(resources->setCurrentLanguageNamed(std::nullopt));
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[0]);
}

TEST_F(NQResourcesCurrentImagesTest, ALanguageWithoutCatalogueTakesTheStyleObjectsFirst) {
    // The catalogue for A is placed second on purpose. Simply taking the first in the list would
    // give the one for B and fail the test.
    auto french = NQResources::create({nqtest::makeLanguage("French", "fr", "FR")},
                                      {catalogue("English", "B"), catalogue("Spanish", "A")}, "French",
                                      NQResourcesTranslationType::Static);
    nqtest::ApplicationModelSpec spec;
    spec.resources = french;
    spec.themes = themes;
    spec.settingsStyleObjectName = "A";
    auto other = NQModel::create(nqtest::makeApplicationModel(spec));
    // Replaces the fixture's model, so that the style object comes from the model that owns these
    // resources.
    NQModel::setCurrentModel(other);
    EXPECT_EQ(french->ownCurrentImages(), french->images()[1]);
}

TEST_F(NQResourcesCurrentImagesTest, IsKeptUntilTheLanguageOrTheCacheIsCleared) {
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[0]);
    model->setCurrentStyleObject(themes[1]);
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[2]);
    // Drops the stored choice without changing what it depends on. English and B still apply, so
    // choosing again must lead to the same catalogue.
    resources->clearCurrentLanguage();
    EXPECT_EQ(resources->ownCurrentImages(), catalogues[2]) << "chosen again, the same";
}

TEST_F(NQResourcesCurrentImagesTest, OffTheMainThreadTheChoiceIsMadeOnIt) {
    std::shared_ptr<NQImagesLocalization> chosen;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        chosen = resources->ownCurrentImages();
        done = true;
    });
    // The worker waits for the main thread to choose, so the queue has to be served before the
    // join.
    NQMainQueue::runUntil([&] { return done.load(); }, std::chrono::seconds(5));
    worker.join();
    EXPECT_EQ(chosen, catalogues[0]);
}

TEST(NQResourcesCurrentImages, NoneWithoutCatalogues) {
    // With no catalogues there is nothing to fall back to, and the result is null. This test makes
    // no model current, so the static call has to answer null as well.
    auto resources = NQResources::create({}, {}, "English", NQResourcesTranslationType::Unspecified);
    EXPECT_EQ(resources->ownCurrentImages(), nullptr);
    EXPECT_EQ(NQResources::currentImages(), nullptr);
}

} // namespace
