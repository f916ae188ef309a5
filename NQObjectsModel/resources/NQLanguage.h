#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

// One language of an application: its translations, keyed by the message as
// the metadata writes it, its ISO language and region codes, and its date
// and time formats.
class NQLanguage : public NQNamedModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQLanguage)

    using Translations = std::unordered_map<std::string, std::string>;

    // The empty instance that an archive fills.
    NQLanguage() = default;
    // The date and time formats are the properties "LangDateFormat" and
    // "LangTimeFormat", as texts (none when absent).
    NQLanguage(std::string name, Translations translations, std::optional<std::string> languageCode,
               std::optional<std::string> countryCode, const NQValue& properties);

    // The translation of the message, or the message itself.
    std::optional<std::string> translationFor(const std::optional<std::string>& message) const;
    // The translation of the message with the message's own leading and
    // trailing white space around it; the not-found text for an empty or
    // missing message or one whose trimmed text has no translation. The
    // lookup is exact (case-sensitive) on the trimmed text.
    std::optional<std::string> translationFor(const std::optional<std::string>& message,
                                              const std::optional<std::string>& notFoundMessage) const;

    // Adds or replaces the translation of a message (stored untrimmed); does
    // nothing when either is missing. Archiving keeps what was added. Safe
    // beside readers on other threads.
    void setTranslation(const std::optional<std::string>& translation, const std::optional<std::string>& message);

    // A copy of the translations at this moment.
    Translations translations() const;

    const std::optional<std::string>& languageCode() const { return _languageCode; }
    const std::optional<std::string>& countryCode() const { return _countryCode; }
    const std::optional<std::string>& dateFormat() const { return _dateFormat; }
    const std::optional<std::string>& timeFormat() const { return _timeFormat; }

    std::string description() const override;

    // After the name: "t.nq" (required, a table of texts), "df.nq", "tf.nq",
    // "lc.nq", "cc.nq". No object without a name.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    mutable std::shared_mutex _translationsMutex;
    Translations _translations;
    std::optional<std::string> _languageCode;
    std::optional<std::string> _countryCode;
    std::optional<std::string> _dateFormat;
    std::optional<std::string> _timeFormat;
};
