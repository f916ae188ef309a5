#pragma once

#include <optional>
#include <string>

// The texts of the recovery that sends the user to the settings after a
// permission error, in the current language; none without a current
// language or a translation.
std::optional<std::string> nqGoToSettingsRecoveryAttempterDefaultLocalizedDescription();
std::optional<std::string> nqGoToSettingsRecoveryAttempterSefaultLocalizedRecoverySuggestion();
std::optional<std::string> nqGoToSettingsRecoveryAttempterDefaultSettingsLocalizedRecoveryOption();
