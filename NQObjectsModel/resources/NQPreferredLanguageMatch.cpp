/*
 * Matches the user's preferred languages against the application's in one walk over the entries.
 * The walk has two phases: it first looks for a candidate, and once it has one, later entries can
 * only change the region, not the language. The helpers split an entry into views and compare
 * codes without copying.
 */
#include "NQObjectsModel/resources/NQPreferredLanguageMatch.h"

#include "NQObjectsModel/resources/NQLanguage.h"

#include <string_view>

namespace {

struct PreferredEntry {
    std::string_view language;
    std::optional<std::string_view> region;
};

// The result only views the entry and the device region, so both must outlive it; the caller holds
// them by reference throughout the walk.
PreferredEntry splitEntry(std::string_view entry, const std::optional<std::string>& deviceRegion) {
    const std::size_t dash = entry.find('-');
    if (dash == std::string_view::npos) {
        return {entry, deviceRegion ? std::optional<std::string_view>(*deviceRegion) : std::nullopt};
    }
    return {entry.substr(0, dash), entry.substr(dash + 1)};
}

bool sameCode(const std::optional<std::string>& code, std::optional<std::string_view> wanted) {
    return code && wanted && *code == *wanted;
}

} // namespace

std::shared_ptr<NQLanguage> NQLanguageForPreferredLanguages(std::span<const std::shared_ptr<NQLanguage>> languages,
                                                            const std::vector<std::string>& preferredLanguages,
                                                            const std::optional<std::string>& deviceRegion) {
    std::shared_ptr<NQLanguage> candidate;
    std::vector<std::shared_ptr<NQLanguage>> sameLanguage;
    for (const std::string& preferred : preferredLanguages) {
        const PreferredEntry entry = splitEntry(preferred, deviceRegion);
        if (!candidate) {
            for (const auto& language : languages) {
                if (sameCode(language->languageCode(), entry.language)) {
                    // The loop goes on after a hit so that a language with the right region can
                    // still win. With es-ES and es-MX on offer, "es-AR" leaves es-MX as the
                    // candidate, and a later "es-ES" entry then selects es-ES.
                    candidate = language;
                    if (sameCode(language->countryCode(), entry.region)) {
                        return language;
                    }
                }
            }
            if (!candidate) {
                continue;
            }
            for (const auto& language : languages) {
                if (language->languageCode() == candidate->languageCode()) {
                    sameLanguage.push_back(language);
                }
            }
            if (sameLanguage.size() < 2) {
                return candidate;
            }
            continue;
        }
        if (!sameCode(candidate->languageCode(), entry.language)) {
            continue;
        }
        if (sameCode(candidate->countryCode(), entry.region)) {
            return candidate;
        }
        for (const auto& language : sameLanguage) {
            if (sameCode(language->countryCode(), entry.region)) {
                return language;
            }
        }
    }
    // Null when no entry matched a language at all.
    return candidate;
}
