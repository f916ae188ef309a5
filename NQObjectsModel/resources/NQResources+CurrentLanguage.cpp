/*
 * Chooses the current language of a resources object, its locale and its image catalogue, and
 * applies the resulting text direction to the interface. The results are cached in _state under
 * _stateMutex; they are computed on the main queue, and callers elsewhere read the cached value or
 * wait. The mutex is held only to copy values in or out, because the functions call one another
 * and lock it again. Changing the run-time language name resets the state, and the next use
 * chooses afresh. While such a name is set, changes of the device locale refresh the language's
 * locale.
 */
#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/locale/NQTextFolding.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQPreferredLanguageMatch.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

namespace {

// The default value forces nothing, so applying it also takes back a direction forced earlier.
struct LayoutDirection {
    NQSemanticContentAttribute attribute = NQSemanticContentAttribute::Unspecified;
    NQTextAlignment alignment = NQTextAlignment::Natural;
};

NQLocaleLanguageDirection characterDirection(const std::optional<std::string>& languageCode) {
    return NQLocale::characterDirectionForLanguage(languageCode.value_or(""));
}

// Forced only where the language runs otherwise than the device's language.
LayoutDirection layoutDirectionForLocale(const std::optional<NQLocale>& locale) {
    if (!locale) {
        return {};
    }
    const NQLocaleLanguageDirection language = characterDirection(locale->languageCode());
    // Hebrew on an English device is forced right-to-left with right alignment; Hebrew on an
    // Arabic device runs the device's way and forces nothing. A direction that is neither of the
    // two below forces nothing either.
    if (language == characterDirection(NQLocale::currentLocale().languageCode())) {
        return {};
    }
    switch (language) {
    case NQLocaleLanguageDirection::RightToLeft:
        return {NQSemanticContentAttribute::ForceRightToLeft, NQTextAlignment::Right};
    case NQLocaleLanguageDirection::LeftToRight:
        return {NQSemanticContentAttribute::ForceLeftToRight, NQTextAlignment::Left};
    default:
        return {};
    }
}

void applyToViewsAndTexts(const LayoutDirection& direction) {
    NQAppearance::setViewSemanticContentAttribute(direction.attribute);
    NQAppearance::setLabelTextAlignment(direction.alignment);
    NQAppearance::setTextFieldTextAlignment(direction.alignment);
    NQAppearance::setTextViewTextAlignment(direction.alignment);
}

// The language's codes where they are given, each equal to the device locale's.
bool agreesWithDevice(const NQLanguage& language) {
    const NQLocale device = NQLocale::currentLocale();
    // A code the language lacks counts as agreeing. On an en-US device, "en" without a country
    // agrees, while "en" with GB does not.
    const bool sameLanguage = !language.languageCode() || language.languageCode() == device.languageCode();
    const bool sameCountry = !language.countryCode() || language.countryCode() == device.countryCode();
    return sameLanguage && sameCountry;
}

// Only a language chosen at run time (or any in the prototyping host) has a
// locale of its own, and only where it differs from the device's.
std::optional<NQLocale> localeOfLanguage(const NQLanguage* language, bool chosenAtRunTime) {
    // The null test must stay first, as agreesWithDevice dereferences the language. No locale
    // means that the device's is followed, and layoutDirectionForLocale then forces nothing.
    if (!language || !(chosenAtRunTime || NQUtilities::isZMW()) || agreesWithDevice(*language)) {
        return std::nullopt;
    }
    return NQLocale(
        NQLocale::localeIdentifierFromComponents(language->languageCode(), language->countryCode()));
}

} // namespace

std::shared_ptr<NQLanguage> NQResources::ownCurrentLanguage() const {
    // Without languages there is nothing to choose: answered at once, so that
    // translating off the main thread never waits for it.
    if (_languages.empty()) {
        return nullptr;
    }
    {
        // The lock ends with this block. Held across the synchronous dispatch, it would deadlock
        // with computeCurrentLanguage, which takes it on the main thread.
        std::scoped_lock lock(_stateMutex);
        if (_state.chosen) {
            return _state.language;
        }
    }
    std::shared_ptr<NQLanguage> language;
    // Capturing by reference works because the call waits for the block. computeCurrentImages gets
    // here while already on the main queue, so the dispatch has to run the block in place there.
    nq_dispatch_sync_on_main_queue([&] { language = computeCurrentLanguage(); });
    return language;
}

std::shared_ptr<NQLanguage> NQResources::computeCurrentLanguage() const {
    std::optional<std::string> runtimeName;
    {
        std::scoped_lock lock(_stateMutex);
        // Checked again because another caller may have completed the choice while this one waited
        // for the main queue.
        if (_state.chosen) {
            return _state.language;
        }
        runtimeName = _state.runtimeLanguageName;
    }
    // The run-time name comes first, then the device's preferred languages if the translation type
    // allows it, then the default name. Each step is tried only when the one before found no
    // language.
    std::shared_ptr<NQLanguage> language = languageWithName(runtimeName);
    if (!language && _translationType == NQResourcesTranslationType::RunTime) {
        language = NQLanguageForPreferredLanguages(_languages, NQLocale::preferredLanguages(),
                                                   NQLocale::currentLocale().countryCode());
    }
    if (!language) {
        language = languageWithName(_defaultLanguageName);
    }
    // A language found through the preferences or the default name has no run-time name behind it,
    // so outside the prototyping host it gets no locale of its own.
    std::optional<NQLocale> locale = localeOfLanguage(language.get(), runtimeName.has_value());
    {
        // Published together, so that a reader never sees the language without
        // its locale. None found is not kept: the next use chooses again, as
        // the device's preferred languages may have changed meanwhile.
        std::scoped_lock lock(_stateMutex);
        _state.chosen = language != nullptr;
        _state.language = language;
        _state.locale = std::move(locale);
    }
    // The appearance is shared by the whole application, so only the current resources may change
    // it. This runs after the lock is released because applyLayoutDirection takes it again.
    if (isCurrentResources()) {
        applyLayoutDirection();
    }
    return language;
}

std::optional<NQLocale> NQResources::ownCurrentLanguageLocale() const {
    // Called for its effect: choosing the language also fills in the locale read below.
    ownCurrentLanguage();
    std::scoped_lock lock(_stateMutex);
    return _state.locale;
}

std::optional<std::string> NQResources::runtimeLanguageName() const {
    std::scoped_lock lock(_stateMutex);
    return _state.runtimeLanguageName;
}

void NQResources::updateCurrentLanguageLocale() {
    nq_dispatch_sync_on_main_queue([this] { computeCurrentLanguageLocale(); });
}

// Derives the locale again for the language already held, without choosing another. If pt-BR was
// set on an en-US device and the device then moves to pt-BR, the two agree, so the language's own
// locale is dropped and no direction is forced. With no language held, the locale becomes none.
void NQResources::computeCurrentLanguageLocale() const {
    std::shared_ptr<NQLanguage> language;
    bool chosenAtRunTime = false;
    {
        std::scoped_lock lock(_stateMutex);
        language = _state.language;
        chosenAtRunTime = _state.runtimeLanguageName.has_value();
    }
    std::optional<NQLocale> locale = localeOfLanguage(language.get(), chosenAtRunTime);
    {
        std::scoped_lock lock(_stateMutex);
        _state.locale = std::move(locale);
    }
    if (isCurrentResources()) {
        applyLayoutDirection();
    }
}

// Applies the direction of the locale already held; it neither chooses a language nor refreshes
// the locale.
void NQResources::ownUpdateCurrentLanguageLocaleForceLayoutDirection() const {
    nq_dispatch_sync_on_main_queue([this] { applyLayoutDirection(); });
}

void NQResources::applyLayoutDirection() const {
    std::optional<NQLocale> locale;
    {
        std::scoped_lock lock(_stateMutex);
        locale = _state.locale;
    }
    const LayoutDirection direction = layoutDirectionForLocale(locale);
    // The view attribute stands for the text alignments too, since applyToViewsAndTexts sets them
    // together. The key window is set on each call regardless, so a window that became key since
    // the last change gets the direction as well.
    if (NQAppearance::viewSemanticContentAttribute() != direction.attribute) {
        applyToViewsAndTexts(direction);
    }
    NQAppearance::setKeyWindowSemanticContentAttribute(direction.attribute);
}

void NQResources::updateCurrentLanguageLocaleForceLayoutDirection() {
    nq_dispatch_sync_on_main_queue([] {
        auto resources = currentResources();
        if (!resources) {
            // Without current resources, a direction left over from earlier ones is taken back,
            // and nothing is touched when none was forced.
            if (NQAppearance::viewSemanticContentAttribute() != NQSemanticContentAttribute::Unspecified) {
                applyToViewsAndTexts({});
            }
            return;
        }
        // Choosing the language applies its direction; a language chosen
        // before (while another model was current) is applied here.
        resources->ownCurrentLanguageLocale();
        resources->applyLayoutDirection();
    });
}

bool NQResources::setCurrentLanguageNamed(const std::optional<std::string>& name) {
    // Stays true for clearing the name and for naming the language already set; only a name that
    // matches no language turns it false.
    bool known = true;
    nq_dispatch_sync_on_main_queue([&] {
        const std::optional<std::string> current = runtimeLanguageName();
        if (!name) {
            internalSetRuntimeLanguageName(std::nullopt);
            return;
        }
        // A different spelling of the current name, in case or accents, returns here and keeps the
        // cached language, locale and images.
        if (current && NQTextFolding::equalsIgnoringCaseAndDiacritics(*name, *current)) {
            return;
        }
        auto language = languageWithName(*name);
        known = language != nullptr;
        // Stores the language's own spelling, not the caller's. An unknown name clears the
        // run-time name, so the choice falls back to the preferences or the default instead of
        // keeping the previous language.
        internalSetRuntimeLanguageName(language ? language->name() : std::nullopt);
    });
    return known;
}

// Drops the cached results but keeps the run-time name, so the next use looks that name up again.
// The images go too, because their choice depends on the language. The appearance stays as it is
// until a language is chosen again.
void NQResources::clearCurrentLanguage() {
    nq_dispatch_sync_on_main_queue([&] {
        std::scoped_lock lock(_stateMutex);
        _state.chosen = false;
        _state.language.reset();
        _state.locale.reset();
        _state.images.reset();
    });
}

std::shared_ptr<NQImagesLocalization> NQResources::ownCurrentImages() const {
    if (_images.empty()) {
        return nullptr;
    }
    {
        std::scoped_lock lock(_stateMutex);
        if (_state.images) {
            return _state.images;
        }
    }
    std::shared_ptr<NQImagesLocalization> images;
    nq_dispatch_sync_on_main_queue([&] { images = computeCurrentImages(); });
    return images;
}

std::shared_ptr<NQImagesLocalization> NQResources::computeCurrentImages() const {
    {
        std::scoped_lock lock(_stateMutex);
        if (_state.images) {
            return _state.images;
        }
    }
    // Called with the mutex free, since ownCurrentLanguage locks it and may have to choose the
    // language first.
    auto language = ownCurrentLanguage();
    const std::optional<std::string> languageName = language ? language->name() : std::nullopt;
    auto model = NQModel::currentModel();
    auto styleObject = model ? model->currentStyleObject() : nullptr;
    const std::optional<std::string> styleObjectName = styleObject ? styleObject->name() : std::nullopt;

    auto firstWhere = [&](auto&& matches) -> std::shared_ptr<NQImagesLocalization> {
        for (const auto& images : _images) {
            if (matches(*images)) {
                return images;
            }
        }
        return nullptr;
    };
    // Both names, else the language's, else the style object's: each rule
    // tried when the one before finds no catalogue.
    std::shared_ptr<NQImagesLocalization> images;
    // An absent name skips its rules instead of being compared. For "de" and "Dark", with
    // catalogues en/Dark and de/Light, the first rule finds nothing and the second takes de/Light:
    // language outweighs style object. Among equal matches the first in list order wins.
    if (languageName && styleObjectName) {
        images = firstWhere([&](const NQImagesLocalization& candidate) {
            return candidate.language() == languageName && candidate.styleObjectName() == styleObjectName;
        });
    }
    if (!images && languageName) {
        images = firstWhere(
            [&](const NQImagesLocalization& candidate) { return candidate.language() == languageName; });
    }
    if (!images && styleObjectName) {
        images = firstWhere([&](const NQImagesLocalization& candidate) {
            return candidate.styleObjectName() == styleObjectName;
        });
    }
    if (!images) {
        // front() relies on ownCurrentImages having returned already for an empty list.
        images = _images.front();
    }
    std::scoped_lock lock(_stateMutex);
    _state.images = images;
    return images;
}

// Only the catalogue depends on the style object, so the language and its locale stay cached. The
// next ownCurrentImages call chooses again.
void NQResources::onCurrentStyleObjectChanged() {
    std::scoped_lock lock(_stateMutex);
    _state.images.reset();
}

void NQResources::internalSetRuntimeLanguageName(const std::optional<std::string>& name) {
    bool observedBefore = false;
    {
        std::scoped_lock lock(_stateMutex);
        if (_state.runtimeLanguageName == name) {
            return;
        }
        observedBefore = _state.runtimeLanguageName.has_value();
        // State and name are replaced under one lock, so no reader can pair the new name with the
        // old language, locale or images.
        _state = CurrentLanguageState();
        _state.runtimeLanguageName = name;
    }
    // Only a language set at run time has a locale to keep up to date, so the observer changes
    // only when a name appears or goes: none to "de" adds it, "de" to "fr" leaves it, "fr" to none
    // removes it.
    if (observedBefore != name.has_value()) {
        observeLocaleChanges(name.has_value());
    }
}

void NQResources::observeLocaleChanges(bool observe) {
    if (!observe) {
        _localeObserver.remove();
        return;
    }
    // A strong reference in the callback would keep this object alive for as long as it is
    // registered. Off the main thread the update is queued, so the object may be gone when it
    // runs; the weak pointer is therefore locked inside the update itself.
    std::weak_ptr<NQObject> weakSelf = weak_from_this();
    auto update = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            static_cast<NQResources&>(*self).updateCurrentLanguageLocale();
        }
    };
    // The device locale may change on any thread; the locale and the
    // appearance it decides belong to the main thread.
    _localeObserver = NQNotificationCenter::defaultCenter()->addObserver(
        NQCurrentLocaleDidChangeNotification, nullptr, [update](const NQNotification&) {
            if (NQIsMainThread()) {
                update();
            } else {
                nq_dispatch_on_main_queue(update);
            }
        });
}

bool NQResources::isCurrentResources() const {
    return currentResources().get() == this;
}
