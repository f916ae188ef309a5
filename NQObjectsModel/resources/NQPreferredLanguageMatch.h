#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class NQLanguage;

// The language of `languages` (walked in their order) that the user's
// preferred languages ("es-UY", "pt", most preferred first) choose, or none.
// Each entry is split at its first "-" into language and region ("zh-Hans-CN"
// gives "zh" and "Hans-CN"); an entry without a region takes the device's.
// The first entry whose language some application language has fixes the
// candidate (the last of that code): it is chosen at once when its region
// matches too or when no other language shares its code. Otherwise later
// entries of the same language may pick, among the languages of that code, the
// one whose region they name; when none does, the candidate stands. Codes are
// compared exactly; a missing code or region never matches.
std::shared_ptr<NQLanguage> NQLanguageForPreferredLanguages(std::span<const std::shared_ptr<NQLanguage>> languages,
                                                            const std::vector<std::string>& preferredLanguages,
                                                            const std::optional<std::string>& deviceRegion);
