#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The direction in which a language's characters run (the numbering of the
// platform's locale API).
enum class NQLocaleLanguageDirection : uint8_t {
    Unknown = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    TopToBottom = 3,
    BottomToTop = 4,
};

// Posted (no sender) on the thread that changes the current locale through
// NQLocale::setCurrentLocaleIdentifier.
extern const std::string NQCurrentLocaleDidChangeNotification;

// A locale named by an ICU locale identifier ("es_UY", "ar", "zh_Hans_CN").
// A value: cheap to copy, safe to share between threads.
class NQLocale {
public:
    // The identifier in ICU's normal spelling ("ES_uy" gives "es_UY"); an
    // identifier that ICU cannot read is kept as given and has no components.
    explicit NQLocale(std::string_view identifier);

    const std::string& localeIdentifier() const { return _identifier; }
    // The language and region components; none when the identifier has none.
    const std::optional<std::string>& languageCode() const { return _languageCode; }
    const std::optional<std::string>& countryCode() const { return _countryCode; }

    // The device's locale (NQDevice::localeIdentifier).
    static NQLocale currentLocale();
    // The user's languages, most preferred first, as language tags (NQDevice::preferredLanguages).
    static std::vector<std::string> preferredLanguages();
    // Changes the device's locale, then posts NQCurrentLocaleDidChangeNotification.
    static void setCurrentLocaleIdentifier(std::string identifier);

    // "language_COUNTRY" from the components that are present ("es_UY", "es", "_UY"; "" for none).
    static std::string localeIdentifierFromComponents(const std::optional<std::string>& languageCode,
                                                      const std::optional<std::string>& countryCode);
    // ICU's character orientation of the language ("ar" and "he" run right to left).
    static NQLocaleLanguageDirection characterDirectionForLanguage(std::string_view isoLanguageCode);

    friend bool operator==(const NQLocale& a, const NQLocale& b) { return a._identifier == b._identifier; }

private:
    std::string _identifier;
    std::optional<std::string> _languageCode;
    std::optional<std::string> _countryCode;
};
