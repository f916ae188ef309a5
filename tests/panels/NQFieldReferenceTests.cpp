// The field references of filters, orders and break-by: what they name and
// the fields they make.

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/panels/NQFieldReference.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A reference to an attribute is this prefix followed by the name; the dash belongs to the prefix,
// not to the name.
const std::string attributePrefix = std::string(NQObjectTypeIdentifierAttribute) + "-";

// "&" marks a variable and the prefix an attribute. A name with neither mark, the prefix with no
// name after it, an empty text, a number and a null value give no reference.
TEST(NQFieldReference, ParsesVariablesAndAttributes) {
    const struct {
        NQValue value;
        std::optional<std::string> name;
        // Has a default so that the rows without a name can leave it out; for those it is not
        // compared.
        NQEntityDataFieldType type = NQEntityDataFieldType::Attribute;
    } cases[] = {
        {NQValue::string("&Filter"), "Filter", NQEntityDataFieldType::Variable},
        {NQValue::string(attributePrefix + "CustomerName"), "CustomerName", NQEntityDataFieldType::Attribute},
        {NQValue::string("CustomerName"), std::nullopt},
        {NQValue::string(attributePrefix), std::nullopt},
        {NQValue::string(""), std::nullopt},
        {NQValue::integer(3), std::nullopt},
        {NQValue(), std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<NQFieldReference> field = NQFieldReference::parse(c.value);
        // Must stop the test on a mismatch: below, a parsed field is taken to mean that the case
        // has a name to dereference.
        ASSERT_EQ(field.has_value(), c.name.has_value()) << c.name.value_or("(none)");
        if (field) {
            EXPECT_EQ(field->name(), *c.name);
            EXPECT_EQ(field->type(), c.type);
        }
    }
}

TEST(NQFieldReference, AVariableMustBeAVariableElement) {
    // Kept in a variable so that the test can check that the field made later shares this very
    // object and not an equal one.
    auto info = std::make_shared<NQTypedObjectInfo>("Filter", NQDataType::Character, std::nullopt, NQValue());
    auto filter = NQWorkWithDataElementVariable::make(info);
    // Holds an attribute beside the variable, so a variable reference can meet an element of the
    // wrong kind under its name.
    NQDataElementsByName elements{
        {"Filter", filter},
        {"CustomerName", std::make_shared<NQWorkWithDataElementAttribute>("CustomerName")},
    };

    auto variable = NQFieldReference::parse(NQValue::string("&Filter"));
    ASSERT_TRUE(variable);
    // Parsing looks at the text alone. A variable also needs its element, so without a table of
    // elements it does not resolve.
    EXPECT_FALSE(variable->resolve(nullptr));
    // Has to come before make(): the information that the made field carries is the one found on
    // the element here.
    ASSERT_TRUE(variable->resolve(&elements));
    auto field =
        variable
            ->make<NQWorkWithDataElement, NQWorkWithDataElementAttribute, NQWorkWithDataElementVariable>();
    auto bound = std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(field);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->typedObjectInfo(), info);
    EXPECT_EQ(bound->entityDataFieldName(), "Filter");
    EXPECT_EQ(bound->entityDataFieldType(), NQEntityDataFieldType::Variable);
    // Made so, the field does not take the information from its element.
    EXPECT_EQ(info->parentModelObject(), filter);

    // An attribute element, no element and an empty name, in that order. A bare "&" still parses,
    // unlike the bare attribute prefix, and fails when it is resolved.
    for (const char* name : {"&CustomerName", "&Missing", "&"}) {
        auto reference = NQFieldReference::parse(NQValue::string(name));
        ASSERT_TRUE(reference) << name;
        EXPECT_FALSE(reference->resolve(&elements)) << name;
    }

    // An attribute needs no element: it resolves without a table, and the field is made from the
    // name alone.
    auto attribute = NQFieldReference::parse(NQValue::string(attributePrefix + "Missing"));
    ASSERT_TRUE(attribute);
    EXPECT_TRUE(attribute->resolve(nullptr));
    auto made =
        attribute
            ->make<NQWorkWithDataElement, NQWorkWithDataElementAttribute, NQWorkWithDataElementVariable>();
    ASSERT_NE(std::dynamic_pointer_cast<NQWorkWithDataElementAttribute>(made), nullptr);
    EXPECT_EQ(made->entityDataFieldName(), "Missing");
    EXPECT_EQ(made->entityDataFieldType(), NQEntityDataFieldType::Attribute);
}

} // namespace
