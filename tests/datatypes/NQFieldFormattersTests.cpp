/*
 * Checks which formatter a field's metadata leads to, and how the entity helpers classify fields.
 * The formatter tests run with Spanish as the current language, build a field from JSON, ask for
 * its formatter and compare the text it produces, so separators and digit limits are tested
 * together. A null formatter is the answer for a null field or one of an unsuitable type. The last
 * two tests need no language; the time-zone one depends on the current model instead, which it
 * swaps as it goes.
 */
#include "NQFoundation/calendar/NQCalendar.h"
#include "NQFoundation/formatting/NQDateFormatter.h"
#include "NQFoundation/formatting/NQNumberFormatter.h"
#include "NQObjectsModel/datatypes/NQDateFormatter+FieldInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/datatypes/NQNumberFormatter+FieldInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "calendar/NQCalendarTestSupport.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using nqtest::json;

// Goes through the metadata reader, so the tests cover how Length, Decimals and InputPicture are
// read as well as how they are used.
std::shared_ptr<NQEntityDataFieldInfo> field(std::string_view metadata) {
    return NQTypedObjectInfo::typedObjectInfoFromMetadata(json(metadata));
}

// A date-time field whose adopter gives no time format.
class DateTimeWithoutTimeFormat : public NQTypedObjectInfo {
public:
    DateTimeWithoutTimeFormat()
        : NQTypedObjectInfo("Moment", NQDataType::DateTime, std::nullopt, NQValue()) {}
    // Overrides the format itself, because the test needs a field that is a DateTime by type and
    // yet has no time format.
    NQDataTimeFormat timeFormat() const override { return NQDataTimeFormat::None; }
};

// The current language is Spanish (es_UY).
class NQFieldFormatters : public nqtest::CurrentLanguageTest {
protected:
    // The resources are made current first and the language is chosen on them afterwards. The
    // fatal assertion keeps the test body from running in the wrong language.
    void SetUp() override {
        auto resources =
            NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
        makeCurrent(resources);
        ASSERT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    }
};

// The picture fixes the shape and the locale the symbols: under es_UY the picture's comma comes
// out as a dot and its dot as a comma, so 1234.5 reads 1.234,50, with the second decimal filled
// in.
TEST_F(NQFieldFormatters, ANumericFieldGetsItsPicturesFormatterElseADigitLimitedOne) {
    auto pictured = numberFormatterForNQEntityDataFieldInfo(field(
        R"({"Name": "Price", "Type": "Numeric", "Length": 10, "Decimals": 2, "InputPicture": "ZZZ,ZZ9.99"})"));
    ASSERT_NE(pictured, nullptr);
    EXPECT_EQ(pictured->localeIdentifier(), "es_UY");
    EXPECT_EQ(pictured->stringFromNumber(1234.5), "1.234,50");

    // This picture describes no number layout, so the limits come from Length and Decimals. The
    // integer limit is the full Length of 6, not 6 less the 3 decimals.
    auto limited = numberFormatterForNQEntityDataFieldInfo(
        field(R"({"Name": "Price", "Type": "Numeric", "Length": 6, "Decimals": 3, "InputPicture": "@!"})"));
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(limited->maximumFractionDigits(), 3u);
    EXPECT_EQ(limited->maximumIntegerDigits(), 6u);
    EXPECT_EQ(limited->stringFromNumber(2.12345), "2,123");

    // The data type decides before the picture does: a numeric picture on a Character field gives
    // no formatter.
    EXPECT_EQ(numberFormatterForNQEntityDataFieldInfo(
                  field(R"({"Name": "Name", "Type": "Character", "InputPicture": "ZZ9"})")),
              nullptr);
    EXPECT_EQ(numberFormatterForNQEntityDataFieldInfo(nullptr), nullptr);
}

// One moment, 29 February 2024 at 13:45:30, is formatted in three ways, so each expected text
// shows which parts the field's formats keep.
TEST_F(NQFieldFormatters, DateFieldsGetADateFormatterFromTheirFormats) {
    NQDateComponents components;
    components.year = 2024;
    components.month = 2;
    components.day = 29;
    components.hour = 13;
    components.minute = 45;
    components.second = 30;
    const NQDate date = *NQCalendar::nqCalendar().dateFromComponents(components);

    auto dateOnly = dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
        field(R"({"Name": "Day", "Type": "Date", "InputPicture": "99/99/9999"})"), false);
    ASSERT_NE(dateOnly, nullptr);
    EXPECT_EQ(dateOnly->stringFromDate(date), "29/02/2024");
    EXPECT_EQ(dateOnly->localeIdentifier(), "es_UY");

    // The picture has a two-digit year and no seconds, so 2024 is cut to 24 and the 30 seconds are
    // dropped.
    auto dateTime = dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
        field(R"({"Name": "At", "Type": "DateTime", "InputPicture": "99/99/99 99:99"})"), false);
    ASSERT_NE(dateTime, nullptr);
    EXPECT_EQ(dateTime->stringFromDate(date), "29/02/24, 13:45");

    // With no picture, Length and Decimals choose the parts. Length 0 leaves out the day, and
    // Decimals 12 adds seconds and milliseconds.
    auto milliseconds = dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
        field(R"({"Name": "At", "Type": "DateTime", "Length": 0, "Decimals": 12})"), false);
    ASSERT_NE(milliseconds, nullptr);
    EXPECT_EQ(milliseconds->stringFromDate(date), "13:45:30,000");

    // Being a DateTime is not enough; without a time format there is no formatter.
    EXPECT_EQ(dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
                  std::make_shared<DateTimeWithoutTimeFormat>(), false),
              nullptr);
    EXPECT_EQ(dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
                  field(R"({"Name": "Price", "Type": "Numeric"})"), false),
              nullptr);
    EXPECT_EQ(dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(nullptr, true), nullptr);
}

// A collection counts as SDT data even when its items are plain numbers, so this answer does not
// mean that the field has an SDT type. A null field is accepted and gives false.
TEST(NQEntityHelperFieldInfo, ClassifiesFields) {
    auto items = field(R"({"Name": "Items", "Type": "SDT", "TypeName": "Item"})");
    auto numbers = field(R"({"Name": "Numbers", "Type": "Numeric", "IsCollection": true})");
    auto photo = field(R"({"Name": "Photo", "Type": "Image"})");
    EXPECT_TRUE(NQEntityHelper::fieldInfoIsSDTData(items));
    EXPECT_TRUE(NQEntityHelper::fieldInfoIsSDTData(numbers));
    EXPECT_FALSE(NQEntityHelper::fieldInfoIsSDTData(photo));
    EXPECT_FALSE(NQEntityHelper::fieldInfoIsSDTData(nullptr));
    EXPECT_TRUE(NQEntityHelper::isImageFieldInfo(photo));
    EXPECT_FALSE(NQEntityHelper::isImageFieldInfo(numbers));
}

// Conversion needs three things at once: a DateTime field, a Length other than 0, and a current
// model whose settings ask for it. Each false case takes away one of them or passes no field.
TEST(NQEntityHelperFieldInfo, TimeZonesAreConvertedForDateTimesWithALengthWhenTheSettingsSaySo) {
    auto moment = field(R"({"Name": "At", "Type": "DateTime", "Length": 8})");
    auto timeOnly = field(R"({"Name": "At", "Type": "DateTime", "Length": 0})");
    auto day = field(R"({"Name": "Day", "Type": "Date", "Length": 8})");
    NQScopedCurrentModel none;
    EXPECT_FALSE(NQEntityHelper::shouldConvertTimeZonesForFieldInfo(moment));
    {
        // Lives in its own block, so this model stops being current before the next one is set.
        // The scoped objects have to end in the reverse of the order they were made.
        NQScopedCurrentModel current(nqtest::modelConvertingTimesFromUTC(false));
        EXPECT_FALSE(NQEntityHelper::shouldConvertTimeZonesForFieldInfo(moment));
    }
    NQScopedCurrentModel current(nqtest::modelConvertingTimesFromUTC(true));
    EXPECT_TRUE(NQEntityHelper::shouldConvertTimeZonesForFieldInfo(moment));
    EXPECT_FALSE(NQEntityHelper::shouldConvertTimeZonesForFieldInfo(timeOnly));
    EXPECT_FALSE(NQEntityHelper::shouldConvertTimeZonesForFieldInfo(day));
    EXPECT_FALSE(NQEntityHelper::shouldConvertTimeZonesForFieldInfo(nullptr));
}

} // namespace
