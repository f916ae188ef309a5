/*
 * Follows typed information from JSON metadata to its readers and into an archive. The factory
 * refuses metadata without a name or a known data type; otherwise the loader stores the settings
 * that apply under short property keys, and the getters supply defaults for absent ones. Two
 * tables check these stages apart: first what is stored, then what the field-information interface
 * answers, such as a date format worked out from a picture or a length. Later tests cover a
 * collection's item view, which does not own its collection, and archives refused for a missing
 * name or a wrong value.
 */
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainEnumValues.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using nqtest::json;

// Gives null when the metadata is refused, which the first test relies on and the table tests
// guard against.
std::shared_ptr<NQTypedObjectInfo> typedInfo(std::string_view metadata) {
    return NQTypedObjectInfo::typedObjectInfoFromMetadata(json(metadata));
}

TEST(NQTypedObjectInfo, IsBuiltOnlyWithAKnownDataTypeAndAName) {
    // No name, an empty name and an unknown type are each enough to give null, while keys are
    // matched in any letter case, as "name" and "TYPE" show below.
    EXPECT_EQ(typedInfo(R"({"Type": "Numeric"})"), nullptr);
    EXPECT_EQ(typedInfo(R"({"Name": "", "Type": "Numeric"})"), nullptr);
    EXPECT_EQ(typedInfo(R"({"Name": "Amount", "Type": "Money"})"), nullptr);
    auto info = typedInfo(R"({"name": "Amount", "TYPE": "Numeric", "description": "The amount"})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), "Amount");
    EXPECT_EQ(info->desc(), "The amount");
    EXPECT_EQ(info->dataType(), NQDataType::Numeric);
    // With nothing to store, the properties are absent altogether, not an empty dictionary.
    EXPECT_TRUE(info->properties().isAbsent());
}

TEST(NQTypedObjectInfo, TheLoaderStoresTheCompactProperties) {
    // Values are converted on the way in: the string "12" becomes the number 12, the string "true"
    // and the number 1 become true, and "medium" becomes 2. A plain domain name fills two entries,
    // the name in "bo" and the type 2 in "bot".
    auto info = typedInfo(R"({"Name": "Amount", "Type": "Numeric", "Length": "12", "Decimals": 2,
        "RegularExpression": "[0-9]+", "InputPicture": "ZZZ,ZZ9.99", "isPassword": true, "Signed": "true",
        "Suggest": 1, "MaximumUploadSize": "medium", "Domain": "Money"})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->properties(), json(R"({"l": 12, "dec": 2, "bo": "Money", "bot": 2, "rex": "[0-9]+",
        "p": "ZZZ,ZZ9.99", "pwd": true, "s": true, "sgt": true, "typeObjInfo.imageUploadRes": 2})"));
}

TEST(NQTypedObjectInfo, PropertiesFollowTheirEdgeRules) {
    // Each row must still build an object; only its stored properties differ. In these rows "bot"
    // is 1 or 2 when the based-on name comes from Domain, by object reference or plain name, and 3
    // or 4 for structured data with a TypeName. Outside structured data TypeName is ignored, so
    // Numeric with "Amounts" stores nothing, and neither does SDT without a TypeName.
    const struct {
        const char* metadata;
        const char* properties; // none: no properties at all
    } cases[] = {
        // A GUID never stores a length, an image does.
        {R"({"Name": "Id", "Type": "GUID", "Length": 40})", nullptr},
        {R"({"Name": "Photo", "Type": "Image", "Length": 40})", R"({"l": 40})"},
        // Negative or non-numeric lengths are no lengths.
        {R"({"Name": "Code", "Type": "Character", "Length": -3, "Decimals": "x"})", nullptr},
        // "picture" wins over "InputPicture"; an empty one is skipped.
        {R"({"Name": "Code", "Type": "Character", "picture": "", "InputPicture": "@!"})", R"({"p": "@!"})"},
        {R"({"Name": "Code", "Type": "Character", "picture": "XX", "InputPicture": "@!"})", R"({"p": "XX"})"},
        // The first present password key decides, false stores nothing.
        {R"({"Name": "Pin", "Type": "Character", "IsPassword": false, "isPassword": true})", nullptr},
        {R"({"Name": "Pin", "Type": "Character", "IsCollection": false})", nullptr},
        {R"({"Name": "Pins", "Type": "Character", "isCollection": "yes"})", R"({"ic": true})"},
        // Signed only for numbers.
        {R"({"Name": "Code", "Type": "Character", "Signed": true})", nullptr},
        // Upload sizes compare exactly.
        {R"({"Name": "Photo", "Type": "Image", "MaximumUploadSize": "Large"})", nullptr},
        {R"({"Name": "Photo", "Type": "Image", "MaximumUploadSize": "large"})",
         R"({"typeObjInfo.imageUploadRes": 1})"},
        // Based on: an object reference, a plain domain name, a reference to a kind with no based-on type.
        {R"({"Name": "Code", "Type": "Character", "Domain": "adbb33c9-0906-4971-833c-998de27e0676-CustomerId"})",
         R"({"bo": "CustomerId", "bot": 1})"},
        {R"({"Name": "Code", "Type": "Character", "domain": "Codes"})", R"({"bo": "Codes", "bot": 2})"},
        {R"({"Name": "Code", "Type": "Character", "Domain": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Logo"})",
         nullptr},
        // Structured data: the type name, as a business component for "nq_buscomp(_level)".
        {R"({"Name": "Items", "Type": "SDT", "TypeName": "Item", "IsCollection": true})",
         R"({"bo": "Item", "bot": 3, "ic": true})"},
        {R"({"Name": "Customer", "Type": "NQ_BUSCOMP_LEVEL", "TypeName": "Customer"})",
         R"({"bo": "Customer", "bot": 4})"},
        {R"({"Name": "Customer", "Type": "nq_buscomp", "TypeName": "Customer"})",
         R"({"bo": "Customer", "bot": 4})"},
        {R"({"Name": "Customer", "@domain": "447527b5-9210-4523-898b-5dccb17be60a-Address", "TypeName": "Address"})",
         R"({"bo": "Address", "bot": 3})"},
        {R"({"Name": "Customer", "Type": "SDT"})", nullptr},
        {R"({"Name": "Amount", "Type": "Numeric", "TypeName": "Amounts"})", nullptr},
    };
    for (const auto& testCase : cases) {
        auto info = typedInfo(testCase.metadata);
        ASSERT_NE(info, nullptr) << testCase.metadata;
        // A null expectation cannot be parsed as JSON, and absent properties are not the same as
        // an empty dictionary, so this case has a check of its own.
        if (testCase.properties) {
            EXPECT_EQ(info->properties(), json(testCase.properties)) << testCase.metadata;
        } else {
            EXPECT_TRUE(info->properties().isAbsent())
                << testCase.metadata << " " << info->properties().description();
        }
    }
}

// ---- Field information per data type ----

struct FieldInfoCase {
    const char* metadata;
    // The length the interface answers, which may differ from the metadata: a GUID given 40
    // answers 36, and a Date without a length answers 8.
    uint64_t length;
    uint64_t decimals;
    std::optional<std::string> picture;
    // For a Date, "99/99/9999" gives a four-digit year although the length is 8, while "9999"
    // settles nothing and leaves the length of 10 to decide.
    NQDataDateFormat dateFormat;
    // Without a picture the decimals decide: 2 gives hours, 5 adds minutes, 8 seconds and 12
    // milliseconds. A picture comes first, so "99/99/99 99" gives hours although the decimals are
    // 5.
    NQDataTimeFormat timeFormat;
};

// A DateTime picture settles the time in every row that has one, but not always the date. "99:99"
// with length 8 means no date, whereas the pictures with milliseconds leave the date to the
// length: 10 gives a four-digit year for "99:99:99.999", and 8 gives two digits even for
// "99/99/9999 99:99:99.999". An explicit length of 0 is kept, not replaced by 8, and means no
// date.
const FieldInfoCase fieldInfoCases[] = {
    {R"({"Name": "F", "Type": "Numeric", "Length": 10, "Decimals": 2, "InputPicture": "ZZZZZZ9.99"})", 10, 2,
     "ZZZZZZ9.99", NQDataDateFormat::None, NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Numeric"})", 0, 0, std::nullopt, NQDataDateFormat::None,
     NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Character", "Length": 40})", 40, 0, std::nullopt, NQDataDateFormat::None,
     NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "GUID", "Length": 40})", 36, 0, std::nullopt, NQDataDateFormat::None,
     NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Boolean"})", 0, 0, std::nullopt, NQDataDateFormat::None,
     NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Image"})", 0, 0, std::nullopt, NQDataDateFormat::None, NQDataTimeFormat::None},
    // Dates: the picture decides, else the length.
    {R"({"Name": "F", "Type": "Date"})", 8, 0, std::nullopt, NQDataDateFormat::TwoDigitYear,
     NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Date", "InputPicture": "99/99/9999"})", 8, 0, "99/99/9999",
     NQDataDateFormat::FourDigitYear, NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Date", "InputPicture": "99/99/99"})", 8, 0, "99/99/99",
     NQDataDateFormat::TwoDigitYear, NQDataTimeFormat::None},
    {R"({"Name": "F", "Type": "Date", "Length": 10, "InputPicture": "9999"})", 10, 0, "9999",
     NQDataDateFormat::FourDigitYear, NQDataTimeFormat::None},
    // Date-times: the default is length 8 and decimals 5.
    {R"({"Name": "F", "Type": "DateTime"})", 8, 5, std::nullopt, NQDataDateFormat::TwoDigitYear,
     NQDataTimeFormat::HoursMinutes},
    {R"({"Name": "F", "Type": "DateTime", "InputPicture": "99/99/9999 99:99:99"})", 8, 5,
     "99/99/9999 99:99:99", NQDataDateFormat::FourDigitYear, NQDataTimeFormat::HoursMinutesSeconds},
    {R"({"Name": "F", "Type": "DateTime", "InputPicture": "99/99/99 99"})", 8, 5, "99/99/99 99",
     NQDataDateFormat::TwoDigitYear, NQDataTimeFormat::Hours},
    {R"({"Name": "F", "Type": "DateTime", "InputPicture": "99:99"})", 8, 5, "99:99", NQDataDateFormat::NoDate,
     NQDataTimeFormat::HoursMinutes},
    {R"({"Name": "F", "Type": "DateTime", "Length": 10, "InputPicture": "99:99:99.999"})", 10, 5,
     "99:99:99.999", NQDataDateFormat::FourDigitYear, NQDataTimeFormat::HoursMinutesSecondsMillis},
    {R"({"Name": "F", "Type": "DateTime", "InputPicture": "99/99/9999 99:99:99.999"})", 8, 5,
     "99/99/9999 99:99:99.999", NQDataDateFormat::TwoDigitYear, NQDataTimeFormat::HoursMinutesSecondsMillis},
    {R"({"Name": "F", "Type": "DateTime", "Length": 0, "Decimals": 8})", 0, 8, std::nullopt,
     NQDataDateFormat::NoDate, NQDataTimeFormat::HoursMinutesSeconds},
    {R"({"Name": "F", "Type": "DateTime", "Length": 10, "Decimals": 2})", 10, 2, std::nullopt,
     NQDataDateFormat::FourDigitYear, NQDataTimeFormat::Hours},
    {R"({"Name": "F", "Type": "DateTime", "Decimals": 12})", 8, 12, std::nullopt,
     NQDataDateFormat::TwoDigitYear, NQDataTimeFormat::HoursMinutesSecondsMillis},
};

TEST(NQTypedObjectInfo, AnswersTheFieldInformationOfEachDataType) {
    for (const auto& testCase : fieldInfoCases) {
        std::shared_ptr<NQEntityDataFieldInfo> info = typedInfo(testCase.metadata);
        ASSERT_NE(info, nullptr) << testCase.metadata;
        EXPECT_EQ(info->entityDataFieldInfoLength(), testCase.length) << testCase.metadata;
        EXPECT_EQ(info->entityDataFieldInfoDecimals(), testCase.decimals) << testCase.metadata;
        EXPECT_EQ(info->entityDataFieldInfoInputPicture(), testCase.picture) << testCase.metadata;
        EXPECT_EQ(info->entityDataFieldInfoDateFormat(), testCase.dateFormat) << testCase.metadata;
        EXPECT_EQ(info->entityDataFieldInfoTimeFormat(), testCase.timeFormat) << testCase.metadata;
        // No row sets a password, a collection or a domain, so these answers are the same for all
        // rows and need no columns.
        EXPECT_EQ(info->entityDataFieldInfoSpecialDomain(), NQSpecialDomainType::None);
        EXPECT_EQ(info->entityDataFieldInfoSpecialDomainIfAny(), std::nullopt);
        EXPECT_FALSE(info->entityDataFieldInfoIsPassword());
        EXPECT_FALSE(info->entityDataFieldInfoIsCollection());
        EXPECT_EQ(info->entityDataFieldInfoBasedOnType(), NQBasedOnType::None);
        EXPECT_EQ(info->entityDataFieldInfoBasedOnInfo(), nullptr);
    }
}

TEST(NQTypedObjectInfo, FlagsAndUploadResolutionHaveDefaults) {
    auto plain = typedInfo(R"({"Name": "Photo", "Type": "Image"})");
    // Nothing is stored for the upload size here, so Large is the getter's own default; the second
    // object shows a stored size replacing it.
    EXPECT_EQ(plain->imageUploadResolution(), NQImageUploadResolutionType::Large);
    EXPECT_FALSE(plain->suggest());
    EXPECT_FALSE(plain->password());
    EXPECT_EQ(plain->regularExpression(), std::nullopt);
    auto small =
        typedInfo(R"({"Name": "Photo", "Type": "Image", "MaximumUploadSize": "small", "Suggest": true})");
    EXPECT_EQ(small->imageUploadResolution(), NQImageUploadResolutionType::Small);
    EXPECT_TRUE(small->suggest());
}

// ---- Collections ----

TEST(NQTypedObjectInfo, ACollectionAnswersForItsItems) {
    auto collection = typedInfo(R"({"Name": "Amounts", "Type": "Numeric", "Length": 10, "Decimals": 2,
        "IsCollection": true})");
    ASSERT_TRUE(collection->isCollection());
    auto item = collection->collectionItemFieldInfo();
    ASSERT_NE(item, nullptr);
    // Asking twice gives the same object, not a new view each time, and the interface's question
    // leads to it too.
    EXPECT_EQ(collection->collectionItemFieldInfo(), item);
    EXPECT_EQ(collection->entityDataFieldInfoCollectionItemFieldInfo(), item);
    // The item repeats the collection's type, length and decimals but denies being a collection,
    // so code that descends into items stops after one level.
    EXPECT_EQ(item->entityDataFieldInfoDataType(), NQDataType::Numeric);
    EXPECT_EQ(item->entityDataFieldInfoLength(), 10u);
    EXPECT_EQ(item->entityDataFieldInfoDecimals(), 2u);
    EXPECT_FALSE(item->entityDataFieldInfoIsCollection());
    EXPECT_FALSE(item->respondsToEntityDataFieldInfoCollectionItemFieldInfo());
    // The item view does not keep its collection alive.
    std::weak_ptr<NQTypedObjectInfo> weakCollection = collection;
    // Drops the last strong reference. The collection must go even though item is still held, and
    // item must then answer Unknown instead of reaching for an object that is gone.
    collection.reset();
    EXPECT_TRUE(weakCollection.expired());
    EXPECT_EQ(item->entityDataFieldInfoDataType(), NQDataType::Unknown);

    auto single = typedInfo(R"({"Name": "Amount", "Type": "Numeric"})");
    EXPECT_FALSE(single->isCollection());
    EXPECT_EQ(single->collectionItemFieldInfo(), nullptr);
    // Setting an item view is enough to make this a collection, although its metadata never said
    // so.
    single->setCollectionItemFieldInfo(std::make_shared<NQTypedObjectCollectionItemInfoWrapper>(single));
    EXPECT_TRUE(single->isCollection());
}

// ---- Archiving ----

TEST(NQTypedObjectInfo, RoundTripsEveryFieldThroughAnArchive) {
    auto info = NQDomainInfo::fromMetadata(json(R"({"Name": "Status", "Type": "Numeric", "Length": 1,
        "Description": "Order status", "Domain": "Base", "IsCollection": true, "InputPicture": "9",
        "EnumValues": [{"Description": "Open", "Value": 1}, {"Description": "Closed", "Value": 2}]})"));
    ASSERT_NE(info, nullptr);
    auto decoded = nqtest::roundTrip<NQDomainInfo>(info);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Status");
    EXPECT_EQ(decoded->desc(), "Order status");
    EXPECT_EQ(decoded->dataType(), NQDataType::Numeric);
    EXPECT_EQ(decoded->length(), 1u);
    EXPECT_EQ(decoded->inputPicture(), "9");
    EXPECT_EQ(decoded->basedOnName(), "Base");
    // "Base" is a plain name and not an object reference, so its type is Domain, and the type has
    // to survive along with the name.
    EXPECT_EQ(decoded->basedOnType(), NQBasedOnType::Domain);
    EXPECT_TRUE(decoded->isCollection());
    ASSERT_NE(decoded->enumValues(), nullptr);
    EXPECT_EQ(decoded->enumValues()->count(), 2u);
    EXPECT_EQ(decoded->enumValues()->descriptionForEnumValue(NQValue::integer(2)), "Closed");
    // Only the number of entries is compared here; the getters above check the main values one by
    // one.
    EXPECT_EQ(decoded->properties().size(), info->properties().size());
}

TEST(NQTypedObjectInfo, RefusesArchivesWithTheWrongFields) {
    using nqtest::decodeImpostor;
    // A name alone makes an archive that decodes, as the first check proves, so each later refusal
    // of an NQTypedObjectInfo is due to the one field added or left out.
    auto withName = [](NQKeyedArchiver& coder) { coder.encodeString("Amount", "name.nq"); };
    EXPECT_NE(decodeImpostor<NQTypedObjectInfo>("NQTypedObjectInfo", withName), nullptr);
    EXPECT_EQ(decodeImpostor<NQTypedObjectInfo>("NQTypedObjectInfo", [](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(decodeImpostor<NQTypedObjectInfo>("NQTypedObjectInfo",
                                                [&](NQKeyedArchiver& coder) {
                                                    withName(coder);
                                                    // The value is an integer, as the field needs, but
                                                    // 256 is not accepted as a data type.
                                                    coder.encodeInteger(256, "type.nq");
                                                }),
              nullptr);
    EXPECT_EQ(decodeImpostor<NQTypedObjectInfo>("NQTypedObjectInfo",
                                                [&](NQKeyedArchiver& coder) {
                                                    withName(coder);
                                                    // Here the key is right and the kind of value is
                                                    // wrong: text where a dictionary belongs.
                                                    coder.encodeString("l", "properties.nq");
                                                }),
              nullptr);
    EXPECT_EQ(decodeImpostor<NQAttributeInfo>("NQAttributeInfo",
                                              [&](NQKeyedArchiver& coder) {
                                                  withName(coder);
                                                  // Tried only on NQAttributeInfo: a derived class has
                                                  // to check its own values too, and 3 is refused.
                                                  coder.encodeInteger(3, "attst.nq");
                                              }),
              nullptr);
}

TEST(NQTypedObjectInfo, DescriptionListsTheTypedValues) {
    auto info =
        typedInfo(R"({"Name": "Photo", "Type": "Image", "Length": 3, "MaximumUploadSize": "actual"})");
    // Missing values print as nil, and the ">" straight after "actual size" shows that the upload
    // size comes last. The length of 3 appears because an image keeps its length.
    const std::string text = info->description();
    EXPECT_TRUE(text.starts_with("<<NQTypedObjectInfo>")) << text;
    EXPECT_NE(text.find("\n\tlength: 3"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\tinputPicture: nil"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\tmaxUploadSize: actual size>"), std::string::npos) << text;
}

} // namespace
