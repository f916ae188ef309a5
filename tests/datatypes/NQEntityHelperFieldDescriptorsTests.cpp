// The field-descriptor, relation-subtype and value-expression operations of
// the entity helpers.

#include "actions/NQExpressionTestSupport.h"
#include "model/NQModelTestSupport.h"

#include "NQFoundation/core/NQNotFound.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/datatypes/NQEntityDataDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A minimal descriptor that hands back the given list in its given order, duplicates included, so
// a test controls exactly what the dictionary builder sees.
class Fields : public NQEntityDataDescriptor {
public:
    explicit Fields(std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> fields)
        : _fields(std::move(fields)) {}
    std::shared_ptr<NQEntityDataFieldDescriptor>
    entityDataFieldDescriptorForName(std::string_view) const override {
        // Finds nothing for any name. A builder that relied on this lookup instead of the list
        // would fail the test.
        return nullptr;
    }
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataFieldDescriptors() const override {
        return _fields;
    }

private:
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> _fields;
};

} // namespace

// There are three outcomes: a descriptor, success holding null, and an error. Only text starting
// with an ampersand can fail; a plain name that is unknown, differs in case, or is really a
// constant succeeds with null. For a variable with a path, such as &Customer.Address.City, the
// part before the first dot decides, yet the error for &Missing.Name quotes the whole text.
TEST(NQEntityHelperFieldDescriptors, TheDataElementAValueTextNames) {
    auto customer = nqtest::variableElement("Customer", NQDataType::Numeric);
    auto customerId = nqtest::attributeElement("CustomerId");
    const NQDataElementsByName elements = nqtest::dataElements({customer, customerId});
    const struct {
        std::optional<std::string> text;
        std::shared_ptr<NQEntityDataFieldDescriptor> descriptor;
        // Left blank when the call should succeed, which includes the rows whose descriptor is
        // null.
        std::string error;
    } cases[] = {
        {"CustomerId", customerId, ""},
        {"customerid", nullptr, ""},
        {"Other", nullptr, ""},
        {"&Customer", customer, ""},
        {"&Customer.Address.City", customer, ""},
        {"&Missing.Name", nullptr, "Could not find definition for variable '&Missing.Name'"},
        {"&", nullptr, "Could not find definition for variable '&'"},
        {"'Customer'", nullptr, ""},
        {"42", nullptr, ""},
        {"", nullptr, ""},
        {std::nullopt, nullptr, ""},
    };
    for (const auto& c : cases) {
        auto found = NQEntityHelper::dataFieldDescriptorFromValueExpression(c.text, &elements);
        EXPECT_EQ(nqtest::failureMessage(found), c.error) << c.text.value_or("(none)");
        // A failed result holds no descriptor to dereference, so such rows are judged by their
        // message alone. The comparison inside is by pointer: the very element from the table must
        // come back, not an equal one.
        if (found) {
            EXPECT_EQ(*found, c.descriptor) << c.text.value_or("(none)");
        }
    }
    // Without a table of elements a variable still counts as undefined and fails, whereas the
    // attribute name below succeeds with null.
    EXPECT_EQ(
        nqtest::failureMessage(NQEntityHelper::dataFieldDescriptorFromValueExpression("&Customer", nullptr)),
        "Could not find definition for variable '&Customer'");
    EXPECT_EQ(*NQEntityHelper::dataFieldDescriptorFromValueExpression("CustomerId", nullptr), nullptr);
}

// A repeated name does not fail: the later descriptor replaces the earlier one. The list is Total,
// CustomerId, Total, which leaves two entries, with Total pointing at the VarChar element.
TEST(NQEntityHelperFieldDescriptors, DescriptorsByNameAndNormalizedNames) {
    auto first = nqtest::variableElement("Total", NQDataType::Numeric);
    auto second = nqtest::variableElement("Total", NQDataType::VarChar);
    auto other = nqtest::attributeElement("CustomerId");
    auto byName = NQEntityHelper::newDictionaryWithFieldDescriptorsByName(Fields({first, other, second}));
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(byName->size(), 2u);
    EXPECT_EQ(byName->at("Total"), second);
    EXPECT_EQ(byName->at("CustomerId"), other);
    // No fields gives no dictionary at all, so callers have to test the optional before using it.
    EXPECT_EQ(NQEntityHelper::newDictionaryWithFieldDescriptorsByName(Fields({})), std::nullopt);

    EXPECT_EQ(NQEntityHelper::normalizedFieldNameFromFieldName("&Total"), "Total");
    // Only one leading ampersand is removed, so normalizing twice can change a name again.
    EXPECT_EQ(NQEntityHelper::normalizedFieldNameFromFieldName("&&Total"), "&Total");
    EXPECT_EQ(NQEntityHelper::normalizedFieldNameFromFieldName("Total"), "Total");
    EXPECT_EQ(NQEntityHelper::lowercaseNormalizedFieldNameFromFieldName("&TITLE"), "title");
}

namespace {

// Builds a Numeric attribute. The supertype is not a constructor argument and has to be set
// afterwards; nullopt means that the attribute is not a subtype.
std::shared_ptr<NQAttributeInfo> attributeInfo(const std::string& name,
                                               std::optional<std::string> superType = {}) {
    auto info = std::make_shared<NQAttributeInfo>(name, NQDataType::Numeric, std::nullopt, NQValue());
    info->setSuperType(std::move(superType));
    return info;
}

// The attribute as it sits on a level. Its info carries no supertype, so a mapping can only be
// found through the attributes registered in the model. Key attributes are marked by k in the
// metadata dictionary.
std::shared_ptr<NQBusinessComponentAttribute> levelAttribute(const std::string& name, bool isKey = false) {
    return std::make_shared<NQBusinessComponentAttribute>(
        attributeInfo(name), isKey ? NQValue::dictionary({{"k", NQValue::boolean(true)}}) : NQValue());
}

// Wraps the attributes in a root level and that level in an online component, using one name
// throughout.
std::shared_ptr<NQBusinessComponentModel> component(const std::string& name,
                                                    NQBusinessComponentLevel::Attributes attributes,
                                                    NQBusinessComponentLevel::Relations relations = {}) {
    auto root = NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>(
        name, name, name, std::move(attributes), {}, std::move(relations), NQNotFound);
    return NQBusinessComponentModel::create(name, NQConnectivitySupportType::Online, root);
}

// Customer (CustomerId, its key, and CustomerName) and Invoice, whose
// attributes are subtypes of Customer's: InvoiceCustomerId of CustomerId,
// InvoiceCustomerName and BillTo of CustomerName, LoopA and LoopB of each other.
class NQRelationSubTypes : public testing::Test {
protected:
    // Builds the components, registers them and the attributes by object type, and only then makes
    // the model current. LoopB is registered as an attribute but sits on neither level, so the
    // loop can be followed only through the model.
    void SetUp() override {
        auto customer =
            component("Customer", {levelAttribute("CustomerId", true), levelAttribute("CustomerName")});
        invoice = component("Invoice", {levelAttribute("InvoiceCustomerId"),
                                        levelAttribute("InvoiceCustomerName"), levelAttribute("CustomerId"),
                                        levelAttribute("BillTo"), levelAttribute("LoopA")});
        NQKBObjectsModel::ObjectModelsById byId;
        auto& attributes = byId[std::string(NQObjectTypeIdentifierAttribute)];
        for (auto [name, superType] :
             std::initializer_list<std::pair<std::string, std::optional<std::string>>>{
                 {"InvoiceCustomerId", "CustomerId"},
                 {"InvoiceCustomerName", "CustomerName"},
                 {"BillTo", "CustomerName"},
                 {"LoopA", "LoopB"},
                 {"LoopB", "LoopA"},
                 {"CustomerId", std::nullopt},
                 {"CustomerName", std::nullopt}}) {
            // Objects are registered under lowercase names, like the component keys below, while
            // the infos keep their mixed case.
            attributes.emplace(NQString::lowercase(name), attributeInfo(name, superType));
        }
        auto& components = byId[std::string(NQObjectTypeIdentifierBusinessComponent)];
        components.emplace("customer", customer);
        components.emplace("invoice", invoice);
        current.emplace(NQModel::create(NQApplicationModel::create(NQURL::URLWithString("https://a.com/"), 41,
                                                                   std::nullopt, 1, 0, 0, nullptr, byId,
                                                                   nullptr, nullptr)));
    }

    // Makes a relation from Invoice to the related component, with its key attributes and its
    // inferred ones given separately.
    std::shared_ptr<NQBusinessComponentRelation> relation(std::string related, std::vector<std::string> keys,
                                                          std::vector<std::string> inferred) {
        auto made = std::make_shared<NQBusinessComponentRelation>("R", std::move(related), "Invoice",
                                                                  std::move(keys), std::move(inferred));
        // Ties the relation to the level its names are looked up on. Without this step there is no
        // mapping, as the detached relation in the last test shows.
        made->setBusinessComponentLevel(invoice->rootLevel());
        return made;
    }

    // Kept by the fixture because relation() needs its root level, even after a test has dropped
    // the current model.
    std::shared_ptr<NQBusinessComponentModel> invoice;
    // Optional, so that a test can end the model's time as current early with reset().
    std::optional<NQScopedCurrentModel> current;
};

using Mapping = std::map<std::string, std::string>;

} // namespace

// Of the keys, only InvoiceCustomerId yields a pair: CustomerId has no supertype, LoopA never
// reaches a name of Customer, and NotOnTheLevel is not on the level. BillTo and the inferred
// InvoiceCustomerName both lead to CustomerName, and the inferred one is kept. Following LoopA
// also has to end, although its supertypes form a circle.
TEST_F(NQRelationSubTypes, MapsSubtypesToTheRelatedNames) {
    auto toCustomer =
        relation("Customer", {"InvoiceCustomerId", "CustomerId", "BillTo", "LoopA", "NotOnTheLevel"},
                 {"InvoiceCustomerName", "LoopA"});
    EXPECT_EQ(NQEntityHelper::subTypesFieldNamesMappingForRelation(*toCustomer),
              (Mapping{{"InvoiceCustomerId", "CustomerId"}, {"InvoiceCustomerName", "CustomerName"}}));
    // The flag swaps the two sides. That works without loss because each related name is kept for
    // one subtype only.
    EXPECT_EQ(NQEntityHelper::subTypesFieldNamesMappingForRelation(*toCustomer, true),
              (Mapping{{"CustomerId", "InvoiceCustomerId"}, {"CustomerName", "InvoiceCustomerName"}}));
    // A name that is both key and inferred gives one pair. BillTo was dropped above only because
    // of its rival, not because it cannot be mapped.
    EXPECT_EQ(
        NQEntityHelper::subTypesFieldNamesMappingForRelation(*relation("Customer", {"BillTo"}, {"BillTo"})),
        (Mapping{{"BillTo", "CustomerName"}}));
}

// Having nothing to map is reported as nullopt, never as an empty map, whether the names, the
// related component, the level or the current model is the cause.
TEST_F(NQRelationSubTypes, NothingToMapIsNone) {
    EXPECT_EQ(NQEntityHelper::subTypesFieldNamesMappingForRelation(
                  *relation("Customer", {"CustomerId", "LoopA"}, {})),
              std::nullopt);
    EXPECT_EQ(
        NQEntityHelper::subTypesFieldNamesMappingForRelation(*relation("Missing", {"InvoiceCustomerId"}, {})),
        std::nullopt);
    auto detached = std::make_shared<NQBusinessComponentRelation>(
        "R", "Customer", "Invoice", std::vector<std::string>{"InvoiceCustomerId"},
        std::vector<std::string>{});
    EXPECT_EQ(NQEntityHelper::subTypesFieldNamesMappingForRelation(*detached), std::nullopt);
    // The invoice and its level live on in the fixture; only the current model is gone, which
    // alone is enough to lose the mapping.
    current.reset();
    EXPECT_EQ(NQEntityHelper::subTypesFieldNamesMappingForRelation(
                  *relation("Customer", {"InvoiceCustomerId"}, {})),
              std::nullopt);
}
