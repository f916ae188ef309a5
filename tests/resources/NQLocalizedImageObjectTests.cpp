/*
 * Checks images that hold several variants and pick a current one from the design system token
 * options in force, together with the JSON form and the keyed archive form of the variants.
 * Fixture tests make a model with a design system current, read the current variant, change an
 * option or the style object, then run the main queue, because change notifications are posted
 * from work queued there. A notification count read without that drain says nothing about whether
 * a change was announced. The plain tests further down work without the fixture, mostly with
 * variants that carry no options and so need no model. Refusal tests start from the smallest
 * accepted input and spoil one thing at a time.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedState.h"
#include "support/NQArchiveTestSupport.h"
#include "threading/NQTestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Record = NQLocalizedImageObject::ImageVariant;

// Builds a record with the three fields most tests vary. The rendering mode, edge insets and flip
// flag keep the record's defaults, so a test that needs them sets them on the returned copy.
Record record(std::string location, std::optional<NQImageVariantOptions> options = std::nullopt,
              std::optional<double> scale = std::nullopt) {
    Record variant;
    variant.location = std::move(location);
    variant.options = std::move(options);
    variant.scale = scale;
    return variant;
}

// These maps serve both as the options of a variant and as expected values. The key has to equal
// the token option name the tests set on the model, otherwise no variant would match.
const NQImageVariantOptions light{{"color-scheme", "light"}};
const NQImageVariantOptions dark{{"color-scheme", "dark"}};

// Every NQImageCurrentVariantChangedNotification of one image, with its old variant.
class VariantChanges {
public:
    // The observer is bound to this one image, so posts from other images are not counted. The
    // callback holds a pointer to this object, which therefore has to stay where it was built.
    explicit VariantChanges(const std::shared_ptr<NQLocalizedImageObject>& image)
        : _token(NQNotificationCenter::defaultCenter()->addObserver(
              NQImageCurrentVariantChangedNotification, image, [this](const NQNotification& notification) {
                  const NQValue& old = notification.userInfo()[NQImageCurrentVariantChangedOldVariantKey];
                  // Stores a null pointer when there was no old variant, so each post adds exactly
                  // one entry and count() equals the number of posts.
                  _oldVariants.push_back(old.asObjectOf<NQImageVariant>());
                  // Kept apart from the old variant because a null entry alone could not tell a
                  // missing user info from one that lacks the key.
                  _hadUserInfo.push_back(!notification.userInfo().isAbsent());
              })) {}

    std::size_t count() const { return _oldVariants.size(); }
    const std::vector<std::shared_ptr<NQImageVariant>>& oldVariants() const { return _oldVariants; }
    const std::vector<bool>& hadUserInfo() const { return _hadUserInfo; }

private:
    std::vector<std::shared_ptr<NQImageVariant>> _oldVariants;
    std::vector<bool> _hadUserInfo;
    // Declared last so that both vectors exist before the observer is registered and are destroyed
    // only after the token is gone.
    NQNotificationObserverToken _token;
};

// Runs what the main queue holds now, and whatever that queues in turn before a marker.
void drainMainQueue() {
    bool done = false;
    // The outer block runs behind everything queued so far, and only then queues the marker. Work
    // that those earlier blocks add therefore lands ahead of the marker; a single dispatch would
    // stop before it.
    nq_dispatch_on_main_queue([&] { nq_dispatch_on_main_queue([&] { done = true; }); });
    // Running the queue here, with a time limit, turns a lost block into a failed test instead of
    // a hang. The assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(NQMainQueue::runUntil([&] { return done; }, kTestGuardTimeout));
}

// A current model whose current style object is a design system.
class NQLocalizedImageObjectTest : public testing::Test {
protected:
    // The design system is attached before the model becomes current, so an image never sees this
    // model without its style object. No token option is set yet, and tests that need one set it
    // themselves.
    void SetUp() override {
        _model = NQModel::create(NQKBObjectsModel::create());
        _designSystem = std::make_shared<NQDesignSystemObject>("Brand");
        _model->setCurrentStyleObject(_designSystem);
        NQModel::setCurrentModel(_model);
    }

    // Light is always at index 0 and dark at index 1, and the tests compare by these positions.
    // Both variants carry options, so neither matches until an option is in force.
    std::shared_ptr<NQLocalizedImageObject> lightAndDark() {
        return NQLocalizedImageObject::makeLocalizedImageObject(
            "Logo", NQImageType::Internal, {record("Images/Logo.png", light), record("Dark/Logo.png", dark)},
            "guid-1");
    }

    // The work queued for the main thread runs once the model is no longer current.
    NQScopedState _drain{drainMainQueue};
    // Members are destroyed from the last to the first: the two pointers go, then this scope ends,
    // then the drain above runs. Moving the drain below this member would run leftover work while
    // the test's model is still current.
    NQScopedCurrentModel _current;
    std::shared_ptr<NQModel> _model;
    std::shared_ptr<NQDesignSystemObject> _designSystem;
};

TEST_F(NQLocalizedImageObjectTest, MakesOneVariantPerRecordOwnedByTheImage) {
    const auto image = lightAndDark();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->variants().size(), 2u);
    for (const auto& variant : image->variants()) {
        EXPECT_EQ(variant->name(), "Logo");
        // The link back to the image has to be set by the factory, since the records passed in
        // know nothing of it. This is why images are made through the factory.
        EXPECT_EQ(variant->imageObject(), image);
        EXPECT_EQ(variant->guid(), "guid-1");
        EXPECT_EQ(variant->type(), NQImageType::Internal);
    }
    EXPECT_EQ(image->imageObject(), image);
    EXPECT_EQ(image->variants()[1]->location(), "Dark/Logo.png");
    // An image needs at least one variant: an empty record list yields a null pointer, not an
    // image without variants.
    EXPECT_FALSE(
        NQLocalizedImageObject::makeLocalizedImageObject("Logo", NQImageType::Internal, {}, std::nullopt));
}

TEST_F(NQLocalizedImageObjectTest, PlainVariantsNeverChange) {
    // One record has no options and the other an empty map. Both count as plain, so the image has
    // nothing to choose by and the first record wins for good.
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal,
        {record("a.png", std::nullopt, 2), record("b.png", NQImageVariantOptions{})}, std::nullopt);
    VariantChanges changes(image);
    EXPECT_FALSE(image->currentVariantCanChange());
    EXPECT_EQ(image->currentVariant(), image->variants().front());
    EXPECT_TRUE(image->variants().front()->isCurrentVariant());
    EXPECT_FALSE(image->variants().back()->isCurrentVariant());
    // Neither an explicit invalidation nor an option change may post for such an image. The drain
    // comes before the count because a wrongly queued post would show up only then.
    image->invalidateCurrentVariant();
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    drainMainQueue();
    EXPECT_EQ(changes.count(), 0u);
    EXPECT_EQ(image->location(), "a.png");
}

TEST_F(NQLocalizedImageObjectTest, FollowsTheTokenOptionInForce) {
    // Set before the image exists, so the first computation already finds dark and the later
    // switch to light is the only change.
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    const auto image = lightAndDark();
    VariantChanges changes(image);
    EXPECT_TRUE(image->currentVariantCanChange());
    EXPECT_EQ(image->currentVariant(), image->variants()[1]);
    EXPECT_EQ(image->location(), "Dark/Logo.png");
    EXPECT_EQ(image->internalName(), "dark_Logo.png");
    EXPECT_EQ(changes.count(), 0u) << "the first computation never posts";

    _model->setDesignSystemTokenOption("color-scheme", "light");
    // Setting the option only queues the notification, so the count would still be 0 here without
    // running the queue.
    drainMainQueue();
    ASSERT_EQ(changes.count(), 1u);
    // The post carries the variant that was current before the change, while the image itself
    // already answers with the new one.
    EXPECT_EQ(changes.oldVariants()[0], image->variants()[1]);
    EXPECT_EQ(image->currentVariant(), image->variants()[0]);
    EXPECT_TRUE(image->variants()[0]->isCurrentVariant());
}

TEST_F(NQLocalizedImageObjectTest, AnInvalidationThatKeepsTheVariantStillPosts) {
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    const auto image = lightAndDark();
    VariantChanges changes(image);
    // This read makes dark the computed variant, which the notification then has to name as the
    // old one.
    ASSERT_EQ(image->currentVariant(), image->variants()[1]);
    // Nothing the choice depends on has changed, so the new computation gives dark again.
    // Observers are told all the same and must not assume that old and new differ.
    image->invalidateCurrentVariant();
    drainMainQueue();
    ASSERT_EQ(changes.count(), 1u);
    EXPECT_EQ(changes.oldVariants()[0], image->variants()[1]);
    EXPECT_EQ(image->currentVariant(), image->variants()[1]);
}

TEST_F(NQLocalizedImageObjectTest, NoMatchingVariantMeansNoVariantAndAnEmptyOldVariant) {
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal, {record("Dark/Logo.png", dark)}, std::nullopt);
    VariantChanges changes(image);
    // The only variant asks for dark and no option is in force. There is no fallback to the first
    // variant, so callers must expect null, and the location reads as an empty string.
    EXPECT_EQ(image->currentVariant(), nullptr);
    EXPECT_EQ(image->location(), "");
    EXPECT_EQ(image->internalName(), "");
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    drainMainQueue();
    ASSERT_EQ(changes.count(), 1u);
    // With no old variant the notification has no user info at all, so observers have to cope with
    // its absence as well as with a missing key.
    EXPECT_FALSE(changes.hadUserInfo()[0]);
    EXPECT_EQ(image->currentVariant(), image->variants()[0]);
}

TEST_F(NQLocalizedImageObjectTest, ADesignSystemDefaultOptionCounts) {
    // The model itself gets no option here; the default of the current design system is enough to
    // select a variant.
    _designSystem->setTokensDefaultOptions(NQDesignSystemTokenOptions{{"color-scheme", "dark"}});
    const auto image = lightAndDark();
    EXPECT_EQ(image->currentVariant(), image->variants()[1]);
}

TEST_F(NQLocalizedImageObjectTest, AStyleObjectChangeInvalidates) {
    const auto image = lightAndDark();
    VariantChanges changes(image);
    EXPECT_EQ(image->currentVariant(), nullptr) << "no option requested: only plain variants match";
    auto darkDesign = std::make_shared<NQDesignSystemObject>("Night");
    // Written in capitals while the variant says "dark": the match ignores the case of the option
    // value.
    darkDesign->setTokensDefaultOptions(NQDesignSystemTokenOptions{{"color-scheme", "DARK"}});
    _model->setCurrentStyleObject(darkDesign);
    drainMainQueue();
    ASSERT_EQ(changes.count(), 1u);
    EXPECT_EQ(image->currentVariant(), image->variants()[1]);
}

TEST_F(NQLocalizedImageObjectTest, AStaleVariantReadBeforeTheQueuedWorkPostsOnce) {
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    const auto image = lightAndDark();
    VariantChanges changes(image);
    ASSERT_EQ(image->currentVariant(), image->variants()[1]);
    _model->setDesignSystemTokenOption("color-scheme", "light");
    // Read before the queue runs, so the image must already notice that its stored variant is out
    // of date and answer with light.
    EXPECT_EQ(image->currentVariant(), image->variants()[0]);
    drainMainQueue();
    // Both the early read and the queued work could announce the change from dark to light.
    // Together they must do so once.
    EXPECT_EQ(changes.count(), 1u);
}

TEST_F(NQLocalizedImageObjectTest, AnotherThreadWaitsForTheMainThread) {
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    const auto image = lightAndDark();
    std::atomic<bool> done{false};
    std::shared_ptr<NQImageVariant> seen;
    // The reader cannot compute the variant itself and waits for the main thread to do it. It
    // writes the result before setting the flag, and the result is read only after the join.
    std::thread reader([&] {
        seen = image->currentVariant();
        done = true;
    });
    // The main thread has to keep serving its queue here. Joining at once would block both
    // threads, each waiting for the other.
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return done.load(); }, kTestGuardTimeout));
    reader.join();
    EXPECT_EQ(seen, image->variants()[1]);
}

TEST(NQLocalizedImageObject, WithoutAModelOptionVariantsGiveNothing) {
    // Without an argument the scope leaves no model current, which is the state this test needs
    // whatever ran before it.
    NQScopedCurrentModel none;
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal, {record("Images/Logo.png", light)}, std::nullopt);
    EXPECT_EQ(image->nqModel(), nullptr);
    // Options cannot be matched without a model, so there is no current variant, and the drawing
    // properties that follow fall back to neutral values instead of failing.
    EXPECT_EQ(image->currentVariant(), nullptr);
    EXPECT_EQ(image->location(), "");
    EXPECT_EQ(image->renderingMode(), NQImageRenderingMode::Automatic);
    EXPECT_EQ(image->scalableEdgeInsets(), std::nullopt);
    EXPECT_FALSE(image->flipsForRTL());
    EXPECT_FALSE(image->variants()[0]->isCurrentVariant());
}

TEST(NQLocalizedImageObject, TheModelIsTheCataloguesElseTheCurrentOne) {
    const auto current = NQModel::create(NQKBObjectsModel::create());
    const auto other = NQModel::create(NQKBObjectsModel::create());
    NQScopedCurrentModel scoped(current);
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject("Logo", NQImageType::Internal,
                                                                        {record("Logo.png")}, std::nullopt);
    EXPECT_EQ(image->nqModel(), current);
    {
        // The braces matter: the catalogue is held only by this local pointer and ends with the
        // block.
        const auto catalogue = NQImagesLocalization::create(std::nullopt, std::nullopt, std::nullopt, {});
        catalogue->assignParentModelObject(other);
        image->setLocalization(catalogue);
        // A catalogue with a parent model takes precedence over the current model, and the
        // variants follow their image.
        EXPECT_EQ(image->nqModel(), other);
        EXPECT_EQ(image->variants()[0]->nqModel(), other);
    }
    // The image does not keep its catalogue alive. Once the catalogue is gone the link reads as
    // null and the model falls back to the current one.
    EXPECT_EQ(image->localization(), nullptr);
    EXPECT_EQ(image->nqModel(), current);
}

TEST(NQLocalizedImageObject, DrawingPropertiesComeFromTheVariant) {
    Record variant = record("Images/Arrow.png", std::nullopt, 2);
    variant.renderingModeRawValue = 2;
    variant.scalableEdgeInsets = NQEdgeInsets{1, 2, 3, 4};
    variant.flipsForRTL = true;
    Record odd = record("Images/Odd.png");
    // A raw value with no matching mode is still accepted in a record. It is read as Automatic, as
    // the last check of this test shows.
    odd.renderingModeRawValue = 7;
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject("Arrow", NQImageType::Internal,
                                                                        {variant, odd}, std::nullopt);
    // Both records are plain, so the first is the current variant without any model, and the image
    // passes on that variant's properties.
    EXPECT_EQ(image->renderingMode(), NQImageRenderingMode::Template);
    EXPECT_EQ(image->scalableEdgeInsets(), (NQEdgeInsets{1, 2, 3, 4}));
    EXPECT_TRUE(image->flipsForRTL());
    EXPECT_EQ(image->variants()[0]->scale(), 2.0);
    EXPECT_EQ(image->variants()[1]->renderingMode(), NQImageRenderingMode::Automatic);
}

TEST(NQLocalizedImageObject, InternalNamesWithScaleSuffixes) {
    const auto internal = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal, {record("Images/Logo-2x.png", std::nullopt, 2)}, std::nullopt);
    EXPECT_EQ(internal->internalName(), "images_logo.png");
    // The folder separator becomes an underscore and the "-2x" marker of the location is dropped;
    // the scale suffix then goes in front of the extension. The same base name serves both
    // suffixes, whatever the scale of the record.
    EXPECT_EQ(internal->internalNameRetina(), "images_logo@2x.png");
    EXPECT_EQ(internal->internalNameRetinaHD(), "images_logo@3x.png");
    EXPECT_EQ(internal->variants()[0]->internalNameRetina(), "images_logo@2x.png");

    const auto noDot = NQLocalizedImageObject::makeLocalizedImageObject("Logo", NQImageType::Internal,
                                                                        {record("Logo")}, std::nullopt);
    // With no extension to stand before, the suffix goes at the end.
    EXPECT_EQ(noDot->internalNameRetina(), "logo@2x");

    // Internal names exist only for images of the Internal kind. For an External one they are
    // empty, while the location is returned unchanged.
    const auto external = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::External, {record("https://example.com/Logo.png")}, std::nullopt);
    EXPECT_EQ(external->internalName(), "");
    EXPECT_EQ(external->internalNameRetina(), "");
    EXPECT_EQ(external->internalNameRetinaHD(), "");
    EXPECT_EQ(external->variants()[0]->internalName(), "");
    EXPECT_EQ(external->location(), "https://example.com/Logo.png");
}

TEST(NQLocalizedImageObject, ImagesAreNotMadeFromMetadata) {
    // This way of making an image reports an error instead of returning an image, so callers have
    // to check the result before using it.
    const auto result = NQImage::imageWithMetadata(NQValue::dictionary({}));
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().isModelError());
    EXPECT_EQ(result.error().developerDescription(), "Deprecated");
}

TEST(NQLocalizedImageObject, KindsAndRenderingModesFromRawValuesAndNames) {
    EXPECT_EQ(NQImageTypeFromRawValue(0), NQImageType::Internal);
    EXPECT_EQ(NQImageTypeFromRawValue(1), NQImageType::External);
    // The raw values are 0 and 1. The neighbours on both sides, 2 and -1, must give nothing rather
    // than be cast to a kind.
    EXPECT_EQ(NQImageTypeFromRawValue(2), std::nullopt);
    EXPECT_EQ(NQImageTypeFromRawValue(-1), std::nullopt);
    EXPECT_EQ(NQImageRenderingModeFromRawValue(2), NQImageRenderingMode::Template);
    EXPECT_EQ(NQImageRenderingModeFromRawValue(3), std::nullopt);
    EXPECT_EQ(NQImageRenderingModeFromName("automatic"), NQImageRenderingMode::Automatic);
    EXPECT_EQ(NQImageRenderingModeFromName("original"), NQImageRenderingMode::Original);
    EXPECT_EQ(NQImageRenderingModeFromName("template"), NQImageRenderingMode::Template);
    // Names are matched with their case, unlike the values of token options.
    EXPECT_EQ(NQImageRenderingModeFromName("Template"), std::nullopt);
}

TEST(NQImageVariantRecord, RoundTripsThroughJSON) {
    // Fills every optional field, with fractions in the scale and insets so that a conversion to
    // whole numbers would be noticed.
    Record full = record("Images/Logo-1_5x.png", dark, 1.5);
    full.scalableEdgeInsets = NQEdgeInsets{1, 2.5, 3, 4};
    // No rendering mode has this raw value, yet it has to survive the round trip. The record
    // stores the number and leaves its meaning to the variant.
    full.renderingModeRawValue = 200;
    full.flipsForRTL = true;
    for (const Record& original : {full, record("Logo.png")}) {
        const auto data = original.jsonData();
        ASSERT_TRUE(data);
        EXPECT_EQ(NQImageVariantRecord::fromJSONData(*data), original);
    }
    const auto plain = record("Logo.png").jsonData();
    // Options, scale and insets that are not set are left out rather than written as null. The
    // three other keys are always present, and comparing the whole text also fixes their order.
    EXPECT_EQ(std::string(plain->begin(), plain->end()),
              R"({"location":"Logo.png","renderingModeRawValue":0,"flipsForRTL":false})");
}

TEST(NQImageVariantRecord, NumbersWithoutJSONFormAreLeftOut) {
    // JSON has no form for infinity or NaN. Such a value is dropped and the rest of the record is
    // still written, so one bad number does not lose the location.
    Record odd = record("Logo.png", std::nullopt, std::numeric_limits<double>::infinity());
    // One edge that cannot be written drops all four insets, since decoding needs the full set.
    odd.scalableEdgeInsets = NQEdgeInsets{std::nan(""), 0, 0, 0};
    const auto data = odd.jsonData();
    ASSERT_TRUE(data);
    const auto decoded = NQImageVariantRecord::fromJSONData(*data);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->scale, std::nullopt);
    EXPECT_EQ(decoded->scalableEdgeInsets, std::nullopt);
}

TEST(NQImageVariantRecord, RefusesMalformedJSON) {
    // The cases run from text that is no object, through each of the three required keys missing,
    // to values out of range or of the wrong type. The raw value must be a whole number from 0 to
    // 255, so 256, -1 and 1.5 all fail. A wrong optional value refuses the whole record; it is not
    // skipped.
    const std::string texts[] = {
        "",
        "[]",
        R"({"renderingModeRawValue":0,"flipsForRTL":false})",
        R"({"location":"a","flipsForRTL":false})",
        R"({"location":"a","renderingModeRawValue":0})",
        R"({"location":"a","renderingModeRawValue":256,"flipsForRTL":false})",
        R"({"location":"a","renderingModeRawValue":-1,"flipsForRTL":false})",
        R"({"location":"a","renderingModeRawValue":1.5,"flipsForRTL":false})",
        R"({"location":"a","renderingModeRawValue":0,"flipsForRTL":1})",
        R"({"location":"a","renderingModeRawValue":0,"flipsForRTL":false,"options":{"x":1}})",
        R"({"location":"a","renderingModeRawValue":0,"flipsForRTL":false,"scale":"2"})",
        R"({"location":"a","renderingModeRawValue":0,"flipsForRTL":false,"scalableEdgeInsets":[1,2,3]})",
    };
    for (const std::string& text : texts) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_FALSE(NQImageVariantRecord::fromJSONData(bytes)) << text;
    }
}

TEST(NQLocalizedImageObjectArchiving, KeepsVariantsAndTheirLinkToTheImage) {
    Record first = record("Images/Logo-2x.png", dark, 2);
    first.flipsForRTL = true;
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::External, {first, record("Images/Logo.png", light)}, "guid-7");
    const auto decoded = nqtest::roundTrip<NQLocalizedImageObject>(image);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name(), "Logo");
    EXPECT_EQ(decoded->type(), NQImageType::External);
    EXPECT_EQ(decoded->guid(), "guid-7");
    ASSERT_EQ(decoded->variants().size(), 2u);
    for (std::size_t index = 0; index < 2; ++index) {
        // The link has to lead to the decoded image, not the original, which is still alive and
        // would be easy to confuse with it.
        EXPECT_EQ(decoded->variants()[index]->imageObject(), decoded);
        EXPECT_EQ(decoded->variants()[index]->variant(), image->variants()[index]->variant());
    }
    const auto withoutGuid = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal, {record("a.png")}, std::nullopt);
    // A missing guid has to come back as missing, not as an empty string.
    EXPECT_EQ(nqtest::roundTrip<NQLocalizedImageObject>(withoutGuid)->guid(), std::nullopt);
}

TEST(NQLocalizedImageObjectArchiving, AVariantAloneLosesItsImage) {
    const auto image = NQLocalizedImageObject::makeLocalizedImageObject(
        "Logo", NQImageType::Internal, {record("a.png", dark, 3)}, std::nullopt);
    // Here the variant is the root of the archive, so its image is not carried along. The original
    // image is still alive, which shows that the decoded variant does not find it by other means;
    // the record's own values are kept.
    const auto variant = nqtest::roundTrip<NQImageVariant>(image->variants()[0]);
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->imageObject(), nullptr);
    EXPECT_EQ(variant->scale(), 3.0);
    EXPECT_EQ(variant->options(), dark);
}

TEST(NQLocalizedImageObjectArchiving, RefusesBrokenArchives) {
    const auto variant = std::make_shared<NQImageVariant>("Logo", record("a.png"));
    // An archivable object of an unrelated class, used wherever an archive should hold a variant,
    // an image or a catalogue.
    const auto stranger = std::make_shared<NQDesignSystemObject>("Brand");
    using Encoder = nqtest::ArchiveImpostor::Encoder;
    // The smallest archive that decodes: name, variants and type, without guid or localization.
    // Checking it first shows that the refusals below come from the one thing each case changes.
    const Encoder validImage = [variant](NQKeyedArchiver& coder) {
        coder.encodeString("Logo", "name.nq");
        coder.encodeObjectArray(std::vector{variant}, "variants.nq");
        coder.encodeInteger(0, "type.nq");
    };
    EXPECT_TRUE(nqtest::decodeImpostor<NQLocalizedImageObject>(validImage));
    const Encoder images[] = {
        [variant](NQKeyedArchiver& coder) {
            coder.encodeObjectArray(std::vector{variant}, "variants.nq");
            coder.encodeInteger(0, "type.nq");
        },
        [](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            coder.encodeInteger(0, "type.nq");
        },
        [](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            // An empty list is refused just like a missing one, in line with the factory, which
            // makes no image without variants.
            coder.encodeObjectArray(std::vector<std::shared_ptr<NQImageVariant>>{}, "variants.nq");
            coder.encodeInteger(0, "type.nq");
        },
        [variant](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            coder.encodeObjectArray(std::vector{variant}, "variants.nq");
            // The first number past the known kinds; it must not be read as Internal by default.
            coder.encodeInteger(2, "type.nq");
        },
        [variant](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            coder.encodeObjectArray(std::vector{variant}, "variants.nq");
            coder.encodeInteger(0, "type.nq");
            // The guid may be absent, but when present it has to be a string. The wrong type
            // refuses the archive rather than counting as no guid.
            coder.encodeInteger(5, "guid.nq");
        },
        [variant, stranger](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            coder.encodeObjectArray(std::vector{variant}, "variants.nq");
            coder.encodeInteger(0, "type.nq");
            // An optional object of the wrong class is also an error and is not dropped silently.
            coder.encodeObject(stranger, "localization.nq");
        },
        [stranger](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            coder.encodeObjectArray(std::vector{stranger}, "variants.nq");
            coder.encodeInteger(0, "type.nq");
        },
    };
    for (const Encoder& encoder : images) {
        EXPECT_FALSE(nqtest::decodeImpostor<NQLocalizedImageObject>(encoder));
    }
    // Holds just the three required keys. The same text is used as data in the accepted case and
    // as a string in a refused one.
    const std::string json = R"({"location":"a","renderingModeRawValue":0,"flipsForRTL":false})";
    const NQValue jsonData = NQValue::data(std::vector<uint8_t>(json.begin(), json.end()));
    // The accepted form of a lone variant: a name and the record as JSON data, with no image
    // object.
    EXPECT_TRUE(nqtest::decodeImpostor<NQImageVariant>([&](NQKeyedArchiver& coder) {
        coder.encodeString("Logo", "name.nq");
        coder.encodeValue(jsonData, "variant.nq");
    }));
    const Encoder variants[] = {
        [&](NQKeyedArchiver& coder) { coder.encodeValue(jsonData, "variant.nq"); },
        [](NQKeyedArchiver& coder) { coder.encodeString("Logo", "name.nq"); },
        [&](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            // The content is correct but stored as a string, and the decoder accepts only data
            // under this key.
            coder.encodeString(json, "variant.nq");
        },
        [](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            // Well-formed JSON without the required keys, so the refusal has to come from decoding
            // the record and be passed on by the variant.
            coder.encodeValue(NQValue::data(std::vector<uint8_t>{'{', '}'}), "variant.nq");
        },
        [&](NQKeyedArchiver& coder) {
            coder.encodeString("Logo", "name.nq");
            coder.encodeValue(jsonData, "variant.nq");
            coder.encodeObject(stranger, "imageObject.nq");
        },
    };
    for (const Encoder& encoder : variants) {
        EXPECT_FALSE(nqtest::decodeImpostor<NQImageVariant>(encoder));
    }
}

} // namespace
