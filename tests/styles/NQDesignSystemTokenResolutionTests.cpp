// A design system with tokens, default options and imports, as the current
// style object of the current model: its classes' token references, and the
// images' variants, follow the token options as the host changes them.

#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedState.h"
#include "threading/NQTestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using nqtest::json;

// The inner block is dispatched only when the outer one runs, so work that earlier blocks dispatch
// in their turn gets a chance to run before done is set.
void drainMainQueue() {
    bool done = false;
    nq_dispatch_on_main_queue([&] { nq_dispatch_on_main_queue([&] { done = true; }); });
    ASSERT_TRUE(NQMainQueue::runUntil([&] { return done; }, kTestGuardTimeout));
}

// The red component (0-255) of a colour, -1 for none.
int red(const std::optional<NQColor>& color) {
    // The cast truncates, so adding 0.5 rounds to the nearest whole number: #80 is stored as
    // 128/255, and a product of 127.9999 still gives 128.
    return color ? static_cast<int>(color->red * 255 + 0.5) : -1;
}

NQLocalizedImageObject::ImageVariant variant(std::string location, std::string scheme) {
    NQLocalizedImageObject::ImageVariant record;
    record.location = std::move(location);
    record.options = NQImageVariantOptions{{"color-scheme", std::move(scheme)}};
    return record;
}

class NQDesignSystemTokenResolution : public testing::Test {
protected:
    // The members are complete when this body runs. The style object is set before the model
    // becomes current, so the current model has its design system from the start.
    NQDesignSystemTokenResolution() {
        _model->setCurrentStyleObject(_brand);
        NQModel::setCurrentModel(_model);
    }

    // The card's background (own tokens) and border (an imported token), as red components.
    std::pair<int, int> card() const {
        auto card = _brand->styleClassForName("Card");
        // Both colours are written as token references in the class, "$surface" and "$ink", so
        // each call here goes through token resolution or its kept answer.
        return {red(NQStyleClassWithBackgroundHelper::backgroundColorFromStyleClass(card, nullptr)),
                red(NQStyleClassWithBorderHelper::borderColorFromStyleClass(card, nullptr))};
    }

    // Sets the custom option from another thread, which waits for the main thread to make the change.
    void setSchemeFromAnotherThread(std::optional<std::string> scheme) {
        std::atomic<bool> done{false};
        std::thread setter([&] {
            _model->setDesignSystemTokenOption("color-scheme", scheme);
            done = true;
        });
        // The main queue has to run while the setter waits for it; a join placed before this would
        // never return.
        EXPECT_TRUE(NQMainQueue::runUntil([&] { return done.load(); }, kTestGuardTimeout));
        setter.join();
        // Lets main-queue work that the change has set off finish before the caller checks colours
        // and images.
        drainMainQueue();
    }

    // Declared first and therefore destroyed last, after the model and the design systems below.
    NQScopedState _drain{drainMainQueue};
    NQScopedCurrentModel _current;
    // "ink" has an entry without options, red 0x40 = 64, and one for dark, red 0x20 = 32. The
    // default here is dark, the opposite of the importing design system's, so the tests can tell
    // whose default wins.
    std::shared_ptr<NQDesignSystemObject> _base = nqtest::loadedDesignSystem("Base", R"({
        "Tokens": [{"Values": {"ink": "#400000"}}, {"Options": {"color-scheme": "dark"}, "Values": {"ink": "#200000"}}],
        "TokensDefaultOptions": {"color-scheme": "dark", "contrast": "normal"}})");
    // Needs _base to exist already, as it is passed in for the import. "surface" has red 255 for
    // light and 0x80 = 128 for dark. Under the default of light the dark "ink" entry is out, so
    // the card starts at 255 and 64.
    std::shared_ptr<NQDesignSystemObject> _brand = nqtest::loadedDesignSystem("Brand", R"({
        "Tokens": [{"Options": {"color-scheme": "light"}, "Values": {"surface": "#FF0000"}},
                   {"Options": {"color-scheme": "dark"}, "Values": {"surface": "#800000"}}],
        "TokensDefaultOptions": {"color-scheme": "light"},
        "Imports": {"Type": "DSO", "Name": "Base", "Part": "tokens"},
        "Styles": {"Name": "Card", "background_color": "$surface", "border_color": "$ink"}})",
                                                                              {_base});
    // Holds both design systems, so it must be declared after them.
    std::shared_ptr<NQModel> _model = NQModel::create(NQKBObjectsModel::create(NQKBObjectModelsById{
        {std::string(NQObjectTypeIdentifierDesignSystem), {{"base", _base}, {"brand", _brand}}}}));
};

TEST_F(NQDesignSystemTokenResolution, ReferencesAndImageVariantsFollowTheOptionsInForce) {
    ASSERT_NE(_brand, nullptr);
    std::vector<std::string> changed;
    const auto observer = NQNotificationCenter::defaultCenter()->addObserver(
        NQDesignSystemTokenOptionChangedNotification, _model, [&](const NQNotification& notification) {
            // The option is set from another thread, but observers are expected to be called on
            // the main thread.
            EXPECT_TRUE(NQIsMainThread());
            changed.emplace_back(
                notification.userInfo()[NQDesignSystemTokenOptionChangedNameKey].stringView());
        });
    // The image is given no model; its variant has to follow the options of the current one.
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal, {variant("light.png", "light"), variant("dark.png", "dark")},
        std::nullopt);
    ASSERT_NE(image, nullptr);

    // The design system's own default wins over its import's: light.
    EXPECT_EQ(_brand->allTokensDefaultOptions(),
              (NQDesignSystemTokenOptions{{"color-scheme", "light"}, {"contrast", "normal"}}));
    EXPECT_EQ(card(), std::make_pair(255, 64));
    EXPECT_EQ(image->location(), "light.png");

    // The custom option beats the default of light: the card goes to 128 and 32, and the image to
    // its dark variant.
    setSchemeFromAnotherThread("dark");
    EXPECT_EQ(changed, std::vector<std::string>{"color-scheme"});
    EXPECT_EQ(card(), std::make_pair(128, 32));
    EXPECT_EQ(image->location(), "dark.png");

    setSchemeFromAnotherThread("dark");
    EXPECT_EQ(changed.size(), 1u) << "the same value changes nothing";

    // With the custom option gone the design system's default of light is in force again, which
    // counts as a second change.
    setSchemeFromAnotherThread(std::nullopt);
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(card(), std::make_pair(255, 64));
    EXPECT_EQ(image->location(), "light.png");
}

TEST_F(NQDesignSystemTokenResolution, AReferenceKeepsItsAnswerUntilItsDesignSystemForgetsIt) {
    ASSERT_NE(_brand, nullptr);
    // This read is needed: it makes the references keep their answers. Without it the read after
    // the silent change would resolve afresh and give the dark colours at once.
    EXPECT_EQ(card(), std::make_pair(255, 64));
    // A change made behind the model's back does not show until the options change.
    _model->setDesignSystemTokenDefaultOption("color-scheme", "dark", false);
    EXPECT_EQ(card(), std::make_pair(255, 64));
    // Clearing the importing design system is enough for the imported "ink" as well, since the
    // references belong to its class.
    _brand->clearTokenReferenceCaches();
    EXPECT_EQ(card(), std::make_pair(128, 32)) << "the model's default wins over the design system's";
}

} // namespace
