#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQConnectivitySupportType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class NQURL;

// Conversions of metadata values, version strings and process-wide queries.
//
// How values convert:
// - Absent and null are no value: every conversion gives none (or the default).
// - Numbers: integers and reals, and strings whose whole text is a decimal
//   number ("42", "-7", "2.5", "1e3"; no spaces, no "+", no "1x"), read the
//   same way in every process locale. A conversion to an integer takes a real
//   only when it is integral and in range; non-finite numbers are refused.
//   Booleans are not numbers.
// - Booleans: a Boolean is itself; a number is true when it is not zero; the
//   strings "true"/"yes" and "false"/"no" (any letter case) and numeric
//   strings read likewise. Anything else reads as no Boolean (the default).
// - Strings: a string is itself; a number is its decimal text (reals in the
//   shortest form that reads back the same: "2.5", "3"); a Boolean is "true"
//   or "false". Arrays, dictionaries, data, dates and objects give none.
// The domain of the errors an application server describes in its answers.
extern const std::string NQApplicationServerErrorDomain;

class NQUtilities {
public:
    NQUtilities() = delete;

    // An array as it is; any other value as an array of one; none (absent) for no value.
    static NQValue arrayFromObject(const NQValue& value);
    // The text as a URL; when it does not parse as written, with what a URL
    // cannot hold percent-escaped (escapes already there stay). None when
    // even that does not parse. (NQUtilities+URL.cpp)
    static std::optional<NQURL> urlFromMaybeEscapedURLString(std::string_view text);
    static std::optional<std::string> stringFromObject(const NQValue& value);
    // As stringFromObject, and none for the empty string.
    static std::optional<std::string> nonEmptyStringFromObject(const NQValue& value);

    // False when the value reads as no Boolean.
    static bool boolFromValue(const NQValue& value);
    static bool boolFromValue(const NQValue& value, bool defaultValue);
    // True when the value reads as true, else none.
    static std::optional<bool> numberWithBoolIfTrueFromValue(const NQValue& value);

    static std::optional<int64_t> integerNumberFromValue(const NQValue& value);
    // Refuses negative numbers.
    static std::optional<uint64_t> unsignedIntegerNumberFromValue(const NQValue& value);
    static std::optional<int64_t> integerFromValue(const NQValue& value);
    static std::optional<double> doubleNumberFromValue(const NQValue& value);
    // None also when the number is beyond the range of a float.
    static std::optional<float> floatNumberFromValue(const NQValue& value);

    // The metadata value "idConnectivitySupport": a name of the enumeration or
    // its code (0 to 2); anything else is Inherit.
    static NQConnectivitySupportType connectivitySupportFromValue(const NQValue& value);

    // The format with each placeholder "%1" to "%9" replaced by the text of
    // that value (stringFromObject; empty when it has none). A placeholder
    // without a value, and every other character, stay as written: the format
    // is never read as a printf format, so texts from metadata are safe here.
    static std::string stringWithNQFormat(std::string_view format, std::span<const NQValue> values);

    // ---- Literal texts (NQUtilities+Quotes.cpp) ----

    // The text inside its enclosing quotes: a text of at least two characters
    // that begins and ends with the same quote character (" or ') loses both;
    // a "!" just before the opening quote (!"text") goes with them. Any other
    // text is answered unchanged. hasQuotes (when given) tells whether quotes
    // were removed; isTranslatable (when given) whether the text is one to
    // translate: quoted, not marked with "!" (before the quotes or as the
    // first character inside them), and not empty.
    static std::string stringByRemovingEnclosingQuotes(std::string_view text, bool* hasQuotes = nullptr,
                                                       bool* isTranslatable = nullptr);

    // Dotted versions compared component by component: numerically where a
    // component starts with digits, the rest of the component as text; a
    // missing component counts as 0 ("15.0" equals "15.0.0", "1.10" is after
    // "1.9"). -1 when version is before toVersion, 0 when equal, 1 when after.
    static int comparaVersionString(std::string_view version, std::string_view toVersion);
    // "major[.minor[.patch[...]]]", all decimal, as one number that orders as
    // the versions do: major << 32 | minor << 16 | patch (components after the
    // third are ignored). None when the text is not such a version or a
    // component is too large (major above 2^32 - 1, minor or patch above 65535).
    static std::optional<uint64_t> numericRepresentationFromVersionString(std::string_view version);

    // Process-wide switches, off until the host turns them on. isZMW: a
    // prototyping host is running a prototyped application; isZMWApp: the
    // process is the prototyping host application; showDeveloperInfo: errors
    // carry their developer details.
    static bool isZMW();
    static void setIsZMW(bool value);
    static bool isZMWApp();
    static void setIsZMWApp(bool value);
    static bool showDeveloperInfo();
    static void setShowDeveloperInfo(bool value);
    // All switches off again (for tests).
    static void resetSwitches();

    // From NQDevice.
    static bool currentDeviceIPAD();
    static bool currentDeviceIPHONE();
    // The device's system version in numeric form; 0 when it does not read as a version.
    static uint64_t deviceSystemVersion();

    // Report a broken invariant that the caller goes past. The report goes to
    // the fatal-error handler when the host has set one (a debugging host may
    // stop there), else to the logger service as "Fatal error: " and the
    // message (type 0, level 1, console on).
    static void tryRecoverFatalError(std::string_view message);
    // The same report; answers the model error carrying the message.
    static NQError tryHandleFatalError(std::string_view message);
    // An empty function removes the handler. Safe from any thread; the
    // handler runs on the reporting thread.
    using FatalErrorHandler = std::function<void(std::string_view message)>;
    static void setFatalErrorHandler(FatalErrorHandler handler);

    // ---- Application-server answers (NQUtilities+ResponseData.cpp) ----

    // The error an application server's answer body describes: a JSON object
    // whose "error" member is an object with a non-empty string "message"
    // (and, optionally, a "code"). The error is of NQApplicationServerErrorDomain,
    // its code the "code" when that is an integer (or integer text), else 0;
    // the message is its localized description. Any other body describes none.
    static std::optional<NQError> errorFromResponseData(std::span<const uint8_t> data);
};
