/*
 * Translates messages through a table that can grow while other threads read it, and archives the
 * language with that table. Lookups, copies and encoding take the mutex shared, while
 * setTranslation takes it exclusively. The codes and formats are set only by construction or
 * decoding, so they are read without the lock. Lookup ignores white space around a message and
 * puts it back around the translation.
 */
#include "NQObjectsModel/resources/NQLanguage.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include <algorithm>
#include <mutex>
#include <ranges>
#include <utility>
#include <vector>

NQ_REGISTER_CODING_CLASS(NQLanguage)

namespace {
constexpr std::string_view translationsKey = "t.nq";
constexpr std::string_view dateFormatKey = "df.nq";
constexpr std::string_view timeFormatKey = "tf.nq";
constexpr std::string_view languageCodeKey = "lc.nq";
constexpr std::string_view countryCodeKey = "cc.nq";

// A table of texts; none when the value is not a dictionary of strings.
std::optional<NQLanguage::Translations> translationsFromValue(const NQValue& value) {
    // An absent value ends here too, which is what makes the table a required part of the archive.
    if (!value.isDictionary()) {
        return std::nullopt;
    }
    NQLanguage::Translations translations;
    translations.reserve(value.size());
    for (const NQValueMember& member : value.members()) {
        // One member that is not a string rejects the whole table; no partial table is returned.
        auto text = member.value.asString();
        if (!text) {
            return std::nullopt;
        }
        translations.insert_or_assign(std::string(member.key), std::string(*text));
    }
    return translations;
}
} // namespace

// The properties are read only during construction; the two format texts are what remains of them.
NQLanguage::NQLanguage(std::string name, Translations translations, std::optional<std::string> languageCode,
                       std::optional<std::string> countryCode, const NQValue& properties)
    : NQNamedModelObjectChild(std::move(name)), _translations(std::move(translations)),
      _languageCode(std::move(languageCode)), _countryCode(std::move(countryCode)),
      _dateFormat(NQUtilities::stringFromObject(properties["LangDateFormat"])),
      _timeFormat(NQUtilities::stringFromObject(properties["LangTimeFormat"])) {}

std::optional<std::string> NQLanguage::translationFor(const std::optional<std::string>& message) const {
    // The message serves as its own not-found text, so the result is empty only when the message
    // itself is missing.
    auto translation = translationFor(message, message);
    return translation ? translation : message;
}

// Searches with the trimmed text, then rebuilds the outer white space by position. For "  Save "
// (7 characters), the left-trimmed text has 5, so leadingEnd is 7 - 5 = 2; the right-trimmed text
// has 6, so trailingStart is 6. The result is two spaces, the translation of "Save" and one space.
std::optional<std::string> NQLanguage::translationFor(const std::optional<std::string>& message,
                                                      const std::optional<std::string>& notFoundMessage) const {
    if (!message || message->empty()) {
        return notFoundMessage;
    }
    const std::string_view text = *message;
    std::string translation;
    {
        std::shared_lock lock(_translationsMutex);
        auto found = _translations.find(std::string(NQString::trim(text)));
        if (found == _translations.end()) {
            return notFoundMessage;
        }
        // Copied while the lock is held, because setTranslation may replace the stored string as
        // soon as it is released.
        translation = found->second;
    }
    // For a message of three spaces leadingEnd is 3 and the right-trimmed size is 0. Without the
    // max below, the tail would start at 0 and repeat all three spaces. This case gets here only
    // if the table has an entry for the empty text.
    const std::size_t leadingEnd = text.size() - NQString::ltrim(text).size();
    // A message of white space only is all leading white space.
    const std::size_t trailingStart = std::max(NQString::rtrim(text).size(), leadingEnd);
    if (leadingEnd == 0 && trailingStart == text.size()) {
        return translation;
    }
    return std::string(text.substr(0, leadingEnd)) + translation + std::string(text.substr(trailingStart));
}

// The message becomes the key exactly as given, whereas translationFor searches with trimmed text,
// so pass it without outer white space if it is to be found.
void NQLanguage::setTranslation(const std::optional<std::string>& translation,
                                const std::optional<std::string>& message) {
    if (!translation || !message) {
        return;
    }
    std::unique_lock lock(_translationsMutex);
    _translations.insert_or_assign(*message, *translation);
}

// Returns a copy so that the caller can walk it without holding the lock.
NQLanguage::Translations NQLanguage::translations() const {
    std::shared_lock lock(_translationsMutex);
    return _translations;
}

// Takes the shared lock through translations(), so it must not be called by a thread that already
// holds the mutex. It also copies the whole table just to count it.
std::string NQLanguage::description() const {
    return NQNamedModelObjectChild::description() + "\n\tlanguageCode: " + NQDescriptionText(_languageCode) +
           "\n\tcountryCode: " + NQDescriptionText(_countryCode) +
           "\n\ttranslations: " + std::to_string(translations().size());
}

void NQLanguage::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    {
        // Held until the dictionary is written, since the sorted list holds pointers into the
        // table and not copies of its entries.
        std::shared_lock lock(_translationsMutex);
        // A stable order, so that the same language always writes the same archive.
        std::vector<const Translations::value_type*> sorted;
        sorted.reserve(_translations.size());
        for (const Translations::value_type& translation : _translations) {
            sorted.push_back(&translation);
        }
        // Keys are unique in the table, so sorting by key alone leaves no ties and gives exactly
        // one order.
        std::ranges::sort(sorted, {}, [](const Translations::value_type* translation) -> const std::string& {
            return translation->first;
        });
        // The view turns the pointers back into references as the coder walks it, so no text is
        // copied for the sorting.
        coder.encodeStringDictionary(
            sorted | std::views::transform([](const Translations::value_type* translation)
                                               -> const Translations::value_type& { return *translation; }),
            translationsKey);
    }
    coder.encodeString(_dateFormat, dateFormatKey);
    coder.encodeString(_timeFormat, timeFormatKey);
    coder.encodeString(_languageCode, languageCodeKey);
    coder.encodeString(_countryCode, countryCodeKey);
}

bool NQLanguage::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedModelObjectChild::initWithCoder(coder) || !name()) {
        return false;
    }
    auto translations = translationsFromValue(coder.decodeValue(translationsKey));
    auto dateFormat = NQDecodeNullableString(coder, dateFormatKey);
    auto timeFormat = NQDecodeNullableString(coder, timeFormatKey);
    auto languageCode = NQDecodeNullableString(coder, languageCodeKey);
    auto countryCode = NQDecodeNullableString(coder, countryCodeKey);
    // An empty outer optional means a failed decode and refuses the object. A format or code that
    // is merely missing arrives as an empty inner optional and is accepted.
    if (!translations || !dateFormat || !timeFormat || !languageCode || !countryCode) {
        return false;
    }
    // Assigned without the mutex, so decoding has to finish before another thread is given the
    // object.
    _translations = std::move(*translations);
    _dateFormat = std::move(*dateFormat);
    _timeFormat = std::move(*timeFormat);
    _languageCode = std::move(*languageCode);
    _countryCode = std::move(*countryCode);
    return true;
}
