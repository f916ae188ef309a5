#include "NQFoundation/locale/NQLocale.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"

#include <unicode/uloc.h>

#include <array>

const std::string NQCurrentLocaleDidChangeNotification = "NQCurrentLocaleDidChangeNotification";

namespace {

// ICU's identifiers are short; a longer text is no identifier of ICU's, and a
// NUL inside would cut it.
constexpr std::size_t maximumIdentifierLength = ULOC_FULLNAME_CAPACITY - 1;

bool isReadableIdentifier(std::string_view identifier) {
    return identifier.size() <= maximumIdentifierLength && identifier.find('\0') == std::string_view::npos;
}

// One component of an identifier through an ICU getter; none when empty or on failure.
template <typename Getter> std::optional<std::string> component(const std::string& identifier, Getter getter) {
    std::array<char, ULOC_FULLNAME_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = getter(identifier.c_str(), buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

NQLocale::NQLocale(std::string_view identifier) : _identifier(identifier) {
    if (!isReadableIdentifier(identifier)) {
        return;
    }
    if (auto name = component(_identifier, uloc_getName)) {
        _identifier = std::move(*name);
    }
    _languageCode = component(_identifier, uloc_getLanguage);
    _countryCode = component(_identifier, uloc_getCountry);
}

NQLocale NQLocale::currentLocale() { return NQLocale(NQDevice::localeIdentifier()); }

std::vector<std::string> NQLocale::preferredLanguages() { return NQDevice::preferredLanguages(); }

void NQLocale::setCurrentLocaleIdentifier(std::string identifier) {
    NQDevice::setLocaleIdentifier(std::move(identifier));
    NQNotificationCenter::defaultCenter()->postNotification(NQCurrentLocaleDidChangeNotification);
}

std::string NQLocale::localeIdentifierFromComponents(const std::optional<std::string>& languageCode,
                                                     const std::optional<std::string>& countryCode) {
    std::string identifier = languageCode.value_or("");
    if (countryCode && !countryCode->empty()) {
        identifier += "_" + *countryCode;
    }
    return identifier;
}

NQLocaleLanguageDirection NQLocale::characterDirectionForLanguage(std::string_view isoLanguageCode) {
    if (isoLanguageCode.empty() || !isReadableIdentifier(isoLanguageCode)) {
        return NQLocaleLanguageDirection::Unknown;
    }
    const std::string language(isoLanguageCode);
    UErrorCode status = U_ZERO_ERROR;
    const ULayoutType orientation = uloc_getCharacterOrientation(language.c_str(), &status);
    if (U_FAILURE(status)) {
        return NQLocaleLanguageDirection::Unknown;
    }
    switch (orientation) {
    case ULOC_LAYOUT_LTR:
        return NQLocaleLanguageDirection::LeftToRight;
    case ULOC_LAYOUT_RTL:
        return NQLocaleLanguageDirection::RightToLeft;
    case ULOC_LAYOUT_TTB:
        return NQLocaleLanguageDirection::TopToBottom;
    case ULOC_LAYOUT_BTT:
        return NQLocaleLanguageDirection::BottomToTop;
    default:
        return NQLocaleLanguageDirection::Unknown;
    }
}
