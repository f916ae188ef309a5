#include "NQFoundation/formatting/NQDateFormatter.h"

#include "NQFoundation/formatting/NQICULocale.h"

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <mutex>

using nqformatting::localeFromIdentifier;
using nqformatting::unicode;
using nqformatting::utf8;

struct NQDateFormatter::Impl {
    // ICU formatters are not safe for concurrent use.
    mutable std::mutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> format;
};

namespace {

constexpr double millisecondsPerSecond = 1000.0;

std::string_view dateSkeleton(NQDateFormatterStyle style) {
    switch (style) {
    case NQDateFormatterStyle::None:
        return "";
    case NQDateFormatterStyle::Short:
        return "yyMMdd";
    case NQDateFormatterStyle::Medium:
        return "yyyyMMdd";
    case NQDateFormatterStyle::Long:
        return "yyyyMMMMd";
    case NQDateFormatterStyle::Full:
        return "yyyyMMMMEEEEd";
    }
    return "";
}

std::string timeSkeleton(NQDateFormatterStyle style, bool hasMilliseconds) {
    std::string skeleton;
    switch (style) {
    case NQDateFormatterStyle::None:
        return "";
    case NQDateFormatterStyle::Short:
        skeleton = "jmm";
        break;
    case NQDateFormatterStyle::Medium:
        skeleton = "jmmss";
        break;
    case NQDateFormatterStyle::Long:
    case NQDateFormatterStyle::Full:
        skeleton = "jmmssz";
        break;
    }
    if (hasMilliseconds) {
        skeleton += skeleton.find("ss") == std::string::npos ? "ssSSS" : "SSS";
    }
    return skeleton;
}

// A formatter in UTC, not lenient, with the calendar given (or the locale's).
std::unique_ptr<icu::SimpleDateFormat> simpleDateFormat(const icu::UnicodeString& pattern,
                                                        const icu::Locale& locale, bool gregorian) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    std::unique_ptr<icu::Calendar> calendar;
    if (gregorian) {
        calendar = std::make_unique<icu::GregorianCalendar>(locale, status);
    } else {
        calendar.reset(icu::Calendar::createInstance(locale, status));
    }
    if (U_FAILURE(status)) {
        return nullptr;
    }
    format->adoptCalendar(calendar.release());
    format->setTimeZone(*icu::TimeZone::getGMT());
    format->setLenient(false);
    return format;
}

} // namespace

NQDateFormatter::NQDateFormatter(std::unique_ptr<Impl> impl, std::string localeIdentifier)
    : _impl(std::move(impl)), _localeIdentifier(std::move(localeIdentifier)) {}

NQDateFormatter::~NQDateFormatter() = default;

std::shared_ptr<NQDateFormatter>
NQDateFormatter::dateFormatterWithTimeZone_UTC_Locale_en_US_POSIX_forDateFormat(std::string_view dateFormat) {
    const icu::Locale locale("en_US_POSIX");
    auto format = simpleDateFormat(unicode(dateFormat), locale, true);
    if (!format) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->format = std::move(format);
    return std::shared_ptr<NQDateFormatter>(new NQDateFormatter(std::move(impl), locale.getName()));
}

std::shared_ptr<NQDateFormatter> NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
    NQDateFormatterStyle dateStyle, NQDateFormatterStyle timeStyle, bool hasMilliseconds,
    const std::optional<std::string>& localeId, bool useCurrentCalendar) {
    const std::string skeleton =
        std::string(dateSkeleton(dateStyle)) + timeSkeleton(timeStyle, hasMilliseconds);
    if (skeleton.empty()) {
        return nullptr;
    }
    const icu::Locale locale = localeFromIdentifier(localeId);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    const icu::UnicodeString pattern = generator->getBestPattern(unicode(skeleton), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    auto format = simpleDateFormat(pattern, locale, !useCurrentCalendar);
    if (!format) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->format = std::move(format);
    return std::shared_ptr<NQDateFormatter>(new NQDateFormatter(std::move(impl), locale.getName()));
}

NQDateFormatterStyle NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(NQDataDateFormat dateFormat) {
    switch (dateFormat) {
    case NQDataDateFormat::TwoDigitYear:
        return NQDateFormatterStyle::Short;
    case NQDataDateFormat::FourDigitYear:
        return NQDateFormatterStyle::Medium;
    case NQDataDateFormat::NoDate:
    case NQDataDateFormat::None:
        return NQDateFormatterStyle::None;
    }
    return NQDateFormatterStyle::None;
}

NQDateFormatterStyle NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(NQDataTimeFormat timeFormat) {
    switch (timeFormat) {
    case NQDataTimeFormat::Hours:
    case NQDataTimeFormat::HoursMinutes:
        return NQDateFormatterStyle::Short;
    case NQDataTimeFormat::HoursMinutesSeconds:
    case NQDataTimeFormat::HoursMinutesSecondsMillis:
        return NQDateFormatterStyle::Medium;
    case NQDataTimeFormat::None:
        return NQDateFormatterStyle::None;
    }
    return NQDateFormatterStyle::None;
}

std::string NQDateFormatter::stringFromDate(NQDate date) const {
    icu::UnicodeString text;
    std::scoped_lock lock(_impl->mutex);
    _impl->format->format(date.timeIntervalSince1970() * millisecondsPerSecond, text);
    return utf8(text);
}

std::optional<NQDate> NQDateFormatter::dateFromString(std::string_view text) const {
    if (text.empty()) {
        return std::nullopt;
    }
    const icu::UnicodeString unicodeText = unicode(text);
    icu::ParsePosition position(0);
    UDate milliseconds = 0;
    {
        std::scoped_lock lock(_impl->mutex);
        milliseconds = _impl->format->parse(unicodeText, position);
    }
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicodeText.length()) {
        return std::nullopt;
    }
    return NQDate::fromTimeIntervalSince1970(milliseconds / millisecondsPerSecond);
}

std::string NQDateFormatter::dateFormat() const {
    icu::UnicodeString pattern;
    std::scoped_lock lock(_impl->mutex);
    _impl->format->toPattern(pattern);
    return utf8(pattern);
}

std::string NQDateFormatter::calendarIdentifier() const {
    std::scoped_lock lock(_impl->mutex);
    const char* type = _impl->format->getCalendar()->getType();
    return type ? type : "";
}
