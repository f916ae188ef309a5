/*
 * Checks which alert service the library hands out and how alerts travel from it to the host. The
 * library asks the foundation for its service once: one that takes user-interface contexts is used
 * directly, otherwise a default service is put in front that forwards to the foundation's. On the
 * way the default service joins the handler of the first cancel action with the dismissed handler,
 * because the host interface has no actions. Both services are shared by the whole process, so a
 * test declares its ServicesScope before it registers a host. The last test covers the translated
 * recovery texts.
 */
#include "NQObjectsModel/model/NQObjectsModelServices.h"

#include "NQFoundation/services/NQFoundationServices.h"
#include "NQObjectsModel/model/NQAlertUIMessageService.h"
#include "NQObjectsModel/model/NQError+GoToSettingsRecovery.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQObjectsModelDefaultAlertUIMessageService.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

namespace {

// The foundation's alert service of a host: records what it is asked to
// show, and "dismisses" an alert by running its dismissed handler.
class RecordingAlertService : public NQAlertMessageService {
public:
    // One entry for each call, in order. Overloads with handlers end their entry in " with
    // handlers", so a test can tell which form the default service forwarded to.
    std::vector<std::string> shown;

    void showMessage(std::string_view message) override {
        shown.push_back("message " + std::string(message));
    }
    void showMessages(const std::vector<std::string>& messages) override {
        shown.push_back("messages " + std::to_string(messages.size()));
    }
    void showMessage(std::string_view message, NQAlertHandler completion, NQAlertHandler dismissed) override {
        shown.push_back("message " + std::string(message) + " with handlers");
        // The handlers run before the call returns, so a test can check their effects on the next
        // line without waiting.
        finish(completion, dismissed);
    }
    void showMessages(const std::vector<std::string>& messages, NQAlertHandler completion,
                      NQAlertHandler dismissed) override {
        shown.push_back("messages " + std::to_string(messages.size()) + " with handlers");
        finish(completion, dismissed);
    }
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message) override {
        // A missing title is recorded as "-", which keeps it apart from an empty one.
        shown.push_back("alert " + title.value_or("-") + ": " + std::string(message));
    }
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                            NQAlertHandler completion, NQAlertHandler dismissed) override {
        shown.push_back("alert " + title.value_or("-") + ": " + std::string(message) + " with handlers");
        finish(completion, dismissed);
    }
    void showAlertForError(const NQError& error) override {
        shown.push_back("error " + error.localizedDescription());
    }
    void showAlertForError(const NQError& error, NQAlertHandler completion,
                           NQAlertHandler dismissed) override {
        shown.push_back("error " + error.localizedDescription() + " with handlers");
        finish(completion, dismissed);
    }

private:
    // Completion comes first and dismissed second, as for an alert that is shown and then closed.
    // Either handler may be empty and is then skipped.
    void finish(const NQAlertHandler& completion, const NQAlertHandler& dismissed) {
        if (completion) {
            completion();
        }
        if (dismissed) {
            dismissed();
        }
    }
};

// A host alert service that takes user-interface contexts itself.
class ContextAlertService : public NQObjectsModelDefaultAlertUIMessageService {};

// No service registered with the library and no foundation alert service in
// the test; those before come back.
struct ServicesScope {
    NQScopedNoObjectsModelServices services;
    // Starts with no foundation service at all; a test that needs a host sets one after the scope
    // has been created.
    NQScopedAlertMessageService alert{nullptr};
};

// The text comes back as the localized description, so the recorder's entry for this error begins
// with "error Disk full".
NQError sampleError() {
    return NQError::defaultNQErrorWithDeveloperDescription("Disk full");
}

} // namespace

TEST(NQObjectsModelServicesAlert, DefaultServiceWhenTheFoundationsCannotTakeContexts) {
    ServicesScope scope;
    // The recorder implements only the foundation's interface, so it cannot take contexts and the
    // library has to put its default service in front of it.
    auto host = std::make_shared<RecordingAlertService>();
    NQFoundationServices::setAlertMessageService(host);
    auto service = NQObjectsModelServices::alertUIMessageService();
    ASSERT_TRUE(std::dynamic_pointer_cast<NQObjectsModelDefaultAlertUIMessageService>(service));
    EXPECT_EQ(NQObjectsModelServices::alertUIMessageService(), service) << "chosen once";

    // The host receives the title alert in the form with handlers, although no handler is given
    // here. The error and the two messages arrive in their plain forms.
    service->showAlertWithTitle("Title", "Text", nullptr);
    service->showAlertForError(sampleError(), nullptr);
    service->showMessage("Hello");
    service->showMessages({"a", "b"});
    EXPECT_EQ(host->shown, (std::vector<std::string>{"alert Title: Text with handlers", "error Disk full",
                                                     "message Hello", "messages 2"}));
}

TEST(NQObjectsModelServicesAlert, TheFoundationsServiceIsUsedWhenItTakesContexts) {
    ServicesScope scope;
    auto host = std::make_shared<ContextAlertService>();
    NQFoundationServices::setAlertMessageService(host);
    // The host is handed out as it is, with no default service wrapped around it.
    EXPECT_EQ(NQObjectsModelServices::alertUIMessageService(), host);
}

TEST(NQObjectsModelServicesAlert, ChoiceIsNotRevisited) {
    ServicesScope scope;
    // The first request makes the choice. No foundation service is set at this moment, so it falls
    // on the default service.
    auto chosen = NQObjectsModelServices::alertUIMessageService();
    ASSERT_TRUE(std::dynamic_pointer_cast<NQObjectsModelDefaultAlertUIMessageService>(chosen));
    // This host could take contexts and would have been chosen had it been set before the first
    // request; now it comes too late.
    NQFoundationServices::setAlertMessageService(std::make_shared<ContextAlertService>());
    EXPECT_EQ(NQObjectsModelServices::alertUIMessageService(), chosen);
}

TEST(NQObjectsModelServicesAlert, CancelActionRunsBeforeTheDismissedHandler) {
    ServicesScope scope;
    auto host = std::make_shared<RecordingAlertService>();
    NQFoundationServices::setAlertMessageService(host);
    std::vector<std::string> ran;
    // Two actions have the cancel style, to show that only the first of them counts. "OK" and
    // "Later" must not run, since the host interface reports a dismissal but not which button was
    // used.
    NQAlertUIActions actions = {
        std::make_shared<NQAlertUIAction>("OK", NQAlertUIActionStyle::Default, [&] { ran.push_back("ok"); }),
        std::make_shared<NQAlertUIAction>("Cancel", NQAlertUIActionStyle::Cancel,
                                          [&] { ran.push_back("cancel"); }),
        std::make_shared<NQAlertUIAction>("Later", NQAlertUIActionStyle::Cancel,
                                          [&] { ran.push_back("later"); }),
    };
    NQObjectsModelServices::alertUIMessageService()->showAlertWithTitle(
        "Title", "Text", actions, [&] { ran.push_back("completion"); }, [&] { ran.push_back("dismissed"); },
        nullptr);
    // The host runs completion, then the joined handler, which calls "Cancel" before the caller's
    // dismissed handler. This gives three entries from four possible handlers besides "Later".
    EXPECT_EQ(ran, (std::vector<std::string>{"completion", "cancel", "dismissed"}));
    EXPECT_EQ(host->shown, std::vector<std::string>{"alert Title: Text with handlers"});
}

TEST(NQObjectsModelServicesAlert, ChainingRules) {
    std::vector<std::string> ran;
    auto dismissed = [&] { ran.push_back("dismissed"); };
    // The actions and the dismissed handler write to the same list, so its order shows the order
    // of the calls.
    auto action = [&](NQAlertUIActionStyle style, bool withHandler) {
        return std::make_shared<NQAlertUIAction>(
            "A", style, withHandler ? NQAlertHandler([&] { ran.push_back("action"); }) : NQAlertHandler());
    };
    using Service = NQObjectsModelDefaultAlertUIMessageService;
    struct Case {
        const char* title;
        NQAlertUIActions actions;
        // False passes an empty dismissed handler, which leaves the action's handler to run alone.
        bool withDismissed;
        std::vector<std::string> expected;
    };
    // In the third case the first cancel action has no handler and the second has one. The search
    // stops at the first, so the second is not used as a replacement and only "dismissed" is
    // expected.
    const Case cases[] = {
        {"no actions", {}, true, {"dismissed"}},
        {"no cancel action",
         {action(NQAlertUIActionStyle::Default, true), action(NQAlertUIActionStyle::Destructive, true)},
         true,
         {"dismissed"}},
        {"first cancel action without handler",
         {action(NQAlertUIActionStyle::Cancel, false), action(NQAlertUIActionStyle::Cancel, true)},
         true,
         {"dismissed"}},
        {"cancel action", {action(NQAlertUIActionStyle::Cancel, true)}, true, {"action", "dismissed"}},
        {"cancel action without dismissed handler",
         {action(NQAlertUIActionStyle::Cancel, true)},
         false,
         {"action"}},
    };
    for (const Case& test : cases) {
        // The list is shared by all cases, and entries of the previous case would otherwise be
        // counted in this one.
        ran.clear();
        NQAlertHandler chained = Service::dismissedHandlerChainedToActions(
            test.withDismissed ? NQAlertHandler(dismissed) : NQAlertHandler(), test.actions);
        // The joined handler may be empty, so it is tested before the call. Every case expects at
        // least one entry, so an empty result still fails below.
        if (chained) {
            chained();
        }
        EXPECT_EQ(ran, test.expected) << test.title;
    }
}

TEST(NQObjectsModelServicesAlert, ErrorAlertsChainActionsOnlyWithARecoveryMode) {
    ServicesScope scope;
    auto host = std::make_shared<RecordingAlertService>();
    NQFoundationServices::setAlertMessageService(host);
    auto service = NQObjectsModelServices::alertUIMessageService();
    for (auto mode : {NQAlertUIMessageServiceRecoveryAttempterMode::None,
                      NQAlertUIMessageServiceRecoveryAttempterMode::Default,
                      NQAlertUIMessageServiceRecoveryAttempterMode::Custom}) {
        // A new list for each mode, while the host is shared and collects one entry per mode,
        // three in total.
        std::vector<std::string> ran;
        NQAlertUIActions actions = {std::make_shared<NQAlertUIAction>(
            "Settings", NQAlertUIActionStyle::Cancel, [&] { ran.push_back("cancel"); })};
        service->showAlertForError(
            sampleError(), mode, actions, nullptr, [&] { ran.push_back("dismissed"); }, nullptr);
        // Without a recovery mode the actions are ignored, even though a cancel action is passed;
        // the two other modes run it before the dismissed handler.
        if (mode == NQAlertUIMessageServiceRecoveryAttempterMode::None) {
            EXPECT_EQ(ran, std::vector<std::string>{"dismissed"});
        } else {
            EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "dismissed"}));
        }
    }
    EXPECT_EQ(host->shown.size(), 3u);
    EXPECT_EQ(host->shown[0], "error Disk full with handlers");
}

TEST(NQObjectsModelServicesAlert, WithoutAFoundationServiceNothingIsShown) {
    ServicesScope scope;
    auto service = NQObjectsModelServices::alertUIMessageService();
    bool dismissed = false;
    // With no host to forward to, the call is dropped as a whole, handlers included. Callers
    // cannot rely on the dismissed handler being run when no foundation service is set.
    service->showAlertWithTitle(
        std::nullopt, "Text", nullptr, [&] { dismissed = true; }, nullptr);
    service->showAlertForError(sampleError());
    EXPECT_FALSE(dismissed);

    // The default service set as the foundation's own does not call itself.
    auto selfReferring = std::make_shared<NQObjectsModelDefaultAlertUIMessageService>();
    NQFoundationServices::setAlertMessageService(selfReferring);
    // The default service forwards to the foundation's service, which is now the same object. The
    // test passes by returning, as a service that forwarded to itself would recurse until the
    // stack ran out.
    selfReferring->showMessage("loop");
}

TEST(NQObjectsModelServicesAlert, RecoveryTextsInTheCurrentLanguage) {
    NQScopedCurrentModel current;
    // Before a model with translations is set, the three functions answer none.
    EXPECT_FALSE(nqGoToSettingsRecoveryAttempterDefaultLocalizedDescription());
    EXPECT_FALSE(nqGoToSettingsRecoveryAttempterSefaultLocalizedRecoverySuggestion());
    EXPECT_FALSE(nqGoToSettingsRecoveryAttempterDefaultSettingsLocalizedRecoveryOption());

    // Only two texts are given, so the third function has no entry to find and must answer none
    // instead of the bare key.
    auto english = std::make_shared<NQLanguage>(
        "English",
        NQLanguage::Translations{{"NQM_PermissionDenied", "Permission denied"},
                                 {"NQM_EnablePermissionInSettings", "Enable it in Settings"}},
        "en", "US", NQValue::dictionary({}));
    // The language is selected by its name, "English", not by its code "en", so this text has to
    // match the name given above.
    auto resources = NQResources::create({english}, {}, "English", NQResourcesTranslationType::Static);
    NQModel::setCurrentModel(NQModel::create(NQKBObjectsModel::create({}, resources)));
    EXPECT_EQ(nqGoToSettingsRecoveryAttempterDefaultLocalizedDescription(), "Permission denied");
    EXPECT_EQ(nqGoToSettingsRecoveryAttempterSefaultLocalizedRecoverySuggestion(),
              "Enable it in Settings");
    EXPECT_FALSE(nqGoToSettingsRecoveryAttempterDefaultSettingsLocalizedRecoveryOption()) << "no translation";
}
