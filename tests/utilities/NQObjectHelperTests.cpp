/*
 * Checks the parsing of object references, texts made of a 36-character type identifier, one
 * separator and a name. The plain parser tests only the form and returns the identifier as text;
 * the enum variant also needs an identifier it knows, and the name variants need the one the
 * caller asks for. Attributes and variables have a parser of their own, which also accepts names
 * led by an ampersand. Input that does not fit gives an empty optional, not an error.
 */
#include "NQFoundation/utilities/NQObjectHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Held as std::string so that the cases can append separators and names with +.
const std::string image(NQObjectTypeIdentifierImage);
const std::string theme(NQObjectTypeIdentifierTheme);
const std::string panel(NQObjectTypeIdentifierPanel);

} // namespace

TEST(NQObjectHelper, ParseObjectTypeAndName) {
    // The form alone decides: an identifier of zeros is accepted, and so are upper-case digits.
    // The long domain name has 51 characters, more than identifier and separator need, so length
    // cannot be the only test. In the last two cases a single character is wrong, first where a
    // dash belongs and then in the final digit of the identifier.
    const struct {
        std::string reference;
        std::optional<std::string> type;
        std::optional<std::string> name;
    } cases[] = {
        {image + "-Logo", image, "Logo"},
        {image + ":Logo-Dark", image, "Logo-Dark"},                  // the separator is any one character
        {"00000000-0000-0000-0000-000000000000-X", "00000000-0000-0000-0000-000000000000", "X"},
        {"ADBB33C9-0906-4971-833C-998DE27E0676-Name", "ADBB33C9-0906-4971-833C-998DE27E0676", "Name"},
        {image + "-", std::nullopt, std::nullopt},                   // no name
        {image, std::nullopt, std::nullopt},
        {"Logo", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"a-very-long-domain-name-that-is-no-reference-at-all", std::nullopt, std::nullopt},
        {"9fb193d9x64a4-4d30-b129-ff7c76830f7e-Logo", std::nullopt, std::nullopt}, // dash out of place
        {"9fb193d9-64a4-4d30-b129-ff7c76830f7g-Logo", std::nullopt, std::nullopt}, // not hexadecimal
    };
    for (const auto& c : cases) {
        const auto parsed = NQObjectHelper::parseObjectTypeAndName(NQValue::string(c.reference));
        // Stops at a mismatch, so inside the branch below both the parsed result and the expected
        // type and name are known to exist.
        ASSERT_EQ(parsed.has_value(), c.type.has_value()) << c.reference;
        if (parsed) {
            EXPECT_EQ(parsed->objectType, *c.type) << c.reference;
            EXPECT_EQ(parsed->objectName, *c.name) << c.reference;
        }
    }
}

TEST(NQObjectHelper, ValuesThatAreNoStringsAreNoReferences) {
    // The array contains a valid reference, but parsers must not look inside a container for one.
    for (const NQValue& value : {NQValue(), NQValue::null(), NQValue::integer(7), NQValue::boolean(true),
                                 NQValue::array({NQValue::string(image + "-Logo")})}) {
        EXPECT_FALSE(NQObjectHelper::parseObjectTypeAndName(value)) << value.description();
        EXPECT_FALSE(NQObjectHelper::parseObjectTypeEnumAndName(value)) << value.description();
        EXPECT_FALSE(NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, value)) << value.description();
    }
}

TEST(NQObjectHelper, ParseObjectTypeEnumAndName) {
    // The two refused references are well formed: the zeros pass the plain parser above, as do
    // upper-case digits. They fail here because no object type belongs to an identifier with
    // exactly that spelling.
    const struct {
        std::string reference;
        std::optional<NQObjectType> type;
    } cases[] = {
        {theme + "-Carmine", NQObjectType::Theme},
        {std::string(NQObjectTypeIdentifierDashboard) + "-Main", NQObjectType::Dashboard},
        {std::string(NQObjectTypeIdentifierWorkWith) + "-WWCustomer", NQObjectType::WorkWith},
        {panel + "-Home", NQObjectType::Panel},
        {std::string(NQObjectTypeIdentifierProcedure) + "-Calc", NQObjectType::Procedure},
        {std::string(NQObjectTypeIdentifierDesignSystem) + "-DS", NQObjectType::DesignSystem},
        {"00000000-0000-0000-0000-000000000000-X", std::nullopt}, // a kind without an object type
        {"C804FDBD-7C0B-440D-8527-4316C92649A6-Carmine", std::nullopt}, // identifiers compare exactly
    };
    for (const auto& c : cases) {
        const auto parsed = NQObjectHelper::parseObjectTypeEnumAndName(c.reference);
        ASSERT_EQ(parsed.has_value(), c.type.has_value()) << c.reference;
        if (parsed) {
            EXPECT_EQ(parsed->objectType, *c.type) << c.reference;
            // The name starts at index 37, after 36 characters of identifier and one separator.
            EXPECT_EQ(parsed->objectName, c.reference.substr(37)) << c.reference;
        }
    }
}

TEST(NQObjectHelper, ParseObjectNameOfType) {
    // One valid image reference is asked for under several types. Asking for the wrong type gives
    // nothing, and so does None, which has no identifier that could match.
    const NQValue logo = NQValue::string(image + "-Logo");
    EXPECT_EQ(NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, logo), "Logo");
    EXPECT_EQ(NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierTheme, logo), std::nullopt);
    EXPECT_EQ(NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::Image, logo), "Logo");
    EXPECT_EQ(NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::Theme, logo), std::nullopt);
    EXPECT_EQ(NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::None, logo), std::nullopt);
    EXPECT_EQ(NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, NQValue::string("Logo")),
              std::nullopt);
}

TEST(NQObjectHelper, ObjectTypeWords) {
    EXPECT_EQ(NQObjectHelper::objectTypeEnumFromString("Theme"), NQObjectType::Theme);
    // Words are matched ignoring case, and an unknown one such as Color gives None.
    EXPECT_EQ(NQObjectHelper::objectTypeEnumFromString("designsystem"), NQObjectType::DesignSystem);
    EXPECT_EQ(NQObjectHelper::objectTypeEnumFromString("Image"), NQObjectType::Image);
    EXPECT_EQ(NQObjectHelper::objectTypeEnumFromString("Color"), NQObjectType::None);
    // The word for an object type need not be the name of its enumerator: Dashboard is written
    // Menu.
    EXPECT_EQ(NQObjectHelper::objectTypeStringFromEnum(NQObjectType::Dashboard), "Menu");
}

TEST(NQObjectHelper, ParseAttributeOrVariableName) {
    const std::string attribute(NQObjectTypeIdentifierAttribute);
    // An ampersand marks a variable and may stand alone, giving an empty name, whereas an
    // attribute identifier without a name is refused. A well-formed reference with another
    // identifier is refused as well. The empty braces only fill the field type of the refused
    // cases, where it is not compared.
    const struct {
        NQValue value;
        std::optional<std::string> name;
        NQEntityDataFieldType fieldType;
    } cases[] = {
        {NQValue::string("&Customer"), "Customer", NQEntityDataFieldType::Variable},
        {NQValue::string("&"), "", NQEntityDataFieldType::Variable},
        {NQValue::string(attribute + "-CustomerId"), "CustomerId", NQEntityDataFieldType::Attribute},
        {NQValue::string(attribute + "_X"), "X", NQEntityDataFieldType::Attribute},
        {NQValue::string("ADBB33C9-0906-4971-833C-998DE27E0676-CustomerId"), std::nullopt, {}},
        {NQValue::string(attribute + "-"), std::nullopt, {}},
        {NQValue::string("CustomerId"), std::nullopt, {}},
        {NQValue::string(""), std::nullopt, {}},
        {NQValue::integer(1), std::nullopt, {}},
        {NQValue(), std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const auto parsed = NQObjectHelper::parseAttributeOrVariableName(c.value);
        ASSERT_EQ(parsed.has_value(), c.name.has_value()) << c.value.description();
        if (parsed) {
            EXPECT_EQ(parsed->name, *c.name);
            EXPECT_EQ(parsed->fieldType, c.fieldType);
        }
    }
}
