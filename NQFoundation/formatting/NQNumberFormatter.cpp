/*
 * Turns pictures, digit limits or the fixed POSIX locale into ICU DecimalFormat objects, and wraps
 * each in a shared formatter that writes and reads numbers. A picture is first translated into an
 * ICU pattern; the other two routes start from a locale's decimal style and adjust it. A factory
 * returns null when ICU refuses a step, so a formatter that exists has a format. The settings are
 * complete before the object is shared, and later calls take its mutex before using the ICU
 * object.
 */
#include "NQFoundation/formatting/NQNumberFormatter.h"

#include "NQFoundation/formatting/NQICULocale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

using nqformatting::localeFromIdentifier;
using nqformatting::unicode;
using nqformatting::utf8;

struct NQNumberFormatter::Impl {
    // ICU formatters are not safe for concurrent use.
    mutable std::mutex mutex;
    // Set by every factory before the Impl is handed to make; the member functions dereference it
    // without a null check.
    std::unique_ptr<icu::DecimalFormat> format;
};

namespace {

// ICU's own ceiling for the digit counts of a pattern.
constexpr uint64_t maximumDigits = 999;

bool isDigitPlaceholder(char c) {
    return c == '9' || c == 'Z' || c == 'z';
}

// Text shown as it stands inside an ICU pattern.
std::string quotedLiteral(std::string_view text) {
    // ICU reads an empty pair of quotes as a literal apostrophe, so empty text must add no quotes
    // at all.
    if (text.empty()) {
        return {};
    }
    std::string quoted = "'";
    for (char c : text) {
        // Inside quotes an apostrophe is written twice: o'clock becomes 'o''clock'.
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return quoted + "'";
}

// The ICU pattern of a picture; none when it has no digits or they are not in one run.
std::optional<std::string> patternFromPicture(std::string_view picture, bool numberHasDecimals) {
    const auto first = std::ranges::find_if(picture, isDigitPlaceholder);
    if (first == picture.end()) {
        return std::nullopt;
    }
    // base() of the reverse iterator points just past the last placeholder, so first and last
    // bound the run as a half-open range.
    const auto last = std::find_if(picture.rbegin(), picture.rend(), isDigitPlaceholder).base();
    const std::string_view run(first, last);
    // Other text between placeholders is refused: "ZZ9-999" gives no pattern, since ICU can place
    // literals only around the number.
    if (!std::ranges::all_of(run, [](char c) { return isDigitPlaceholder(c) || c == ',' || c == '.'; }) ||
        std::ranges::count(run, '.') > 1) {
        return std::nullopt;
    }
    // Without a point this is npos, and substr(0, npos) below takes the whole run as the integer
    // part.
    const std::size_t point = run.find('.');
    std::string integerPart;
    for (char c : run.substr(0, point)) {
        integerPart += c == '9' ? '0' : c == ',' ? ',' : '#';
    }
    std::string fractionPart;
    // Without decimals the point goes too: "ZZ9.99" becomes "##0", and a fractional value is
    // rounded to a whole number.
    if (point != std::string_view::npos && numberHasDecimals) {
        for (char c : run.substr(point + 1)) {
            fractionPart += c == '9' ? '0' : c == ',' ? ',' : '#';
        }
    }
    // Quoting stops ICU from acting on special characters, such as a percent sign that would
    // multiply the number by 100. With decimals, "$ ZZ,ZZ9.99" ends up as '$ '##,##0.00.
    std::string pattern = quotedLiteral(std::string_view(picture.begin(), first));
    pattern += integerPart.empty() ? "#" : integerPart;
    if (!fractionPart.empty()) {
        pattern += "." + fractionPart;
    }
    return pattern + quotedLiteral(std::string_view(last, picture.end()));
}

std::unique_ptr<icu::DecimalFormat> decimalFormat(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (!decimal) {
        return nullptr;
    }
    // Ownership leaves the base-class pointer here, so that only the returned pointer deletes the
    // object.
    format.release();
    // ICU rounds halves to even unless told otherwise. With this mode and no fraction digits, 2.5
    // gives 3 and -2.5 gives -3.
    decimal->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    return std::unique_ptr<icu::DecimalFormat>(decimal);
}

} // namespace

NQNumberFormatter::NQNumberFormatter(std::unique_ptr<Impl> impl, std::string localeIdentifier)
    : _impl(std::move(impl)), _localeIdentifier(std::move(localeIdentifier)) {}

NQNumberFormatter::~NQNumberFormatter() = default;

// The constructor is private, so std::make_shared could not call it; new inside a member can.
std::shared_ptr<NQNumberFormatter> NQNumberFormatter::make(std::unique_ptr<Impl> impl,
                                                           std::string localeIdentifier) {
    return std::shared_ptr<NQNumberFormatter>(
        new NQNumberFormatter(std::move(impl), std::move(localeIdentifier)));
}

std::shared_ptr<NQNumberFormatter>
NQNumberFormatter::numberFormatterForNQPicture(const std::optional<std::string>& picture,
                                               const std::optional<std::string>& localeId,
                                               bool numberHasDecimals) {
    if (!picture) {
        return nullptr;
    }
    auto pattern = patternFromPicture(*picture, numberHasDecimals);
    if (!pattern) {
        return nullptr;
    }
    const icu::Locale locale = localeFromIdentifier(localeId);
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(locale, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // DecimalFormat adopts the symbols, hence the release().
    auto format = std::make_unique<icu::DecimalFormat>(unicode(*pattern), symbols.release(), status);
    // Also catches digit orders ICU does not accept: "9Z" translates to "0#", which is a pattern
    // syntax error.
    if (U_FAILURE(status)) {
        return nullptr;
    }
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    auto impl = std::make_unique<Impl>();
    impl->format = std::move(format);
    return make(std::move(impl), locale.getName());
}

std::shared_ptr<NQNumberFormatter>
NQNumberFormatter::numberFormatterForMaximumFractionDigits(uint64_t maximumFractionDigits,
                                                           uint64_t maximumIntegerDigits,
                                                           const std::optional<std::string>& localeId) {
    const icu::Locale locale = localeFromIdentifier(localeId);
    auto format = decimalFormat(locale);
    if (!format) {
        return nullptr;
    }
    // Clamped before the cast, because a large uint64_t would not fit in int32_t; 5000000000
    // becomes 999.
    format->setMaximumFractionDigits(static_cast<int32_t>(std::min(maximumFractionDigits, maximumDigits)));
    if (maximumIntegerDigits > 0) {
        // ICU drops the leading digits beyond this limit: with 2, 1234 is written as 34.
        format->setMaximumIntegerDigits(static_cast<int32_t>(std::min(maximumIntegerDigits, maximumDigits)));
    }
    auto impl = std::make_unique<Impl>();
    impl->format = std::move(format);
    return make(std::move(impl), locale.getName());
}

std::shared_ptr<NQNumberFormatter> NQNumberFormatter::numberFormatterForLocale_en_US_POSIX() {
    const icu::Locale locale("en_US_POSIX");
    auto format = decimalFormat(locale);
    if (!format) {
        return nullptr;
    }
    format->setGroupingUsed(false);
    // This is 17 places after the point, not 17 significant digits, so 1e-20 is written as 0.
    format->setMaximumFractionDigits(std::numeric_limits<double>::max_digits10);
    format->setLenient(false);
    auto impl = std::make_unique<Impl>();
    impl->format = std::move(format);
    return make(std::move(impl), locale.getName());
}

std::string NQNumberFormatter::stringFromNumber(double number) const {
    icu::UnicodeString text;
    std::scoped_lock lock(_impl->mutex);
    _impl->format->format(number, text);
    return utf8(text);
}

// Kept apart from the double overload so that integers beyond 2^53 stay exact: 9007199254740993
// would become 9007199254740992 as a double.
std::string NQNumberFormatter::stringFromNumber(int64_t number) const {
    icu::UnicodeString text;
    std::scoped_lock lock(_impl->mutex);
    _impl->format->format(number, text);
    return utf8(text);
}

std::optional<NQValue> NQNumberFormatter::numberFromString(std::string_view text) const {
    if (text.empty()) {
        return std::nullopt;
    }
    const icu::UnicodeString unicodeText = unicode(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    {
        // The lock covers just the parse; result and position are local to the call.
        std::scoped_lock lock(_impl->mutex);
        _impl->format->parse(unicodeText, result, position);
    }
    // ICU stops without an error at the first character it cannot use: "12abc" leaves the index at
    // 2 of 5. Both index and length count UTF-16 units.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicodeText.length()) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    switch (result.getType()) {
    case icu::Formattable::kLong:
    case icu::Formattable::kInt64:
        // getInt64 widens a kLong result, so one return serves both integer types.
        return NQValue::integer(result.getInt64(status));
    case icu::Formattable::kDouble: {
        const double value = result.getDouble(status);
        // ICU can read its infinity and NaN symbols as numbers; these count as no number here.
        return std::isfinite(value) ? std::optional(NQValue::real(value)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// ICU rebuilds this text from the current settings, so changes made after creation, such as digit
// limits, show in it.
std::string NQNumberFormatter::pattern() const {
    icu::UnicodeString pattern;
    std::scoped_lock lock(_impl->mutex);
    _impl->format->toPattern(pattern);
    return utf8(pattern);
}

uint32_t NQNumberFormatter::maximumFractionDigits() const {
    std::scoped_lock lock(_impl->mutex);
    return static_cast<uint32_t>(_impl->format->getMaximumFractionDigits());
}

// For a picture this follows the "9"s of the fraction: "ZZ9.9Z" with decimals gives "##0.0#", a
// minimum of 1 and a maximum of 2.
uint32_t NQNumberFormatter::minimumFractionDigits() const {
    std::scoped_lock lock(_impl->mutex);
    return static_cast<uint32_t>(_impl->format->getMinimumFractionDigits());
}

uint32_t NQNumberFormatter::maximumIntegerDigits() const {
    std::scoped_lock lock(_impl->mutex);
    return static_cast<uint32_t>(_impl->format->getMaximumIntegerDigits());
}
