/*
 * Checks how an NQResources picks its current language, and what the pick does to the locale it
 * reports and to the layout direction held by NQAppearance. One table of device settings drives
 * two tests, with and without the prototyping host; the remaining tests choose by name, change the
 * current model or work from a second thread. The static NQResources functions answer for the
 * current model's resources, so makeCurrent comes before them, while a call on the object itself
 * needs no model. Device, current model and appearance are shared state, which is why looped cases
 * set the device afresh and reset a direction an earlier case may have forced.
 */
#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/locale/NQLocale.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "resources/NQResourcesTestSupport.h"
#include "threading/NQTestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using nqtest::makeLanguage;

class NQResourcesCurrentLanguage : public nqtest::CurrentLanguageTest {};

// Plain values rather than NQLanguage objects, so the table can be constant and resourcesOf can
// build new languages for each row. The codes are optional because a language may have neither.
struct LanguageSpec {
    std::string name;
    std::optional<std::string> languageCode;
    std::optional<std::string> countryCode;
};

// Rows fill the members by position, so a member added in the middle shifts the values of existing
// rows. The last two members can be left out of a row.
struct PreferredLanguagesCase {
    std::vector<std::string> preferredLanguages;
    std::string deviceLocale;
    std::vector<LanguageSpec> languages;
    // The expected name, spelled as the language spells it; it is compared exactly, with case.
    std::optional<std::string> chosen;
    // The locale of the chosen language where it follows the language (a
    // run-time choice, or the prototyping host); none where it agrees with the device.
    std::optional<std::string> languageLocale;
    // Read by the prototyping host test alone. It stays Unspecified while language and device
    // write in the same direction: ar-EG on ar_EG picks Arabic with the locale ar_SA, yet forces
    // nothing, since both run right to left.
    NQSemanticContentAttribute direction = NQSemanticContentAttribute::Unspecified;
};

const std::vector<LanguageSpec> englishAndArabic{{"English", "en", "US"}, {"Arabic", "ar", "SA"}};

// Both tests that use these rows pass "English" as the default name, so a row that matches nothing
// must hold a language of that name; the pt rows can do without. A locale is expected where
// language and device disagree: es_AR on an es_UY device, but none for pt-BR on pt_BR.
const PreferredLanguagesCase preferredLanguagesCases[] = {
    // A region fallback: es-UY matches only by language, shared by two; es-AR then picks.
    {{"es-UY", "es-AR"}, "es_UY", {{"SpanishSpain", "es", "ES"}, {"SpanishArgentina", "es", "AR"}, {"English", "en", "US"}},
     "SpanishArgentina", "es_AR"},
    // The only language of that code, whatever the region.
    {{"fr-CA"}, "fr_CA", {{"French", "fr", "FR"}, {"English", "en", "US"}}, "French", "fr_FR"},
    // No region in the entry: the device's region decides.
    {{"pt"}, "pt_BR", {{"PortuguesePortugal", "pt", "PT"}, {"PortugueseBrazil", "pt", "BR"}}, "PortugueseBrazil",
     std::nullopt},
    {{"pt"}, "pt_PT", {{"PortuguesePortugal", "pt", "PT"}, {"PortugueseBrazil", "pt", "BR"}}, "PortuguesePortugal",
     std::nullopt},
    // A later entry of another language does not pick among the candidates.
    {{"es-MX", "en-US"}, "es_MX", {{"SpanishSpain", "es", "ES"}, {"SpanishArgentina", "es", "AR"}, {"English", "en", "US"}},
     "SpanishArgentina", "es_AR"},
    // The first entry that matches nothing is passed over.
    {{"de-DE", "es-AR"}, "de_DE", {{"Spanish", "es", "UY"}, {"English", "en", "US"}}, "Spanish", "es_UY"},
    // Right to left.
    {{"ar-SA"}, "ar_SA", englishAndArabic, "Arabic", std::nullopt},
    {{"ar-EG"}, "ar_EG", englishAndArabic, "Arabic", "ar_SA"},
    {{"ar"}, "en_US", englishAndArabic, "Arabic", "ar_SA", NQSemanticContentAttribute::ForceRightToLeft},
    {{"en-GB"}, "ar_SA", englishAndArabic, "English", "en_US", NQSemanticContentAttribute::ForceLeftToRight},
    // zh-Hans-CN has the region "Hans-CN".
    {{"zh-Hans-CN"}, "zh_CN", {{"Chinese", "zh", "CN"}, {"English", "en", "US"}}, "Chinese", std::nullopt},
    // Nothing matches: the default language.
    {{"de-DE", "ja-JP"}, "de_DE", {{"English", "en", "US"}, {"Spanish", "es", "UY"}}, "English", "en_US"},
    {{}, "en_US", {{"English", "en", "US"}}, "English", std::nullopt},
    // A language without codes never matches them.
    {{"en-US"}, "en_US", {{"Plain", std::nullopt, std::nullopt}, {"English", "en", "US"}}, "English", std::nullopt},
};

// Makes new languages and new resources on each call, since resources remember the language they
// chose and a reused object would carry one row's choice into the next. The languages keep the
// order of the specs.
std::shared_ptr<NQResources> resourcesOf(const std::vector<LanguageSpec>& specs, std::string defaultName,
                                         NQResourcesTranslationType type) {
    std::vector<std::shared_ptr<NQLanguage>> languages;
    for (const LanguageSpec& spec : specs) {
        languages.push_back(makeLanguage(spec.name, spec.languageCode, spec.countryCode));
    }
    return NQResources::create(std::move(languages), {}, std::move(defaultName), type);
}

// Names the row in a failure message, because all rows fail on the same source line. The first row
// gives "device es_UY, preferred es-UY es-AR".
std::string describe(const PreferredLanguagesCase& c) {
    std::string text = "device " + c.deviceLocale + ", preferred";
    for (const auto& entry : c.preferredLanguages) {
        text += " " + entry;
    }
    return text;
}

// Serves the main queue until everything posted to it so far has run.
void drainMainQueue() {
    // A marker is posted behind the waiting work; with the queue served in posting order, the
    // marker having run means the earlier work has run too. The timeout makes a stuck queue fail
    // the test instead of hanging it.
    std::atomic<bool> reached = false;
    nq_dispatch_on_main_queue([&] { reached = true; });
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return reached.load(); }, kTestGuardTimeout));
}

// Gives a locale the same type as the expected values in the tables, so that "no locale" compares
// equal to std::nullopt.
std::optional<std::string> identifierOf(const std::optional<NQLocale>& locale) {
    return locale ? std::optional<std::string>(locale->localeIdentifier()) : std::nullopt;
}

TEST_F(NQResourcesCurrentLanguage, PreferredLanguagesChooseTheLanguage) {
    for (const PreferredLanguagesCase& c : preferredLanguagesCases) {
        // The device must be set before the language is first asked for: the choice is made on use
        // and then kept, so a later change of device would go unnoticed.
        setDevice(c.deviceLocale, c.preferredLanguages);
        auto resources = resourcesOf(c.languages, "English", NQResourcesTranslationType::RunTime);
        makeCurrent(resources);
        auto language = NQResources::currentLanguage();
        // With no language the expression becomes std::nullopt, so the row fails with its
        // description instead of dereferencing null.
        EXPECT_EQ(language ? language->name() : std::nullopt, c.chosen) << describe(c);
        EXPECT_EQ(NQResources::currentLanguageName(), c.chosen) << describe(c);
        // Chosen by the device: formatters use the device's locale, and the
        // layout follows the device's own direction.
        EXPECT_EQ(NQResources::currentLanguageLocale(), std::nullopt) << describe(c);
        EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified)
            << describe(c);
    }
}

TEST_F(NQResourcesCurrentLanguage, InThePrototypingHostTheLocaleFollowsTheChosenLanguage) {
    // With this flag on, a language chosen by the device also sets the locale and the layout
    // direction; the test above runs the same rows and expects neither.
    NQUtilities::setIsZMW(true);
    for (const PreferredLanguagesCase& c : preferredLanguagesCases) {
        setDevice(c.deviceLocale, c.preferredLanguages);
        // The row with "ar" on en_US forces right to left. The reset lets each row start without a
        // forced direction, so what is checked comes from that row's own choice.
        NQAppearance::reset();
        auto resources = resourcesOf(c.languages, "English", NQResourcesTranslationType::RunTime);
        makeCurrent(resources);
        // Asking for the name makes the choice if none has been made yet, and the direction
        // checked below follows from that choice.
        EXPECT_EQ(NQResources::currentLanguageName(), c.chosen) << describe(c);
        EXPECT_EQ(identifierOf(NQResources::currentLanguageLocale()), c.languageLocale) << describe(c);
        EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), c.direction) << describe(c);
        EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), c.direction) << describe(c);
    }
}

// Direction and alignment go together in the rows: right to left with Right, left to right with
// Left, and Unspecified with Natural.
struct RuntimeChoiceCase {
    std::string deviceLocale;
    std::string chosenName;
    // None where the chosen language agrees with the device. French has no country here, so it
    // agrees with fr_CA, whatever the region, and on he_IL its locale is the bare "fr".
    std::optional<std::string> locale;
    NQSemanticContentAttribute direction;
    NQTextAlignment alignment;
};

TEST_F(NQResourcesCurrentLanguage, ARuntimeChoiceSetsTheLocaleAndTheLayoutDirection) {
    // Two comparisons decide a row. Arabic on ar_EG differs in region, so the locale is ar_SA, but
    // the writing direction is the same and nothing is forced. English on ar_SA differs in both,
    // giving en_US and a forced left to right.
    const RuntimeChoiceCase cases[] = {
        {"en_US", "arabic", "ar_SA", NQSemanticContentAttribute::ForceRightToLeft, NQTextAlignment::Right},
        {"en_US", "Spanish", "es_UY", NQSemanticContentAttribute::Unspecified, NQTextAlignment::Natural},
        {"en_US", "English", std::nullopt, NQSemanticContentAttribute::Unspecified, NQTextAlignment::Natural},
        {"ar_SA", "English", "en_US", NQSemanticContentAttribute::ForceLeftToRight, NQTextAlignment::Left},
        {"ar_EG", "Arabic", "ar_SA", NQSemanticContentAttribute::Unspecified, NQTextAlignment::Natural},
        {"es_UY", "SPANISH", std::nullopt, NQSemanticContentAttribute::Unspecified, NQTextAlignment::Natural},
        {"fr_CA", "French", std::nullopt, NQSemanticContentAttribute::Unspecified, NQTextAlignment::Natural},
        {"he_IL", "French", "fr", NQSemanticContentAttribute::ForceLeftToRight, NQTextAlignment::Left},
    };
    for (const RuntimeChoiceCase& c : cases) {
        // The preferred entry is the same for each case and has no say, because the resources are
        // Static; the device locale is what varies.
        setDevice(c.deviceLocale, {"en-US"});
        NQAppearance::reset();
        auto resources = NQResources::create(
            {makeLanguage("English", "en", "US"), makeLanguage("Spanish", "es", "UY"), makeLanguage("Arabic", "ar", "SA"),
             makeLanguage("French", "fr", std::nullopt)},
            {}, "English", NQResourcesTranslationType::Static);
        makeCurrent(resources);
        const std::string what = c.chosenName + " on " + c.deviceLocale;
        EXPECT_TRUE(resources->setCurrentLanguageNamed(c.chosenName)) << what;
        // Lowercased on both sides because the cases ask for "arabic" and "SPANISH", while the
        // resources report the language's own spelling.
        EXPECT_EQ(NQString::lowercase(NQResources::currentLanguageName().value_or("")), NQString::lowercase(c.chosenName))
            << what;
        EXPECT_EQ(identifierOf(NQResources::currentLanguageLocale()), c.locale) << what;
        EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), c.direction) << what;
        EXPECT_EQ(NQAppearance::labelTextAlignment(), c.alignment) << what;
        EXPECT_EQ(NQAppearance::textFieldTextAlignment(), c.alignment) << what;
        EXPECT_EQ(NQAppearance::textViewTextAlignment(), c.alignment) << what;
        EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), c.direction) << what;
    }
}

TEST_F(NQResourcesCurrentLanguage, WithoutTheRunTimeTypeTheDeviceDoesNotChoose) {
    setDevice("es_UY", {"es-UY", "ar-SA"});
    // The device prefers es-UY, which the run-time type would match to Spanish. Under these two
    // types the default name wins, while a choice by name still works.
    for (auto type : {NQResourcesTranslationType::Static, NQResourcesTranslationType::Unspecified}) {
        auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "English", type);
        EXPECT_EQ(resources->ownCurrentLanguage()->name(), "English");
        EXPECT_TRUE(resources->setCurrentLanguageNamed("Arabic"));
        EXPECT_EQ(resources->ownCurrentLanguage()->name(), "Arabic");
    }
}

TEST_F(NQResourcesCurrentLanguage, ADefaultNameWithoutLanguageLeavesNoLanguageAndMessagesUnchanged) {
    setDevice("de_DE", {"de-DE"});
    // Neither path yields a language: de-DE matches none of the sample languages, and no language
    // is called "Klingon".
    auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "Klingon", NQResourcesTranslationType::RunTime);
    makeCurrent(resources);
    EXPECT_EQ(NQResources::currentLanguage(), nullptr);
    EXPECT_EQ(NQResources::currentLanguageName(), std::nullopt);
    // The message comes back exactly as given, with its leading space.
    EXPECT_EQ(NQResources::translationFor(" Customer"), " Customer");

    // Finding none is not remembered: the next use chooses again.
    setDevice("es_UY", {"es-UY"});
    EXPECT_EQ(NQResources::currentLanguageName(), "Spanish");
    EXPECT_EQ(NQResources::translationFor("Customer"), "Cliente");
}

TEST_F(NQResourcesCurrentLanguage, ChoosingByNameFollowsItsRules) {
    auto resources = NQResources::create(
        {makeLanguage("English", "en", "US", {{"Customer", "Customer"}}),
         makeLanguage("Español", "es", "UY", {{"Customer", "Cliente"}})},
        {}, "English", NQResourcesTranslationType::Static);
    // Clearing a choice that was never made counts as success.
    EXPECT_TRUE(resources->setCurrentLanguageNamed(std::nullopt));
    EXPECT_EQ(resources->runtimeLanguageName(), std::nullopt);

    // The comparison ignores case for letters beyond ASCII as well: "Ñ" must find "ñ".
    EXPECT_TRUE(resources->setCurrentLanguageNamed("ESPAÑOL"));
    EXPECT_EQ(resources->runtimeLanguageName(), "Español"); // as the language spells it
    auto chosen = resources->ownCurrentLanguage();
    EXPECT_EQ(resources->translationForMessage("Customer"), "Cliente");

    // The same name without case and accents changes nothing, though no
    // language has that spelling.
    EXPECT_TRUE(resources->setCurrentLanguageNamed("espanol"));
    EXPECT_EQ(resources->runtimeLanguageName(), "Español");
    // Compares pointers: the language object already chosen is kept, not looked up again or
    // replaced by an equal one.
    EXPECT_EQ(resources->ownCurrentLanguage(), chosen);

    // An unknown name does more than return false: it also drops the earlier choice, so the
    // resources fall back to the default language rather than staying with Español.
    EXPECT_FALSE(resources->setCurrentLanguageNamed("French"));
    EXPECT_EQ(resources->runtimeLanguageName(), std::nullopt);
    EXPECT_EQ(resources->ownCurrentLanguage()->name(), "English");

    EXPECT_TRUE(resources->setCurrentLanguageNamed("español"));
    EXPECT_TRUE(resources->setCurrentLanguageNamed(std::nullopt));
    EXPECT_EQ(resources->runtimeLanguageName(), std::nullopt);
    // Dropping the choice must also drop the language remembered for it, or "Cliente" would still
    // be returned here.
    EXPECT_EQ(resources->translationForMessage("Customer"), "Customer");
}

TEST_F(NQResourcesCurrentLanguage, ClearingChoosesAgainAndKeepsTheRuntimeChoice) {
    setDevice("es_UY", {"es-UY"});
    auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::RunTime);
    // This first use makes the choice and stores it, which the change of device below depends on.
    EXPECT_EQ(resources->ownCurrentLanguage()->name(), "Spanish");
    setDevice("ar_SA", {"ar-SA"});
    EXPECT_EQ(resources->ownCurrentLanguage()->name(), "Spanish"); // kept until cleared
    resources->clearCurrentLanguage();
    EXPECT_EQ(resources->ownCurrentLanguage()->name(), "Arabic");

    EXPECT_TRUE(resources->setCurrentLanguageNamed("English"));
    // Clearing forgets the remembered language but not the name chosen at run time. That name
    // takes precedence over the device, so the result is English although the device prefers
    // ar-SA.
    resources->clearCurrentLanguage();
    EXPECT_EQ(resources->runtimeLanguageName(), "English");
    EXPECT_EQ(resources->ownCurrentLanguage()->name(), "English");
}

TEST_F(NQResourcesCurrentLanguage, ResourcesOfAModelThatIsNotCurrentLeaveTheAppearanceAlone) {
    auto current = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    makeCurrent(current);
    auto other = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    EXPECT_TRUE(other->setCurrentLanguageNamed("Arabic"));
    // The object still works out its own locale; what it must not do is touch the appearance,
    // which belongs to the current model's resources.
    EXPECT_EQ(identifierOf(other->ownCurrentLanguageLocale()), "ar_SA");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    EXPECT_EQ(NQResources::currentLanguageName(), "English");
}

TEST_F(NQResourcesCurrentLanguage, ChangingTheCurrentModelAppliesOrResetsTheLayoutDirection) {
    auto arabic = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    EXPECT_TRUE(arabic->setCurrentLanguageNamed("Arabic"));
    // The language is settled before the model becomes current, so the direction has to be applied
    // by the explicit update below and not as a side effect of choosing.
    EXPECT_NE(arabic->ownCurrentLanguage(), nullptr); // chosen while not current

    // The model is kept so that the same one can be made current again after the step without a
    // model.
    auto model = makeCurrent(arabic);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_EQ(NQAppearance::labelTextAlignment(), NQTextAlignment::Right);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);

    NQModel::setCurrentModel(nullptr);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    EXPECT_EQ(NQAppearance::labelTextAlignment(), NQTextAlignment::Natural);
    EXPECT_EQ(NQAppearance::textFieldTextAlignment(), NQTextAlignment::Natural);
    EXPECT_EQ(NQAppearance::textViewTextAlignment(), NQTextAlignment::Natural);
    // Without resources the key window is left as it was.
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);

    NQModel::setCurrentModel(model);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);

    auto english = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    makeCurrent(english);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    // English on an en_US device forces nothing, and with resources present the key window is
    // reset too, unlike in the step without a model.
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

TEST_F(NQResourcesCurrentLanguage, OtherThreadsWaitForTheChoiceOnTheMainThread) {
    auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    makeCurrent(resources);
    // The main thread polls this flag while the worker runs, hence the atomic. The plain variables
    // below are read after join, which makes the worker's writes visible.
    std::atomic<bool> done = false;
    std::optional<std::string> nameSeen;
    std::optional<std::string> translated;
    bool chosen = false;
    std::thread worker([&] {
        // The choice has to be made on the main thread, so this call waits until the main thread
        // serves its queue.
        chosen = resources->setCurrentLanguageNamed("Arabic");
        nameSeen = NQResources::currentLanguageName();
        translated = NQResources::translationFor("Customer");
        // These change the appearance, which only the main thread may do.
        resources->updateCurrentLanguageLocale();
        resources->ownUpdateCurrentLanguageLocaleForceLayoutDirection();
        NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
        resources->clearCurrentLanguage();
        done = true;
    });
    // The queue must be served before join. Joining first would block the main thread while the
    // worker waits for it, and neither would go on.
    EXPECT_TRUE(NQMainQueue::runUntil([&] { return done.load(); }, kTestGuardTimeout));
    worker.join();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(nameSeen, "Arabic");
    EXPECT_EQ(translated, nqtest::arabicCustomer);
    // The choice was made on the main thread, which alone may set the appearance.
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::ForceRightToLeft);
}

TEST_F(NQResourcesCurrentLanguage, WithoutLanguagesOtherThreadsAreAnsweredAtOnce) {
    // Default-constructed resources have no languages, so there is nothing to choose and no reason
    // to involve the main thread.
    makeCurrent(std::make_shared<NQResources>());
    std::optional<std::string> translated;
    // The main thread does not serve its queue here: the answer must not need it.
    std::thread worker([&] { translated = NQResources::translationFor("Customer"); });
    // If the worker did need the main thread, the test would hang here, since join does not serve
    // the queue.
    worker.join();
    EXPECT_EQ(translated, "Customer");
}

TEST_F(NQResourcesCurrentLanguage, ALocaleChangeOnAnotherThreadIsAppliedOnTheMainThread) {
    auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    makeCurrent(resources);
    // The choice changes nothing visible on en_US, but it is what makes the resources follow later
    // changes of the locale.
    EXPECT_TRUE(resources->setCurrentLanguageNamed("English"));
    EXPECT_EQ(NQResources::currentLanguageLocale(), std::nullopt); // agrees with en_US

    std::thread poster([] { NQLocale::setCurrentLocaleIdentifier("ar_SA"); });
    // After join the change has certainly been announced, so the check below shows that it is
    // waiting for the main thread and is not merely late.
    poster.join();
    // Posted elsewhere: nothing changed yet, the main thread makes the change.
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    // English on a device that is now ar_SA needs left to right forced; the condition turns true
    // once the posted work has run.
    EXPECT_TRUE(NQMainQueue::runUntil(
        [] { return NQAppearance::viewSemanticContentAttribute() == NQSemanticContentAttribute::ForceLeftToRight; },
        kTestGuardTimeout));
    EXPECT_EQ(identifierOf(NQResources::currentLanguageLocale()), "en_US");
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::ForceLeftToRight);

    // Posted on the main thread: applied at once.
    NQLocale::setCurrentLocaleIdentifier("en_GB");
    // en_GB differs from the language's en_US in region, so a locale is still reported, but both
    // write left to right and the forced direction is lifted.
    EXPECT_EQ(identifierOf(NQResources::currentLanguageLocale()), "en_US");
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);

    // Without a run-time choice the resources no longer follow the locale.
    EXPECT_TRUE(resources->setCurrentLanguageNamed(std::nullopt));
    std::thread secondPoster([] { NQLocale::setCurrentLocaleIdentifier("ar_SA"); });
    secondPoster.join();
    // No change is expected, so there is nothing to wait for. Without draining, the checks below
    // would pass before any posted work had a chance to run.
    drainMainQueue();
    EXPECT_EQ(NQResources::currentLanguageLocale(), std::nullopt);
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

TEST_F(NQResourcesCurrentLanguage, ReleasedResourcesStopFollowingTheLocale) {
    {
        auto resources = NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
        // The choice by name makes the resources follow the locale; the end of the block then
        // releases the last reference held here.
        EXPECT_TRUE(resources->setCurrentLanguageNamed("Arabic"));
    }
    std::thread poster([] { NQLocale::setCurrentLocaleIdentifier("ar_SA"); });
    poster.join();
    // A reaction still tied to the released resources would run during this drain.
    drainMainQueue();
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

} // namespace
