/*
 * Exercises how a presentation context turns call options, and then the answers of a presenting
 * controller, into its modal and popover flags and its animation switch. Options are applied
 * through updateFromCallOptions or setCallOptionsCopy; validateForPresentingViewController
 * afterwards corrects the flags, asking the controller itself or the delegate. Phone and tablet
 * give different results, and that choice lives in shared NQDevice state, so a test switches to
 * the tablet before it applies a rule. Two tables cover the call types and the accepted
 * presentations, and the remaining tests deal with copying, weak references and the listing of
 * controllers.
 */
#include "NQObjectsModel/application/NQPresentationContext.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQObjectsModel/actions/NQMutableCallOptions.h"
#include "NQObjectsModel/application/NQPresentationContextDelegate.h"
#include "NQObjectsModel/application/NQUserInterfaceContext.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"
#include "NQObjectsModel/application/NQViewControllerAdaptativePresentation.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"
#include "application/NQTestUserInterface.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace nquitest;
using Effect = NQCallOptionEffect;
using Type = NQCallOptionType;

// The type leads here because most calls need nothing else; the constructor expects both effects
// before it.
std::shared_ptr<NQCallOptions> options(Type type, Effect enter = Effect::Unset, Effect close = Effect::Unset,
                                       std::optional<std::string> target = std::nullopt) {
    return std::make_shared<NQCallOptions>(enter, close, type, std::move(target));
}

// What a presenting controller accepts; none for an operation it does not answer.
struct Accepts {
    // An empty value differs from false: the validation table treats it as acceptance. With
    // {false, nullopt, false} a tablet popover is kept, whereas {false, false, false} removes it.
    std::optional<bool> modal;
    std::optional<bool> popup;
    std::optional<bool> navigation;
};

// Hands back the stored answers unchanged. It serves both as a base of a controller and as a
// separate object returned by a delegate, so both routes can be tested with the same answers.
class Answerer : public NQViewControllerAdaptativePresentation {
public:
    explicit Answerer(Accepts accepts) : accepts(accepts) {}
    std::optional<bool> nqAllowsModalPresentation() const override { return accepts.modal; }
    std::optional<bool> nqAllowsPopupPresentation() const override { return accepts.popup; }
    std::optional<bool> nqAllowsNavigationControllerPresentation() const override {
        return accepts.navigation;
    }
    Accepts accepts;
};

// A presenting controller that answers for itself.
class AdaptiveViewController : public TestViewController, public Answerer {
public:
    // One object is both controller and answerer, so passing it as the presenting controller
    // supplies answers without a delegate.
    explicit AdaptiveViewController(Accepts accepts) : Answerer(accepts) {}
};

// Returns whatever answerer the test has set, possibly null, and records the request so that the
// test can verify which context asked and for which controller.
class AnsweringDelegate : public NQPresentationContextDelegate {
public:
    std::shared_ptr<NQViewControllerAdaptativePresentation>
    presentationContext(const NQPresentationContext& context,
                        const std::shared_ptr<NQViewController>& controller) override {
        // This is a plain address meant for comparison; it does not keep the context alive, unlike
        // the shared pointer to the controller below.
        askedBy = &context;
        askedFor = controller;
        return answerer;
    }
    std::shared_ptr<NQViewControllerAdaptativePresentation> answerer;
    const NQPresentationContext* askedBy = nullptr;
    std::shared_ptr<NQViewController> askedFor;
};

class NQPresentationContextTest : public testing::Test {
protected:
    // Changes the shared device state, not the context, so it has to run before the rule whose
    // tablet result is wanted.
    static void onTablet() { NQDevice::setKind(NQDeviceKind::Tablet); }

    // Declared before the context, so it is constructed first and destroyed last, and the context
    // lives entirely within the scoped device state.
    NQScopedDevice device;
    NQPresentationContext context;
};

void expectFlags(const NQPresentationContext& context, bool modal, bool popover) {
    EXPECT_EQ(context.modal(), modal);
    EXPECT_EQ(context.popover(), popover);
}

TEST_F(NQPresentationContextTest, ANewContextIsAnimatedNeitherModalNorAPopoverAndHasAUserInterfaceContext) {
    EXPECT_TRUE(context.animated());
    expectFlags(context, false, false);
    EXPECT_FALSE(context.presentedInDifferentTarget());
    EXPECT_TRUE(context.uiContext());
    EXPECT_FALSE(context.callOptions());
    EXPECT_FALSE(context.presentingController());
    EXPECT_FALSE(context.delegate());

    auto uiContext = std::make_shared<NQUserInterfaceContext>();
    EXPECT_EQ(NQPresentationContext::presentationContextWithUserInterfaceContext(uiContext)->uiContext(),
              uiContext);
    // A null argument must still produce a context that has a user interface context.
    EXPECT_TRUE(NQPresentationContext::presentationContextWithUserInterfaceContext(nullptr)->uiContext());
}

TEST_F(NQPresentationContextTest, NoTransitionEitherWayTurnsTheAnimationOff) {
    // One context is reused throughout, so the calls that keep the animation must come before the
    // one that turns it off. A single None beside a Fade is not enough; both directions have to
    // resolve to None.
    context.updateFromCallOptions(options(Type::Push, Effect::None, Effect::Fade));
    EXPECT_TRUE(context.animated());
    context.updateFromCallOptions(options(Type::Push, Effect::Fade, Effect::None));
    EXPECT_TRUE(context.animated());
    // The close effect unset resolves to the opposite of none, which is none.
    context.updateFromCallOptions(options(Type::Push, Effect::None, Effect::Unset));
    EXPECT_FALSE(context.animated());
    context.updateFromCallOptions(options(Type::Push, Effect::Fade, Effect::Fade));
    EXPECT_FALSE(context.animated()); // the rules never turn it back on
}

struct CallTypeCase {
    const char* name;
    // Kept as a number so that rows can also pass 5 and 6, which the table labels by number,
    // through the same cast.
    uint8_t type;
    bool tablet;
    bool modal;
    bool popover;
};

class NQPresentationContextCallType : public NQPresentationContextTest,
                                      public testing::WithParamInterface<CallTypeCase> {};

TEST_P(NQPresentationContextCallType, SetsTheFlagsItNames) {
    if (GetParam().tablet) {
        onTablet();
    }
    // Start from both flags set to see what each type leaves alone.
    context.setModal(true);
    context.setPopover(true);
    context.updateFromCallOptions(options(static_cast<Type>(GetParam().type)));
    expectFlags(context, GetParam().modal, GetParam().popover);

    // Starting from set flags cannot show whether a type sets a flag or merely leaves it, so the
    // type is applied again to a context with both flags off.
    NQPresentationContext fresh;
    fresh.updateFromCallOptions(options(static_cast<Type>(GetParam().type)));
    // Derives the fresh result from the row. Push expects true after the preset, but here true &&
    // (0 == 2 || ...) gives false, as it sets nothing. Type 2 sets modal on any device, type 3 on
    // a phone alone.
    EXPECT_EQ(fresh.modal(),
              GetParam().modal && (GetParam().type == 2 || (GetParam().type == 3 && !GetParam().tablet)));
    // Popover is set from scratch just by type 3 on a tablet: that row gives true here and false
    // for modal, because its modal flag came from the preset.
    EXPECT_EQ(fresh.popover(), GetParam().popover && GetParam().type == 3 && GetParam().tablet);
}

// Replace and type 5 clear both flags, while Push, Unset and type 6 touch neither. The expected
// values assume both flags were set beforehand.
INSTANTIATE_TEST_SUITE_P(Table, NQPresentationContextCallType,
                         testing::Values(CallTypeCase{"Push", 0, false, true, true},
                                         CallTypeCase{"Replace", 1, false, false, false},
                                         CallTypeCase{"PopupLeavesPopover", 2, false, true, true},
                                         CallTypeCase{"CalloutOnPhoneIsModal", 3, false, true, true},
                                         CallTypeCase{"CalloutOnTabletIsPopover", 3, true, true, true},
                                         CallTypeCase{"Unset", 4, false, true, true},
                                         CallTypeCase{"TypeFiveLikeReplace", 5, true, false, false},
                                         CallTypeCase{"TypeSix", 6, false, true, true}),
                         [](const testing::TestParamInfo<CallTypeCase>& info) {
                             // GoogleTest makes this part of the test's name, so each row name
                             // must be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(NQPresentationContextTest, CalloutOnAPhoneIsModalWithThePopoverLeftAsItWas) {
    context.updateFromCallOptions(options(Type::Callout));
    expectFlags(context, true, false);
}

TEST_F(NQPresentationContextTest, ABlankTargetIsModalWhateverTheType) {
    // On a tablet a callout would normally set popover. Getting modal instead proves that the
    // target overrides the type.
    onTablet();
    context.updateFromCallOptions(options(Type::Callout, Effect::Unset, Effect::Unset, "BLANK"));
    expectFlags(context, true, false);
    context.updateFromCallOptions(options(Type::Replace, Effect::Unset, Effect::Unset, "blank"));
    expectFlags(context, true, false);
    // The target must match as a whole, whatever its letter case: "blank2" is an ordinary name, so
    // Replace applies and clears the modal flag left by the previous call.
    context.updateFromCallOptions(options(Type::Replace, Effect::Unset, Effect::Unset, "blank2"));
    expectFlags(context, false, false);
}

TEST_F(NQPresentationContextTest, NoOptionsChangeNothing) {
    // Set beforehand so that a rule run by mistake on null options would have something to clear.
    context.setModal(true);
    context.updateFromCallOptions(nullptr);
    context.setCallOptionsCopy(nullptr);
    EXPECT_TRUE(context.modal());
    EXPECT_TRUE(context.animated());
    EXPECT_FALSE(context.callOptions());
}

TEST_F(NQPresentationContextTest, TheOptionsAreKeptAsAMutableCopyAndTheHeldCopyChangesNothing) {
    auto given = options(Type::Popup, Effect::Fade, Effect::Unset, "side");
    context.setCallOptionsCopy(given);
    ASSERT_TRUE(context.callOptions());
    EXPECT_NE(context.callOptions().get(), given.get());
    EXPECT_EQ(context.callOptions()->type(), Type::Popup);
    EXPECT_EQ(context.callOptions()->enterEffect(), Effect::Fade);
    EXPECT_EQ(context.callOptions()->targetName(), "side");
    // Storing the options also applies them: the Popup type has already set modal without a
    // separate call to updateFromCallOptions.
    EXPECT_TRUE(context.modal());

    // Handing back the very copy it holds runs no rule.
    context.setModal(false);
    std::shared_ptr<NQCallOptions> held = context.callOptions();
    context.setCallOptionsCopy(held);
    EXPECT_EQ(context.callOptions(), held);
    EXPECT_FALSE(context.modal());

    // Changing the caller's options later does not change the copy.
    auto mutableGiven = given->mutableCopy();
    // This object is already mutable but is not the held copy, so it must be copied too. If the
    // setter kept it directly, the change to Replace below would show up in the context.
    context.setCallOptionsCopy(mutableGiven);
    mutableGiven->setType(Type::Replace);
    EXPECT_EQ(context.callOptions()->type(), Type::Popup);
}

TEST_F(NQPresentationContextTest, PopupAfterCalloutOnATabletThenAPopoverStyledControllerTurnsModalOff) {
    onTablet();
    // Callout sets popover on the tablet, then Popup adds modal and leaves popover alone, so both
    // flags are on before validation.
    context.updateFromCallOptions(options(Type::Callout));
    context.updateFromCallOptions(options(Type::Popup));
    expectFlags(context, true, true);

    auto presenter = std::make_shared<TestViewController>();
    // The presentation style settles the conflict between the two flags: popover style drops modal
    // and keeps popover.
    presenter->presentationStyle = NQModalPresentationStyle::Popover;
    context.validateForPresentingViewController(presenter);
    expectFlags(context, false, true);

    // With the controller's style left untouched, both flags survive, so validation does not
    // resolve the conflict by itself on a tablet.
    NQPresentationContext other;
    other.setModal(true);
    other.setPopover(true);
    other.validateForPresentingViewController(std::make_shared<TestViewController>());
    expectFlags(other, true, true);
}

TEST_F(NQPresentationContextTest, WithoutAnswererAPhoneHasNoPopovers) {
    context.setPopover(true);
    context.setModal(true);
    context.validateForPresentingViewController(std::make_shared<TestViewController>());
    expectFlags(context, true, false);

    // Removing the popover does not turn the request into a modal one; the modal flag stays off.
    NQPresentationContext notModal;
    notModal.setPopover(true);
    notModal.validateForPresentingViewController(std::make_shared<TestViewController>());
    expectFlags(notModal, false, false);
}

struct ValidationCase {
    const char* name;
    bool tablet;
    bool modal; // requested
    bool popover;
    Accepts accepts;
    // The flags after validation, to be reached whichever way the answers are supplied.
    bool expectedModal;
    bool expectedPopover;
};

class NQPresentationContextValidation : public NQPresentationContextTest,
                                        public testing::WithParamInterface<ValidationCase> {};

TEST_P(NQPresentationContextValidation, FollowsWhatTheControllerAccepts) {
    const ValidationCase& row = GetParam();
    if (row.tablet) {
        onTablet();
    }
    // Answered by the presenting controller itself.
    context.setModal(row.modal);
    context.setPopover(row.popover);
    context.validateForPresentingViewController(std::make_shared<AdaptiveViewController>(row.accepts));
    expectFlags(context, row.expectedModal, row.expectedPopover);

    // The same answers supplied by the delegate for a plain controller.
    auto delegate = std::make_shared<AnsweringDelegate>();
    delegate->answerer = std::make_shared<Answerer>(row.accepts);
    NQPresentationContext delegated;
    // The context holds its delegate weakly, so the local shared pointer has to live until
    // validation has asked it.
    delegated.setDelegate(delegate);
    delegated.setModal(row.modal);
    delegated.setPopover(row.popover);
    // A plain controller offers no answers of its own, which leaves the delegate as their source.
    auto presenter = std::make_shared<TestViewController>();
    delegated.validateForPresentingViewController(presenter);
    expectFlags(delegated, row.expectedModal, row.expectedPopover);
    EXPECT_EQ(delegate->askedBy, &delegated);
    EXPECT_EQ(delegate->askedFor, presenter);
}

// Every answer is an explicit refusal. Leaving the braces empty would mean no answers, which count
// as acceptance.
const Accepts refuseAll{false, false, false};

// A refused request falls back to another presentation. On a tablet, a refused popover becomes
// modal if that is accepted, and a refused modal becomes a popover if just that is accepted. On a
// phone, a popover request becomes modal when modal is allowed. With nothing requested, a refused
// navigation presentation turns modal on, since the unanswered modal counts as accepted. When
// everything is refused, both flags end up off.
INSTANTIATE_TEST_SUITE_P(
    Table, NQPresentationContextValidation,
    testing::Values(
        ValidationCase{"PhoneModalRefusedEverywhere", false, true, false, refuseAll, false, false},
        ValidationCase{"PhoneNothingRequestedNavigationRefused",
                       false,
                       false,
                       false,
                       {std::nullopt, std::nullopt, false},
                       true,
                       false},
        ValidationCase{
            "PhoneNothingRequestedAllAnsweredTrueByDefault", false, false, false, {}, false, false},
        ValidationCase{"PhoneModalAccepted", false, true, false, {true, false, false}, true, false},
        ValidationCase{
            "PhonePopoverRequestedModalAllowed", false, false, true, {true, true, false}, true, false},
        ValidationCase{"TabletPopoverAccepted", true, false, true, {false, true, false}, false, true},
        ValidationCase{
            "TabletPopoverNotAnswered", true, false, true, {false, std::nullopt, false}, false, true},
        ValidationCase{
            "TabletPopoverRefusedButModalAccepted", true, true, true, {true, false, false}, true, false},
        ValidationCase{"TabletPopoverAndModalRefusedNavigationAccepted",
                       true,
                       true,
                       true,
                       {false, false, true},
                       false,
                       false},
        ValidationCase{"TabletAllRefused", true, true, true, refuseAll, false, false},
        ValidationCase{
            "TabletOnlyPopupAllowedAsFallback", true, true, false, {false, true, false}, false, true}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

// An answerer that accepts modal would turn this phone popover request into a modal one. Without
// an answerer the popover is simply dropped, so a delegate that supplies none must not count as
// accepting everything.
TEST_F(NQPresentationContextTest, ADelegateWithoutAnAnswerMeansNoAnswerer) {
    auto delegate = std::make_shared<NQPresentationContextDelegate>();
    context.setDelegate(delegate);
    context.setPopover(true);
    context.validateForPresentingViewController(std::make_shared<TestViewController>());
    expectFlags(context, false, false); // the rule without answerer: a phone has no popovers
}

TEST_F(NQPresentationContextTest, ThePresentingControllerAndTheDelegateAreHeldWeakly) {
    auto controller = std::make_shared<TestViewController>();
    auto delegate = std::make_shared<NQPresentationContextDelegate>();
    context.setupWithUserInterfaceController(controller);
    context.setDelegate(delegate);
    EXPECT_EQ(context.presentingController(), controller);
    EXPECT_EQ(context.delegate(), delegate);
    // These locals are the test's owning references. Once they are released, both getters must
    // return null, which shows that the context neither extends the lifetimes nor hands out stale
    // pointers.
    controller.reset();
    delegate.reset();
    EXPECT_FALSE(context.presentingController());
    EXPECT_FALSE(context.delegate());
}

TEST_F(NQPresentationContextTest, TheValidControllersOfTheUserInterfaceContextInOrder) {
    auto first = std::make_shared<TestViewController>();
    // Constructed with false, this controller does not count as valid and must be missing from the
    // result, although it is added like the others.
    auto hidden = std::make_shared<TestViewController>(false);
    auto second = std::make_shared<TestViewController>();
    auto barItem = std::make_shared<NQBarItem>();
    auto uiContext = std::make_shared<NQUserInterfaceContext>();
    uiContext->addUserInterfaceContextWithController(first);
    uiContext->addUserInterfaceContextWithView(std::make_shared<TestView>());
    uiContext->addUserInterfaceContextWithController(hidden);
    uiContext->addUserInterfaceContextWithBarItem(barItem, second);
    uiContext->addUserInterfaceContextWithController(second); // the bar item's item already answers it
    uiContext->addEdittingUserInterfaceContext(
        NQUserInterfaceContextFactory::userInterfaceContextWithController(second));
    {
        // The inner scope ends the controller's life while its entry remains in the context, so
        // the listing has to skip entries whose controller has gone.
        auto gone = std::make_shared<TestViewController>();
        uiContext->addUserInterfaceContextWithController(gone);
    }
    NQPresentationContext presentation(uiContext);
    // The second controller is passed in three times but listed twice: once for the bar item and
    // once for the editing context. Duplicates are thus not removed from the listing as a whole.
    // The view's entry contributes no controller.
    EXPECT_EQ(presentation.validUserInterfaceContextControllers(),
              (std::vector<std::shared_ptr<NQViewController>>{first, second, second}));
}

} // namespace
