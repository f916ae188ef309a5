/*
 * Checks the conversions, version arithmetic and process-wide settings of NQUtilities. The
 * conversion tests are tables: a loop feeds each row's value to one or more functions and prints
 * that value when a row fails, so a new case needs only a new row. The tests of switches, device
 * and fatal errors touch state that is reached through static calls, so they run on the
 * NQUtilitiesState fixture, which is built anew for each test. The fatal error tests install a
 * RecordingLogger as the logger service and read its lines afterwards.
 */
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQScopedProcessLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

NQValue str(std::string_view text) { return NQValue::string(text); }

// Keeps the four arguments of a call together, in call order, so that a test can check type, level
// and console flag as well as the text. The message is copied into a std::string because a
// string_view need not outlive the call.
class RecordingLogger : public NQLoggerService {
public:
    struct Line {
        std::string message;
        int type;
        int level;
        bool console;
    };
    // Answers true so that a caller which asks before logging still sends its messages here.
    bool isLogEnabled() const override { return true; }
    void logMessage(std::string_view message, int type, int level, bool logToConsole) override {
        lines.push_back({std::string(message), type, level, logToConsole});
    }
    std::vector<Line> lines;
};

// Reads numbers under a locale whose decimal separator is a comma, where one is installed.
class CommaDecimalLocale : public NQScopedProcessLocale {
public:
    CommaDecimalLocale() : NQScopedProcessLocale(LC_NUMERIC, {"de_DE.UTF-8", "es_UY.UTF-8", "fr_FR.UTF-8"}) {}
};

} // namespace

TEST(NQUtilities, IntegerConversions) {
    // Must exist before the conversions run: "10,5" has to be refused and "10.0" read as 10 even
    // while the C library's own number parsing would expect a comma.
    CommaDecimalLocale locale;
    // An empty optional means the value has no exact reading in that type. So -7 has a signed
    // reading only, UINT64_MAX an unsigned one only, 2.5 has neither, and "1e3" gives 1000 in
    // both. Booleans, null, absent values and arrays do not count as numbers, and text must be a
    // number from its first character to its last: a leading space, a plus sign or a trailing
    // letter leaves none.
    const struct {
        NQValue value;
        std::optional<int64_t> integer;
        std::optional<uint64_t> unsignedInteger;
    } cases[] = {
        {NQValue::integer(42), 42, 42u},
        {NQValue::integer(-7), -7, std::nullopt},
        {NQValue::unsignedInteger(UINT64_MAX), std::nullopt, UINT64_MAX},
        {NQValue::real(3.0), 3, 3u},
        {NQValue::real(2.5), std::nullopt, std::nullopt},
        {NQValue::real(-0.0), 0, 0u},
        {NQValue::real(1e30), std::nullopt, std::nullopt},
        {NQValue::real(std::numeric_limits<double>::infinity()), std::nullopt, std::nullopt},
        {NQValue::real(std::numeric_limits<double>::quiet_NaN()), std::nullopt, std::nullopt},
        {str("40"), 40, 40u},
        {str("-3"), -3, std::nullopt},
        {str("18446744073709551615"), std::nullopt, UINT64_MAX},
        {str("18446744073709551616"), std::nullopt, std::nullopt}, // read as a real, beyond both ranges
        {str("1e3"), 1000, 1000u},
        {str("10.0"), 10, 10u},
        {str("10,5"), std::nullopt, std::nullopt},
        {str("1x"), std::nullopt, std::nullopt},
        {str(" 1"), std::nullopt, std::nullopt},
        {str("+1"), std::nullopt, std::nullopt},
        {str(""), std::nullopt, std::nullopt},
        {str("inf"), std::nullopt, std::nullopt},
        {NQValue::boolean(true), std::nullopt, std::nullopt},
        {NQValue::null(), std::nullopt, std::nullopt},
        {NQValue(), std::nullopt, std::nullopt},
        {NQValue::array({NQValue::integer(1)}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::integerNumberFromValue(c.value), c.integer) << c.value.description();
        // Both signed functions must agree on every row, including the rows without a result.
        EXPECT_EQ(NQUtilities::integerFromValue(c.value), c.integer) << c.value.description();
        EXPECT_EQ(NQUtilities::unsignedIntegerNumberFromValue(c.value), c.unsignedInteger) << c.value.description();
    }
}

TEST(NQUtilities, RealConversionsIgnoreTheProcessLocale) {
    CommaDecimalLocale locale;
    // Text beyond the range of a double, such as "1e400", gives none and not infinity, and "nan"
    // is no number either. Results are compared exactly, which works because the literal and the
    // converted value are the same double.
    const struct {
        NQValue value;
        std::optional<double> number;
    } cases[] = {
        {str("2.5"), 2.5},      {str("-0.125"), -0.125}, {str("2,5"), std::nullopt},
        {str("1e400"), std::nullopt}, {str("nan"), std::nullopt}, {NQValue::integer(3), 3.0},
        {NQValue::real(0.1), 0.1}, {NQValue::boolean(false), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::doubleNumberFromValue(c.value), c.number) << c.value.description();
    }
    EXPECT_EQ(NQUtilities::floatNumberFromValue(str("1.5")), 1.5f);
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so narrowing must give none
    // instead of infinity.
    EXPECT_EQ(NQUtilities::floatNumberFromValue(str("1e39")), std::nullopt);
}

TEST(NQUtilities, BooleanConversions) {
    // Words match in any letter case; other text is read as a number, where zero is false, so
    // "0.0" gives false and "1" gives true. A real is true when it is not zero, so 0.5 is not cut
    // down to false.
    const struct {
        NQValue value;
        std::optional<bool> reading; // none: no Boolean, so the default applies
    } cases[] = {
        {NQValue::boolean(true), true},
        {NQValue::boolean(false), false},
        {NQValue::integer(1), true},
        {NQValue::integer(0), false},
        {NQValue::real(0.5), true},
        {str("true"), true},
        {str("TRUE"), true},
        {str("Yes"), true},
        {str("false"), false},
        {str("NO"), false},
        {str("1"), true},
        {str("0"), false},
        {str("0.0"), false},
        {str("maybe"), std::nullopt},
        {str(""), std::nullopt},
        {NQValue::null(), std::nullopt},
        {NQValue(), std::nullopt},
        {NQValue::dictionary({}), std::nullopt},
    };
    for (const auto& c : cases) {
        // Each row runs with both defaults. "maybe" gives false and then true, which shows the
        // default coming through, while "NO" gives false both times because a reading wins over
        // the default.
        EXPECT_EQ(NQUtilities::boolFromValue(c.value), c.reading.value_or(false)) << c.value.description();
        EXPECT_EQ(NQUtilities::boolFromValue(c.value, true), c.reading.value_or(true)) << c.value.description();
        // This function gives true or nothing: a reading of false and a value with no reading both
        // end as an empty optional.
        EXPECT_EQ(NQUtilities::numberWithBoolIfTrueFromValue(c.value),
                  c.reading == true ? std::optional<bool>(true) : std::nullopt)
            << c.value.description();
    }
}

TEST(NQUtilities, StringConversions) {
    // Numbers take a short form without a zero fraction: 3.0 gives "3", and 0.1 gives "0.1" rather
    // than the long digits of its binary value. Infinity, null, absent values and containers have
    // no text.
    const struct {
        NQValue value;
        std::optional<std::string> text;
    } cases[] = {
        {str("abc"), "abc"},
        {str(""), ""},
        {NQValue::integer(-12), "-12"},
        {NQValue::unsignedInteger(UINT64_MAX), "18446744073709551615"},
        {NQValue::real(2.5), "2.5"},
        {NQValue::real(3.0), "3"},
        {NQValue::real(0.1), "0.1"},
        {NQValue::boolean(true), "true"},
        {NQValue::real(std::numeric_limits<double>::infinity()), std::nullopt},
        {NQValue::null(), std::nullopt},
        {NQValue(), std::nullopt},
        {NQValue::array({str("a")}), std::nullopt},
        {NQValue::dictionary({{"a", str("b")}}), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::stringFromObject(c.value), c.text) << c.value.description();
        // Derived from the same row: the empty string is a valid text for the check above but
        // becomes none here.
        const auto nonEmpty = c.text && !c.text->empty() ? c.text : std::nullopt;
        EXPECT_EQ(NQUtilities::nonEmptyStringFromObject(c.value), nonEmpty) << c.value.description();
    }
}

TEST(NQUtilities, ArrayFromObject) {
    // A list comes back unchanged and a single object is wrapped in a list of one, so a caller can
    // loop over either. An empty array stays an empty array, while absent and null both give an
    // absent value; the two outcomes must stay distinct.
    const NQValue list = NQValue::array({str("a"), str("b")});
    EXPECT_EQ(NQUtilities::arrayFromObject(list), list);
    const NQValue single = NQValue::dictionary({{"Name", str("x")}});
    EXPECT_EQ(NQUtilities::arrayFromObject(single), NQValue::array({single}));
    EXPECT_EQ(NQUtilities::arrayFromObject(NQValue::array({})), NQValue::array({}));
    EXPECT_TRUE(NQUtilities::arrayFromObject(NQValue()).isAbsent());
    EXPECT_TRUE(NQUtilities::arrayFromObject(NQValue::null()).isAbsent());
}

TEST(NQUtilities, ConnectivitySupportFromValue) {
    // Names match in any letter case, and the numbers 1 and 2 mean Online and Offline, with 2 also
    // accepted as text. Other numbers, unknown words and absent values fall back to Inherit.
    const struct {
        NQValue value;
        NQConnectivitySupportType type;
    } cases[] = {
        {str("Online"), NQConnectivitySupportType::Online},
        {str("offline"), NQConnectivitySupportType::Offline},
        {str("2"), NQConnectivitySupportType::Offline},
        {NQValue::integer(1), NQConnectivitySupportType::Online},
        {NQValue::integer(3), NQConnectivitySupportType::Inherit},
        {NQValue::integer(-1), NQConnectivitySupportType::Inherit},
        {str("Sometimes"), NQConnectivitySupportType::Inherit},
        {NQValue(), NQConnectivitySupportType::Inherit},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::connectivitySupportFromValue(c.value), c.type) << c.value.description();
    }
}

TEST(NQUtilities, ComparaVersionString) {
    // Parts compare as numbers: 1.10 is above 1.9 because 10 is above 9, and 015 equals 15. A
    // missing part counts as 0, so "15.0" equals "15.0.0" and the empty string equals "0". The
    // long rows of nines exceed 64 bits and differ in the last digit only, so a part cannot simply
    // be parsed into an integer. A letter after the digits ranks above no letter.
    const struct {
        std::string_view a;
        std::string_view b;
        int order;
    } cases[] = {
        {"15.0.1", "15.0.1", 0},
        {"15.0", "15.0.0", 0},
        {"15", "15.0.1", -1},
        {"1.10", "1.9", 1},
        {"2.0", "10.0", -1},
        {"015.1", "15.1", 0},
        {"16.0.0", "15.9.9", 1},
        {"1.0b", "1.0a", 1},
        {"1.0a", "1.0", 1},
        {"99999999999999999999999", "99999999999999999999998", 1},
        {"", "0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::comparaVersionString(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, so every row also checks the opposite order.
        EXPECT_EQ(NQUtilities::comparaVersionString(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(NQUtilities, NumericRepresentationFromVersionString) {
    // The first part fills the upper 32 bits, the second bits 16 to 31 and the third bits 0 to 15:
    // "17.4.1" is 17 * 2^32 + 4 * 65536 + 1. A fourth part is dropped. A part too wide for its
    // field gives none, since 65536 in second place would otherwise spill into the first part.
    const struct {
        std::string_view version;
        std::optional<uint64_t> number;
    } cases[] = {
        {"17", uint64_t{17} << 32},
        {"17.4", (uint64_t{17} << 32) | (4u << 16)},
        {"17.4.1", (uint64_t{17} << 32) | (4u << 16) | 1u},
        {"17.4.1.9", (uint64_t{17} << 32) | (4u << 16) | 1u},
        {"4294967295.65535.65535", UINT64_MAX},
        {"4294967296", std::nullopt},
        {"1.65536", std::nullopt},
        {"17.", std::nullopt},
        {"", std::nullopt},
        {"17.a", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::numericRepresentationFromVersionString(c.version), c.number) << c.version;
    }
    // The packed numbers keep version order under plain integer comparison: 15 in the upper half
    // outweighs 13 with a 9 below it.
    EXPECT_LT(*NQUtilities::numericRepresentationFromVersionString("13.9"),
              *NQUtilities::numericRepresentationFromVersionString("15"));
}

// Gives each test its own scoped objects for settings that live behind static calls. The tests
// rely on this starting point: switches off, no fatal error handler, and a phone whose system
// version packs to 17 in the upper half.
class NQUtilitiesState : public ::testing::Test {
protected:
    NQScopedUtilitiesSwitches switches;
    NQScopedFatalErrorHandler fatalErrorHandler{nullptr};
    NQScopedLoggerService loggerService{nullptr};
    NQScopedDevice device;
};

TEST_F(NQUtilitiesState, SwitchesAreOffUntilSet) {
    EXPECT_FALSE(NQUtilities::isZMW());
    EXPECT_FALSE(NQUtilities::isZMWApp());
    EXPECT_FALSE(NQUtilities::showDeveloperInfo());
    NQUtilities::setIsZMW(true);
    NQUtilities::setShowDeveloperInfo(true);
    EXPECT_TRUE(NQUtilities::isZMW());
    // The two switches are independent, so setting one must leave the other off.
    EXPECT_FALSE(NQUtilities::isZMWApp());
    EXPECT_TRUE(NQUtilities::showDeveloperInfo());
    NQUtilities::resetSwitches();
    EXPECT_FALSE(NQUtilities::isZMW());
    EXPECT_FALSE(NQUtilities::showDeveloperInfo());
}

TEST_F(NQUtilitiesState, DeviceQueries) {
    EXPECT_FALSE(NQUtilities::currentDeviceIPAD());
    EXPECT_TRUE(NQUtilities::currentDeviceIPHONE());
    EXPECT_EQ(NQUtilities::deviceSystemVersion(), uint64_t{17} << 32);
    NQDevice::setKind(NQDeviceKind::Tablet);
    NQDevice::setSystemVersion("16.4.1");
    EXPECT_TRUE(NQUtilities::currentDeviceIPAD());
    EXPECT_FALSE(NQUtilities::currentDeviceIPHONE());
    EXPECT_EQ(NQUtilities::deviceSystemVersion(), *NQUtilities::numericRepresentationFromVersionString("16.4.1"));
    // A version that cannot be packed reads as 0; the number of the version set before it must not
    // linger.
    NQDevice::setSystemVersion("beta");
    EXPECT_EQ(NQUtilities::deviceSystemVersion(), 0u);
}

TEST_F(NQUtilitiesState, FatalErrorsAreLoggedWithoutAHandler) {
    auto logger = std::make_shared<RecordingLogger>();
    NQFoundationServices::setLoggerService(logger);
    NQUtilities::tryRecoverFatalError("Based on name should be not nil for based on type 2");
    // The percent sequences are plain text: the log line and the developer description must both
    // show them unchanged, so the message must never be used as a format string. Unlike the
    // recovering call above, this one also returns a model error, with code 0, for the caller to
    // pass on.
    const NQError error = NQUtilities::tryHandleFatalError("Decoded model info has invalid type: %@ %d");
    ASSERT_EQ(logger->lines.size(), 2u);
    EXPECT_EQ(logger->lines[0].message, "Fatal error: Based on name should be not nil for based on type 2");
    EXPECT_EQ(logger->lines[0].type, 0);
    EXPECT_EQ(logger->lines[0].level, 1);
    EXPECT_TRUE(logger->lines[0].console);
    EXPECT_EQ(logger->lines[1].message, "Fatal error: Decoded model info has invalid type: %@ %d");
    EXPECT_EQ(error.domain(), NQModelErrorDomain);
    EXPECT_EQ(error.code(), 0);
    EXPECT_EQ(error.developerDescription(), "Decoded model info has invalid type: %@ %d");
}

TEST_F(NQUtilitiesState, FatalErrorHandlerTakesTheReports) {
    auto logger = std::make_shared<RecordingLogger>();
    NQFoundationServices::setLoggerService(logger);
    std::vector<std::string> reports;
    // The handler captures a local vector by reference, so it must not be called after this test.
    // While it is set the logger receives nothing; once it is replaced by nullptr below, the third
    // report goes to the logger again and the count becomes 1.
    NQUtilities::setFatalErrorHandler([&](std::string_view message) { reports.emplace_back(message); });
    NQUtilities::tryRecoverFatalError("first");
    EXPECT_EQ(NQUtilities::tryHandleFatalError("second").developerDescription(), "second");
    EXPECT_EQ(reports, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(logger->lines.empty());
    NQUtilities::setFatalErrorHandler(nullptr);
    NQUtilities::tryRecoverFatalError("third");
    EXPECT_EQ(logger->lines.size(), 1u);
}
