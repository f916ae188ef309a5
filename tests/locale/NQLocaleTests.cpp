/*
 * Tests how NQLocale splits identifiers, joins them from parts, tells a language's writing
 * direction and follows the device's locale. The first three tests compare fixed inputs with
 * expected answers, while the last changes the state of NQDevice and watches for the notification.
 * They all run in a fixture that holds an NQScopedDevice.
 */
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/locale/NQLocale.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class NQLocaleTest : public testing::Test {
protected:
    NQScopedDevice device;
};

// For the two codes, nullopt means that the locale answers no code at all, which is not the same
// as an empty string.
struct IdentifierCase {
    std::string identifier;
    std::string expectedIdentifier;
    std::optional<std::string> languageCode;
    std::optional<std::string> countryCode;
};

// Case is normalised, so ES_uy reads as es_UY, and the script in zh_Hans_CN is passed over to find
// CN. Identifiers with an embedded NUL or 400 letters come back unchanged but have no components.
// The explicit length 6 keeps the NUL, where a plain literal would end at it.
TEST_F(NQLocaleTest, ReadsTheComponentsOfAnIdentifier) {
    const IdentifierCase cases[] = {
        {"es_UY", "es_UY", "es", "UY"},
        {"ES_uy", "es_UY", "es", "UY"},
        {"ar", "ar", "ar", std::nullopt},
        {"zh_Hans_CN", "zh_Hans_CN", "zh", "CN"},
        {"_UY", "_UY", std::nullopt, "UY"},
        {"", "", std::nullopt, std::nullopt},
        {std::string("es\0_UY", 6), std::string("es\0_UY", 6), std::nullopt, std::nullopt},
        {std::string(400, 'a'), std::string(400, 'a'), std::nullopt, std::nullopt},
    };
    for (const IdentifierCase& c : cases) {
        const NQLocale locale(c.identifier);
        EXPECT_EQ(locale.localeIdentifier(), c.expectedIdentifier) << c.identifier;
        EXPECT_EQ(locale.languageCode(), c.languageCode) << c.identifier;
        EXPECT_EQ(locale.countryCode(), c.countryCode) << c.identifier;
    }
}

// An empty country counts as a missing one, so no underscore trails after en, while a missing
// language keeps it: _UY.
TEST_F(NQLocaleTest, MakesIdentifiersFromComponents) {
    EXPECT_EQ(NQLocale::localeIdentifierFromComponents("es", "UY"), "es_UY");
    EXPECT_EQ(NQLocale::localeIdentifierFromComponents("ar", std::nullopt), "ar");
    EXPECT_EQ(NQLocale::localeIdentifierFromComponents(std::nullopt, "UY"), "_UY");
    EXPECT_EQ(NQLocale::localeIdentifierFromComponents("en", ""), "en");
    EXPECT_EQ(NQLocale::localeIdentifierFromComponents(std::nullopt, std::nullopt), "");
}

// The last case is three bytes long, NUL included, and must not be taken for ar.
TEST_F(NQLocaleTest, KnowsTheCharacterDirectionOfLanguages) {
    const std::pair<std::string, NQLocaleLanguageDirection> cases[] = {
        {"en", NQLocaleLanguageDirection::LeftToRight}, {"es", NQLocaleLanguageDirection::LeftToRight},
        {"ja", NQLocaleLanguageDirection::LeftToRight}, {"ar", NQLocaleLanguageDirection::RightToLeft},
        {"he", NQLocaleLanguageDirection::RightToLeft}, {"fa", NQLocaleLanguageDirection::RightToLeft},
        {"ur", NQLocaleLanguageDirection::RightToLeft}, {"", NQLocaleLanguageDirection::Unknown},
        {std::string("ar\0", 3), NQLocaleLanguageDirection::Unknown},
    };
    for (const auto& [language, direction] : cases) {
        EXPECT_EQ(NQLocale::characterDirectionForLanguage(language), direction) << language;
    }
}

TEST_F(NQLocaleTest, TheCurrentLocaleIsTheDevicesAndItsChangeIsPosted) {
    NQDevice::setLocaleIdentifier("es_UY");
    NQDevice::setPreferredLanguages({"es-UY", "en"});
    EXPECT_EQ(NQLocale::currentLocale().localeIdentifier(), "es_UY");
    EXPECT_EQ(NQLocale::preferredLanguages(), (std::vector<std::string>{"es-UY", "en"}));

    int posted = 0;
    std::string localeWhenPosted;
    auto token = NQNotificationCenter::defaultCenter()->addObserver(
        NQCurrentLocaleDidChangeNotification, nullptr, [&](const NQNotification&) {
            ++posted;
            // Read inside the callback, which shows that the new locale is already in place when
            // the notification is posted.
            localeWhenPosted = NQLocale::currentLocale().localeIdentifier();
        });
    NQLocale::setCurrentLocaleIdentifier("ar_EG");
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(localeWhenPosted, "ar_EG");
    EXPECT_EQ(NQDevice::localeIdentifier(), "ar_EG");
}

} // namespace
