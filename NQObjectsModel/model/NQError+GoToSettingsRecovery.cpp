/*
 * Looks up three fixed translation keys through one helper, which asks for the current language at
 * each call, so the texts follow a change of language.
 */
#include "NQObjectsModel/model/NQError+GoToSettingsRecovery.h"

#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"

namespace {

std::optional<std::string> currentTranslation(const std::string& key) {
    std::shared_ptr<NQLanguage> language = NQResources::currentLanguage();
    // Without a language the caller gets none rather than the key itself.
    if (!language) {
        return std::nullopt;
    }
    return language->translationFor(key, std::nullopt);
}

} // namespace

std::optional<std::string> nqGoToSettingsRecoveryAttempterDefaultLocalizedDescription() {
    return currentTranslation("NQM_PermissionDenied");
}

std::optional<std::string> nqGoToSettingsRecoveryAttempterSefaultLocalizedRecoverySuggestion() {
    return currentTranslation("NQM_EnablePermissionInSettings");
}

std::optional<std::string> nqGoToSettingsRecoveryAttempterDefaultSettingsLocalizedRecoveryOption() {
    return currentTranslation("NQM_Settings");
}
