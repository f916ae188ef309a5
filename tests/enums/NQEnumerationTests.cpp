/*
 * Pins down the conversions between the enumerations, their numeric codes, their words and their
 * object identifiers. Most tests run a table of cases through one conversion and, where there is
 * one, its inverse. Words are matched as a whole and without regard to case. What an unrecognised
 * input gives differs by type: an Unknown or None member, a default member, or an empty optional,
 * and callers have to handle the one that applies.
 */
#include "NQFoundation/enums/NQBasedOnType.h"
#include "NQFoundation/enums/NQConnectivitySupportType.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/enums/NQParameterKind.h"
#include "NQFoundation/enums/NQSpecialDomainType.h"

#include <gtest/gtest.h>

#include <cstdint>

// The codes have gaps, such as 7 to 9 and 10 to 14, so they are fixed values and not positions;
// inserting or reordering members must not shift them.
TEST(NQDataType, CodesAndNames) {
    const struct {
        std::string_view name;
        uint8_t code;
    } cases[] = {
        {"Numeric", 0}, {"Character", 1}, {"Date", 2}, {"DateTime", 3}, {"VarChar", 4},
        {"LongVarChar", 5}, {"Boolean", 6}, {"GUID", 7}, {"Image", 9}, {"SDT", 10}, {"Geography", 14},
    };
    for (const auto& c : cases) {
        const NQDataType dataType = NQDataTypeFromString(c.name);
        EXPECT_EQ(static_cast<uint8_t>(dataType), c.code) << c.name;
        EXPECT_EQ(NSStringFromNQDataType(dataType), c.name);
    }
}

// The type decides when it is recognised, and the type name is consulted otherwise: "Other" with
// "Date" gives Date, while "Other" with "Customer" gives Unknown. A size is not understood here,
// so "Numeric(10.2)" is Unknown; NQDataTypeWithInfoFromString handles that form.
TEST(NQDataTypeFromString, TypeThenTypeName) {
    const struct {
        std::string_view type;
        std::optional<std::string_view> typeName;
        NQDataType dataType;
    } cases[] = {
        {"numeric", std::nullopt, NQDataType::Numeric},
        {"VARCHAR", std::nullopt, NQDataType::VarChar},
        {"Bitmap", std::nullopt, NQDataType::Image},
        {"nq_buscomp_level", "Customer.Level1", NQDataType::StructuredDataType},
        {"Other", "Date", NQDataType::Date},
        {"Other", "Customer", NQDataType::Unknown},
        {"Other", std::nullopt, NQDataType::Unknown},
        {"Unknown", std::nullopt, NQDataType::Unknown},
        {"", std::nullopt, NQDataType::Unknown},
        {"Numeric(10.2)", std::nullopt, NQDataType::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQDataTypeFromString(c.type, c.typeName), c.dataType) << c.type;
    }
    EXPECT_EQ(NSStringFromNQDataType(NQDataType::Unknown), "Unknown");
    // A value without a member is written as its number, which keeps it recognisable in messages.
    EXPECT_EQ(NSStringFromNQDataType(static_cast<NQDataType>(200)), "200");
}

// Either a dot or a comma separates length from decimals, so "Numeric(10.2)" and "Numeric(10,2)"
// both give 10 and 2. Parsing is all or nothing: a bad size makes the type Unknown too and leaves
// both numbers empty, even where the word before the bracket is valid. The twenty nines are
// refused because they exceed the largest uint64_t, 18446744073709551615.
TEST(NQDataTypeWithInfoFromString, SizesAndRefusals) {
    const struct {
        std::string_view text;
        NQDataType dataType;
        // Empty means that the text gave no size, which differs from a size of zero.
        std::optional<uint64_t> length;
        std::optional<uint64_t> decimals;
    } cases[] = {
        {"Numeric(10.2)", NQDataType::Numeric, 10u, 2u},
        {"Numeric(10,2)", NQDataType::Numeric, 10u, 2u},
        {"VarChar(40)", NQDataType::VarChar, 40u, std::nullopt},
        {"Date", NQDataType::Date, std::nullopt, std::nullopt},
        {"Numeric()", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"Numeric(10", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"Numeric(-1)", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"Numeric(1x)", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"Numeric(10.)", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"Numeric(99999999999999999999)", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"Customer(3)", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"(3)", NQDataType::Unknown, std::nullopt, std::nullopt},
        {"", NQDataType::Unknown, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const NQDataTypeWithInfo info = NQDataTypeWithInfoFromString(c.text);
        EXPECT_EQ(info.dataType, c.dataType) << c.text;
        EXPECT_EQ(info.length, c.length) << c.text;
        EXPECT_EQ(info.decimals, c.decimals) << c.text;
    }
}

TEST(NQObjectType, IdentifiersAndWords) {
    const struct {
        NQObjectType type;
        uint8_t code;
        std::string_view identifier;
        std::string_view word;
    } cases[] = {
        {NQObjectType::Image, 1, NQObjectTypeIdentifierImage, "Image"},
        {NQObjectType::Dashboard, 2, NQObjectTypeIdentifierDashboard, "Menu"},
        {NQObjectType::WorkWith, 3, NQObjectTypeIdentifierWorkWith, "WorkWith"},
        {NQObjectType::Panel, 4, NQObjectTypeIdentifierPanel, "Panel"},
        {NQObjectType::BusinessComponent, 5, NQObjectTypeIdentifierBusinessComponent, "BusinessComponent"},
        {NQObjectType::Attribute, 6, NQObjectTypeIdentifierAttribute, "Attribute"},
        {NQObjectType::Domain, 7, NQObjectTypeIdentifierDomain, "Domain"},
        {NQObjectType::Theme, 10, NQObjectTypeIdentifierTheme, "Theme"},
        {NQObjectType::StructuredDataType, 11, NQObjectTypeIdentifierStructuredDataType, "SDT"},
        {NQObjectType::Procedure, 13, NQObjectTypeIdentifierProcedure, "Procedure"},
        {NQObjectType::DesignSystem, 15, NQObjectTypeIdentifierDesignSystem, "DesignSystem"},
    };
    // Each row goes both ways, identifier to type and back and word to type and back, so within
    // the table no two types may share an identifier or a word.
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint8_t>(c.type), c.code) << c.word;
        EXPECT_EQ(NQObjectTypeFromIdentifier(c.identifier), c.type) << c.word;
        EXPECT_EQ(NQObjectTypeIdentifierForType(c.type), c.identifier) << c.word;
        EXPECT_EQ(NQObjectTypeFromString(c.word), c.type) << c.word;
        EXPECT_EQ(NSStringFromNQObjectType(c.type), c.word);
    }
    // DataProvider shares the identifier of Procedure, so it cannot be a row above: the identifier
    // reads back as Procedure, and only the word tells the two apart.
    EXPECT_EQ(NQObjectTypeIdentifierForType(NQObjectType::DataProvider), NQObjectTypeIdentifierProcedure);
    EXPECT_EQ(NQObjectTypeFromString("DataProvider"), NQObjectType::DataProvider);
    // Dashboard is written as "Menu" but is also read from its own name, in any case.
    EXPECT_EQ(NQObjectTypeFromString("dashboard"), NQObjectType::Dashboard);
    EXPECT_EQ(NQObjectTypeFromString("WorkWithPlus"), NQObjectType::None);
    EXPECT_EQ(NQObjectTypeIdentifierForType(NQObjectType::None), std::nullopt);
    // An identifier that matches no type gives an empty optional, whereas an unknown word gives
    // None.
    EXPECT_EQ(NQObjectTypeFromIdentifier("15CF49B5-FC38-4899-91B5-395D02D79889"), std::nullopt);
    EXPECT_EQ(NSStringFromNQObjectType(NQObjectType::None), "None");
}

TEST(NQBasedOnType, FromObjectIdentifier) {
    EXPECT_EQ(NQBasedOnTypeFromObjectId(NQObjectTypeIdentifierAttribute), NQBasedOnType::Attribute);
    EXPECT_EQ(NQBasedOnTypeFromObjectId(NQObjectTypeIdentifierDomain), NQBasedOnType::Domain);
    EXPECT_EQ(NQBasedOnTypeFromObjectId(NQObjectTypeIdentifierStructuredDataType), NQBasedOnType::StructuredDataType);
    EXPECT_EQ(NQBasedOnTypeFromObjectId(NQObjectTypeIdentifierBusinessComponent), NQBasedOnType::BusinessComponent);
    // Image is a valid object type but not one that something can be based on, so it gives None
    // just as malformed text does.
    EXPECT_EQ(NQBasedOnTypeFromObjectId(NQObjectTypeIdentifierImage), NQBasedOnType::None);
    EXPECT_EQ(NQBasedOnTypeFromObjectId("not an identifier"), NQBasedOnType::None);
    EXPECT_EQ(static_cast<uint8_t>(NQBasedOnType::BusinessComponent), 4);
}

// Text that is not one of the three words falls back to InOut; "input" shows that a word merely
// beginning with "in" is not taken as In.
TEST(NQParameterKind, NamesAndDefault) {
    const struct {
        std::string_view text;
        NQParameterKind kind;
    } cases[] = {
        {"in", NQParameterKind::In}, {"OUT", NQParameterKind::Out}, {"InOut", NQParameterKind::InOut},
        {"", NQParameterKind::InOut}, {"input", NQParameterKind::InOut},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQParameterKindFromString(c.text), c.kind) << c.text;
    }
    // With InOut at zero, a zero-initialised kind agrees with the fallback for unknown text.
    EXPECT_EQ(static_cast<uint8_t>(NQParameterKind::InOut), 0);
    EXPECT_EQ(NSStringFromNQParameterKind(NQParameterKind::Out), "out");
    EXPECT_EQ(NSStringFromNQParameterKind(static_cast<NQParameterKind>(9)), "9");
}

TEST(NQSpecialDomainType, FromDomainName) {
    EXPECT_EQ(NQSpecialDomainTypeFromDomainName("Email"), NQSpecialDomainType::Email);
    EXPECT_EQ(NQSpecialDomainTypeFromDomainName("GEOLOCATION"), NQSpecialDomainType::GeoLocation);
    EXPECT_EQ(NQSpecialDomainTypeFromDomainName("url"), NQSpecialDomainType::Url);
    // A longer name that starts with a known one is no match. The result is then an empty optional
    // and not the None member, whose code is 255.
    EXPECT_EQ(NQSpecialDomainTypeFromDomainName("EmailAddress"), std::nullopt);
    EXPECT_EQ(NQSpecialDomainTypeFromDomainName(""), std::nullopt);
    EXPECT_EQ(static_cast<uint8_t>(NQSpecialDomainType::None), 255);
}

TEST(NQConnectivitySupportType, FromString) {
    EXPECT_EQ(NQConnectivitySupportTypeFromString("Inherit"), NQConnectivitySupportType::Inherit);
    EXPECT_EQ(NQConnectivitySupportTypeFromString("ONLINE"), NQConnectivitySupportType::Online);
    EXPECT_EQ(NQConnectivitySupportTypeFromString("Offline"), NQConnectivitySupportType::Offline);
    // Only the words are accepted, not a number in their place.
    EXPECT_EQ(NQConnectivitySupportTypeFromString("1"), std::nullopt);
}
