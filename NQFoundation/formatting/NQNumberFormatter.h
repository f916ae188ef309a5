#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Formats and reads numbers for one locale, backed by ICU. Safe to share
// between threads.
class NQNumberFormatter {
public:
    ~NQNumberFormatter();
    NQNumberFormatter(const NQNumberFormatter&) = delete;
    NQNumberFormatter& operator=(const NQNumberFormatter&) = delete;

    // A formatter for a field's picture: "9" a digit always shown, "Z" a
    // digit shown when significant, "," grouping and "." the decimal point
    // (shown with the locale's symbols); text before the first and after the
    // last of these is shown as it stands ("$ ZZ,ZZ9.99"). The picture's
    // fraction digits are kept only when the number has decimals. None for no
    // picture, or one without digits or with digits in more than one run.
    static std::shared_ptr<NQNumberFormatter>
    numberFormatterForNQPicture(const std::optional<std::string>& picture,
                                const std::optional<std::string>& localeId, bool numberHasDecimals);
    // The locale's decimal style with at most that many fraction and integer
    // digits; 0 integer digits means no limit. No locale: the root locale.
    static std::shared_ptr<NQNumberFormatter>
    numberFormatterForMaximumFractionDigits(uint64_t maximumFractionDigits, uint64_t maximumIntegerDigits,
                                            const std::optional<std::string>& localeId);
    // Plain decimal numbers, read and written the same in every locale:
    // "-12", "12.5", no grouping.
    static std::shared_ptr<NQNumberFormatter> numberFormatterForLocale_en_US_POSIX();
    std::string stringFromNumber(double number) const;
    std::string stringFromNumber(int64_t number) const;
    // The number the whole text gives (an integer when it has no fraction
    // and fits in 64 bits, else a real); none when any of it is left over,
    // or the text is empty.
    std::optional<NQValue> numberFromString(std::string_view text) const;

    const std::string& localeIdentifier() const { return _localeIdentifier; }
    // The ICU pattern the formatter follows ("#,##0.00").
    std::string pattern() const;
    uint32_t maximumFractionDigits() const;
    uint32_t minimumFractionDigits() const;
    uint32_t maximumIntegerDigits() const;

private:
    struct Impl;
    NQNumberFormatter(std::unique_ptr<Impl> impl, std::string localeIdentifier);
    static std::shared_ptr<NQNumberFormatter> make(std::unique_ptr<Impl> impl, std::string localeIdentifier);

    std::unique_ptr<Impl> _impl;
    std::string _localeIdentifier;
};
