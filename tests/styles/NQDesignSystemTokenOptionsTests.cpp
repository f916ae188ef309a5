/*
 * Checks how a model merges its custom and default token options with a design system's defaults,
 * which notifications each change posts, and how the best candidate for a set of options is
 * picked. The fixture registers a recorder on a fresh model before a test body runs; a test then
 * calls a setter and takes the recorded names, which also empties the record for the next step.
 * The best-match tests need no model: they pass candidates and reading callbacks to static
 * functions. The last test sends a design system's default options through an archive.
 */
#include "NQFoundation/core/NQMutablePropertiesObject.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "support/NQArchiveTestSupport.h"
#include "threading/NQTestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The names of the token-option notifications a model posts, in order, each
// checked for its object and option name.
class PostedOptionChanges {
public:
    // No sender is named at registration, so the callback itself checks that the notification
    // comes from this model.
    explicit PostedOptionChanges(const std::shared_ptr<NQModel>& model) {
        for (const std::string& name :
             {NQDesignSystemTokenOptionChangedCustomInternal, NQDesignSystemTokenOptionChangedInternal,
              NQDesignSystemTokenOptionChangedNotification}) {
            // The callback keeps its own copies of the name and the model pointer, because the
            // loop's strings are gone after the constructor. It also holds this, so a recorder
            // must stay at its address while it is registered.
            _tokens.push_back(NQNotificationCenter::defaultCenter()->addObserver(
                name, nullptr, [this, name, model](const NQNotification& notification) {
                    EXPECT_EQ(notification.object(), model);
                    EXPECT_EQ(notification.userInfo()[NQDesignSystemTokenOptionChangedNameKey].stringView(),
                              "color-scheme");
                    _names.push_back(name);
                }));
        }
    }
    // Hands over the names and leaves the record empty, so each check sees only what was posted
    // since the previous take.
    std::vector<std::string> take() { return std::exchange(_names, {}); }

private:
    std::vector<std::string> _names;
    // Declared after _names, so the tokens are destroyed before the vector that the callbacks
    // append to.
    std::vector<NQNotificationObserverToken> _tokens;
};

class NQDesignSystemTokenOptionsTest : public testing::Test {
protected:
    std::shared_ptr<NQModel> _model = NQModel::create(NQKBObjectsModel::create());
    // Must stay below _model: members are initialized in declaration order, and the recorder is
    // built from the model.
    PostedOptionChanges _posted{_model};
};

// The order matters, since vectors compare element by element: the custom internal name comes
// first, then the internal one, then the public one.
std::vector<std::string> allThree() {
    return {NQDesignSystemTokenOptionChangedCustomInternal, NQDesignSystemTokenOptionChangedInternal,
            NQDesignSystemTokenOptionChangedNotification};
}

// The two internal constants carry "Notification" in their text but not in their own names, so the
// text cannot be derived from the identifier.
TEST_F(NQDesignSystemTokenOptionsTest, TheNotificationNames) {
    EXPECT_EQ(NQDesignSystemTokenOptionChangedNotification, "NQDesignSystemTokenOptionChangedNotification");
    EXPECT_EQ(NQDesignSystemTokenOptionChangedInternal,
              "NQDesignSystemTokenOptionChangedNotificationInternal");
    EXPECT_EQ(NQDesignSystemTokenOptionChangedCustomInternal,
              "NQDesignSystemTokenOptionChangedNotificationCustomInternal");
    EXPECT_EQ(NQDesignSystemTokenOptionChangedNameKey, "TokenOption");
}

TEST_F(NQDesignSystemTokenOptionsTest, ACustomOptionOverADefaultPostsAllThree) {
    // With false as the last argument the default is stored silently; a later test passes true and
    // gets two notifications.
    _model->setDesignSystemTokenDefaultOption("color-scheme", "light", false);
    EXPECT_TRUE(_posted.take().empty());
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    EXPECT_EQ(_posted.take(), allThree());
    // Null for the design system leaves only the model's own options to merge, and custom "dark"
    // covers default "light".
    EXPECT_EQ(_model->designSystemTokenOptions(nullptr).at("color-scheme"), "dark");
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    EXPECT_TRUE(_posted.take().empty()) << "the same value stores and posts nothing";
    _model->setDesignSystemTokenOption("color-scheme", "Dark");
    EXPECT_EQ(_posted.take(), allThree()) << "values compare exactly";
}

TEST_F(NQDesignSystemTokenOptionsTest, ADefaultHiddenByACustomOptionPostsNothing) {
    _model->setDesignSystemTokenOption("color-scheme", "light");
    _posted.take();
    // True asks for notifications, yet none come: "light" is in force before and after. The new
    // default is stored all the same.
    _model->setDesignSystemTokenDefaultOption("color-scheme", "dark", true);
    EXPECT_TRUE(_posted.take().empty());
    EXPECT_EQ(_model->designSystemTokenDefaultOptions().at("color-scheme"), "dark");
    EXPECT_EQ(_model->designSystemTokenOptions(nullptr).at("color-scheme"), "light");
}

TEST_F(NQDesignSystemTokenOptionsTest, ACustomOptionThatChangesNothingInForcePostsOnlyTheCustomOne) {
    // Without a custom option the default decides, so the value in force goes from unset to
    // "dark". The custom name is not posted because the custom set did not change.
    _model->setDesignSystemTokenDefaultOption("color-scheme", "dark", true);
    EXPECT_EQ(_posted.take(), (std::vector<std::string>{NQDesignSystemTokenOptionChangedInternal,
                                                        NQDesignSystemTokenOptionChangedNotification}));
    // The custom set gains an entry while "dark" stays in force, so only the notification about
    // the custom set is due.
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    EXPECT_EQ(_posted.take(), std::vector<std::string>{NQDesignSystemTokenOptionChangedCustomInternal});
}

TEST_F(NQDesignSystemTokenOptionsTest, RemovingTheLastCustomOptionStoresAnEmptySet) {
    _model->setDesignSystemTokenOption("color-scheme", std::nullopt);
    EXPECT_TRUE(_posted.take().empty()) << "removing what is not set changes nothing";
    // The raw property is read to tell an absent property from a stored empty dictionary; after
    // the removal below it is the latter.
    EXPECT_TRUE(_model->properties()->propertyForKey("NQDesignSystemTokenCustomOptions").isAbsent());
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    _posted.take();
    _model->setDesignSystemTokenOption("color-scheme", std::nullopt);
    EXPECT_EQ(_posted.take(), allThree());
    const NQValue stored = _model->properties()->propertyForKey("NQDesignSystemTokenCustomOptions");
    EXPECT_TRUE(stored.isDictionary());
    EXPECT_TRUE(stored.empty());
}

TEST_F(NQDesignSystemTokenOptionsTest, OptionsOfAnotherShapeReadAsEmpty) {
    // Written straight to the properties, past the setters, to get the wrong shapes in: a string
    // in place of a dictionary, then a dictionary holding an integer in place of a string.
    _model->properties()->setProperty(NQValue::string("dark"), "NQDesignSystemTokenDefaultOptions");
    _model->properties()->setProperty(NQValue::dictionary({{"color-scheme", NQValue::integer(1)}}),
                                      "NQDesignSystemTokenCustomOptions");
    EXPECT_TRUE(_model->designSystemTokenDefaultOptions().empty());
    EXPECT_TRUE(_model->designSystemTokenCustomOptions().empty());
    // A write over an unreadable value starts from an empty set, so "brand" ends up as the only
    // entry.
    _model->setDesignSystemTokenDefaultOption("brand", "blue", false);
    EXPECT_EQ(_model->designSystemTokenDefaultOptions(), (NQDesignSystemTokenOptions{{"brand", "blue"}}));
}

TEST_F(NQDesignSystemTokenOptionsTest, TheModelsOptionsWinOverTheDesignSystems) {
    auto design = std::make_shared<NQDesignSystemObject>("Brand");
    design->setTokensDefaultOptions(NQDesignSystemTokenOptions{{"color-scheme", "light"}, {"brand", "red"}});
    EXPECT_EQ(_model->designSystemTokenOptions(design).at("color-scheme"), "light");
    // Three layers now meet: the design system gives "light" and "red", the model's default turns
    // "red" into "blue", and the custom option turns "light" into "dark".
    _model->setDesignSystemTokenDefaultOption("brand", "blue", false);
    _model->setDesignSystemTokenOption("color-scheme", "dark");
    EXPECT_EQ(_model->designSystemTokenOptions(design),
              (NQDesignSystemTokenOptions{{"brand", "blue"}, {"color-scheme", "dark"}}));
    // Without an argument, the options are merged with those of the current style object.
    _model->setCurrentStyleObject(design);
    EXPECT_EQ(_model->designSystemTokenOptions(), _model->designSystemTokenOptions(design));
}

TEST_F(NQDesignSystemTokenOptionsTest, AnotherThreadWaitsForTheMainThread) {
    std::atomic<bool> done{false};
    std::thread setter([&] {
        _model->setDesignSystemTokenOption("color-scheme", "dark");
        done = true;
    });
    // The setter thread waits for work on the main queue, so this thread must run that queue
    // before joining; joining first would leave both waiting for each other.
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return done.load(); }, kTestGuardTimeout));
    setter.join();
    EXPECT_EQ(_posted.take(), allThree());
}

TEST(NQDesignSystemBestMatch, PointsAndTies) {
    struct Case {
        NQDesignSystemTokenOptions requested;
        // A candidate can have no options at all or an empty set; the two tie, as the eighth case
        // shows.
        std::vector<std::optional<NQDesignSystemTokenOptions>> candidates;
        std::optional<std::size_t> best;
    };
    const NQDesignSystemTokenOptions darkOnly{{"color-scheme", "dark"}};
    const NQDesignSystemTokenOptions darkRed{{"color-scheme", "dark"}, {"brand", "red"}};
    // A candidate is out if it names an option that the request lacks or gives another value, so
    // darkRed does not fit a request for dark alone. Among the rest, more matching options win:
    // darkRed beats darkOnly for a darkRed request. On a tie the earlier one wins. Values match in
    // any letter case, names only exactly.
    const Case cases[] = {
        {darkOnly, {std::nullopt, darkOnly}, 1},
        {{{"color-scheme", "light"}}, {std::nullopt, darkOnly}, 0},
        {{{"color-scheme", "DARK"}}, {darkOnly}, 0},
        {{{"Color-Scheme", "dark"}}, {darkOnly}, std::nullopt},
        {darkOnly, {darkRed}, std::nullopt},
        {darkRed, {darkOnly, darkRed}, 1},
        {darkRed, {darkOnly, NQDesignSystemTokenOptions{{"brand", "red"}}}, 0},
        {{}, {darkOnly, NQDesignSystemTokenOptions{}, std::nullopt}, 1},
        {{}, {darkOnly}, std::nullopt},
        {darkOnly, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The entries are plain indexes and the callback looks up their options, so the answer can
        // be compared directly with the expected position.
        std::vector<std::size_t> indexes;
        for (std::size_t index = 0; index < c.candidates.size(); ++index) {
            indexes.push_back(index);
        }
        const auto best = NQDesignSystemObject::resolveBestMatching(
            c.requested, indexes, [&](std::size_t index) { return c.candidates[index]; });
        EXPECT_EQ(best, c.best);
    }
}

TEST(NQDesignSystemBestMatch, AWeakerCandidateWithAValueWins) {
    const NQDesignSystemTokenOptions darkOnly{{"color-scheme", "dark"}};
    const std::vector<std::pair<std::optional<NQDesignSystemTokenOptions>, std::optional<std::string>>>
        entries = {{std::nullopt, "plain"}, {darkOnly, std::nullopt}};
    // The second callback reads an entry's value. The dark entry matches better but yields none,
    // so the choice falls to the entry without options.
    const auto best = NQDesignSystemObject::resolveBestMatching(
        darkOnly, entries, [](const auto& entry) { return entry.first; },
        [](const auto& entry) { return entry.second; });
    ASSERT_TRUE(best);
    EXPECT_EQ(best->second, "plain");
}

TEST(NQDesignSystemBestMatch, ImageVariants) {
    NQImageVariantRecord dark;
    dark.location = "dark.png";
    dark.options = NQImageVariantOptions{{"color-scheme", "dark"}};
    NQImageVariantRecord plain;
    plain.location = "plain.png";
    const std::vector variants = {std::make_shared<NQImageVariant>("Logo", plain),
                                  std::make_shared<NQImageVariant>("Logo", dark)};
    // Pointers are compared, so the answer must be the very element of the list and not an equal
    // copy.
    EXPECT_EQ(NQDesignSystemObject::resolveBestMatchingImageVariant({{"color-scheme", "dark"}}, variants),
              variants[1]);
    // With nothing requested, the dark variant asks for an option that is not there and drops out.
    EXPECT_EQ(NQDesignSystemObject::resolveBestMatchingImageVariant({}, variants), variants[0]);
    EXPECT_EQ(NQDesignSystemObject::resolveBestMatchingImageVariant({}, {}), nullptr);
}

TEST(NQDesignSystemObjectArchiving, KeepsTheDefaultOptions) {
    auto design = std::make_shared<NQDesignSystemObject>("Brand");
    // Options that were never set come back as none, not as an empty set.
    EXPECT_EQ(nqtest::roundTrip<NQDesignSystemObject>(design)->tokensDefaultOptions(), std::nullopt);
    design->setTokensDefaultOptions(NQDesignSystemTokenOptions{{"color-scheme", "dark"}});
    const auto decoded = nqtest::roundTrip<NQDesignSystemObject>(design);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->tokensDefaultOptions(), design->tokensDefaultOptions());
    // An integer option value makes decoding fail, whereas a model property of the same shape
    // reads as empty.
    EXPECT_FALSE(nqtest::decodeImpostor<NQDesignSystemObject>([](NQKeyedArchiver& coder) {
        coder.encodeString("Brand", "name.nq");
        coder.encodeValue(NQValue::dictionary({{"color-scheme", NQValue::integer(1)}}), "defaultOptions");
    }));
}

} // namespace
