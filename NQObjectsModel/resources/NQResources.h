#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/locale/NQLocale.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQImage;
class NQImagesLocalization;
class NQLanguage;

enum class NQResourcesTranslationType : uint8_t {
    Unspecified = 0,
    Static = 1,
    RunTime = 2,
};

// "Static" and "RunTime", compared exactly; anything else (or none) is unspecified.
NQResourcesTranslationType NQResourcesTranslationTypeFromString(std::optional<std::string_view> text);

// The languages, translations and image catalogues of an application model,
// the choice of its current language with that language's locale, and of
// its current image catalogue.
//
// The current language: the language chosen at run time by name, else (for
// translation type RunTime only) the one the device's preferred languages
// choose, else the default language. It is chosen on first use and kept until
// the run-time choice changes or clearCurrentLanguage(). Its locale is kept
// only where it must differ from the device's: for a run-time choice (or in
// the prototyping host) whose codes differ from the device locale's. The
// layout direction of that locale goes to the platform's appearance (views,
// labels, text fields, text views, key window) while these are the current
// model's resources. The current image catalogue is the first one of the
// current language and the current style object, else of the language, else
// of the style object, else the first; it is chosen on first use and chosen
// again after a change of the language or of the style object.
//
// Threads: the chosen language, its locale, the chosen catalogue and the
// appearance belong to the main thread. A choice already made is answered on
// any thread; making it, choosing by name and clearing run on the main
// thread, and a caller on another thread waits for it there.
//
// The class-level operations act on the resources of the current model and
// keep the interface's names. An instance operation that would have the same
// signature names its argument (translationForMessage) or, without
// arguments, says "own" (ownCurrentLanguage).
class NQResources : public NQModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQResources)

    // No languages, no image catalogues, default language "English", translation type unspecified.
    NQResources();
    // Resources with these languages (keyed by lower-cased name, a later one
    // of the same name replacing an earlier one at its place) and image
    // catalogues; the resources become the parent of each.
    static std::shared_ptr<NQResources>
    create(std::vector<std::shared_ptr<NQLanguage>> languages,
           std::vector<std::shared_ptr<NQImagesLocalization>> imagesLocalization,
           std::string defaultLanguageName, NQResourcesTranslationType translationType);

    // ---- Data ----

    // In the order they were given (or archived).
    const std::vector<std::shared_ptr<NQLanguage>>& languages() const { return _languages; }
    // The image catalogues, in the order the reader loaded them.
    const std::vector<std::shared_ptr<NQImagesLocalization>>& images() const { return _images; }
    const std::string& defaultLanguageName() const { return _defaultLanguageName; }
    NQResourcesTranslationType translationType() const { return _translationType; }

    // The language of that name, without regard to case; none when there is none.
    std::shared_ptr<NQLanguage> languageWithName(std::optional<std::string_view> name) const;

    // ---- Translations ----

    // The message in the current language; the message itself when no language is current.
    std::optional<std::string> translationForMessage(const std::optional<std::string>& message) const;
    // The format translated, then its placeholders "%1" to "%9" filled with
    // the values (NQUtilities::stringWithNQFormat; never a printf format).
    std::string translationWithFormatValues(std::string_view format,
                                            const std::vector<NQValue>& values) const;

    // ---- The current language ----

    // The current language; none only when neither the rule nor the default
    // language name finds one.
    std::shared_ptr<NQLanguage> ownCurrentLanguage() const;
    // The locale of the current language, chosen with it; none means the device's locale.
    std::optional<NQLocale> ownCurrentLanguageLocale() const;
    // The name of the language chosen at run time, as that language spells it.
    std::optional<std::string> runtimeLanguageName() const;

    // Chooses the current language by name (main thread; a caller elsewhere
    // waits). A name equal to the present choice without regard to case and
    // diacritics, or none while nothing is chosen, changes nothing; a known
    // name becomes the choice; none or an unknown name clears the choice.
    // False only for an unknown name.
    bool setCurrentLanguageNamed(const std::optional<std::string>& name);
    // Forgets the current language, its locale and the current image
    // catalogue, to choose again on next use; the run-time choice stays.
    // Main thread; a caller elsewhere waits.
    void clearCurrentLanguage();

    // The current image catalogue; none without catalogues.
    std::shared_ptr<NQImagesLocalization> ownCurrentImages() const;
    // Forgets the current image catalogue: the model calls it when its
    // current style object changed, which takes part in the choice.
    void onCurrentStyleObjectChanged();

    // The operations below that change the locale or the appearance run on
    // the main thread; a caller elsewhere waits.

    // Computes the locale of the current language again and, for the current
    // model's resources, applies its layout direction.
    void updateCurrentLanguageLocale();
    // Applies the layout direction of the current language's locale to the
    // appearance: right-to-left or left-to-right forced where the language's
    // character direction differs from the device language's, unspecified
    // with natural alignment otherwise.
    void ownUpdateCurrentLanguageLocaleForceLayoutDirection() const;
    // Stores the run-time choice; while one is stored the resources follow
    // changes of the device locale (NQCurrentLocaleDidChangeNotification),
    // recomputing the locale on the main thread.
    void internalSetRuntimeLanguageName(const std::optional<std::string>& name);

    // ---- Class-level: the current model's resources ----

    // The current model's resources, or none.
    static std::shared_ptr<NQResources> currentResources();
    // The message translated by the current resources; the message itself without them.
    static std::optional<std::string> translationFor(const std::optional<std::string>& message);
    // The format translated as by translationFor, then filled with the arguments.
    static std::string translationWithFormat(std::string_view format, const std::vector<NQValue>& arguments);
    static std::shared_ptr<NQLanguage> currentLanguage();
    static std::optional<std::string> currentLanguageName();
    static std::optional<NQLocale> currentLanguageLocale();
    // The current resources' current image catalogue, or none.
    static std::shared_ptr<NQImagesLocalization> currentImages();
    // The image lookups of the current catalogue (NQImagesLocalization);
    // without one each given out-parameter is cleared, and the others answer none.
    static void imageOrURLForName(std::string_view name, std::optional<NQPlatformImage>* image,
                                  std::optional<NQURL>* url, std::shared_ptr<NQImage>* nqImage);
    static std::optional<NQPlatformImage> imageForName(std::string_view name);
    static std::optional<NQURL> urlForImageName(std::string_view name);
    static std::optional<NQURL> urlForImageGuid(std::string_view guid);
    // Called after every change of the current model; runs on the main
    // thread. Without current resources, puts the appearance back to
    // unspecified direction with natural alignment when it had been changed
    // (the key window is left alone); with them, chooses their current
    // language when it is not chosen yet and applies its layout direction.
    static void updateCurrentLanguageLocaleForceLayoutDirection();

    // ---- Archiving ----

    // "l.nq", "i.nq" and "dln.nq" are required; "tt.nq" absent reads as
    // unspecified. The current-language state is never archived.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    void setLanguages(std::vector<std::shared_ptr<NQLanguage>> languages);
    // Main thread only.
    std::shared_ptr<NQLanguage> computeCurrentLanguage() const;
    std::shared_ptr<NQImagesLocalization> computeCurrentImages() const;
    void computeCurrentLanguageLocale() const;
    void applyLayoutDirection() const;
    void observeLocaleChanges(bool observe);
    bool isCurrentResources() const;

    std::vector<std::shared_ptr<NQLanguage>> _languages;
    std::unordered_map<std::string, std::shared_ptr<NQLanguage>> _languagesByName;
    std::vector<std::shared_ptr<NQImagesLocalization>> _images;
    std::string _defaultLanguageName;
    NQResourcesTranslationType _translationType = NQResourcesTranslationType::Unspecified;

    // The current-language state: written on the main thread, read anywhere.
    struct CurrentLanguageState {
        std::optional<std::string> runtimeLanguageName;
        bool chosen = false;
        std::shared_ptr<NQLanguage> language;
        std::optional<NQLocale> locale;
        std::shared_ptr<NQImagesLocalization> images;
    };
    mutable std::mutex _stateMutex;
    mutable CurrentLanguageState _state;
    NQNotificationObserverToken _localeObserver;
};
