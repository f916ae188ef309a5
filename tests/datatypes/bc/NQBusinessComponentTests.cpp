// Business components: the level tree and its orders, attributes and keys,
// the field-descriptor answers, relations and their order, the structured
// data type every business component is, and their archives.

#include "model/NQModelTestSupport.h"

#include "NQFoundation/core/NQNotFound.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentsHelper.h"
#include "NQObjectsModel/datatypes/NQFixedConnectivitySupportResolver.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeBCLevelInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemBCAttributeInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Attributes = NQBusinessComponentLevel::Attributes;
using Relations = NQBusinessComponentLevel::Relations;

// Wraps a Numeric attribute info whose length sits under "l" in its properties. The default of 10
// is the length that the structured data type and archive tests read back, so changing it changes
// their expectations.
std::shared_ptr<NQBusinessComponentAttribute> attribute(const std::string& name, bool isKey = false,
                                                        uint64_t length = 10) {
    auto info =
        std::make_shared<NQAttributeInfo>(name, NQDataType::Numeric, std::nullopt,
                                          NQValue::dictionary({{"l", NQValue::unsignedInteger(length)}}));
    // The key flag "k" goes into the business component attribute's own properties, not into the
    // attribute info. One info can therefore serve several attributes with different flags.
    // Without a key the properties are a null value rather than an empty dictionary.
    return std::make_shared<NQBusinessComponentAttribute>(
        info, isKey ? NQValue::dictionary({{"k", NQValue::boolean(true)}}) : NQValue());
}

// The relation points at a business component named "Other", and its own name doubles as the name
// of the related level. No test here puts an "Other" into a model, so these relations serve for
// order, back references and name lists, not for lookups of their target.
std::shared_ptr<NQBusinessComponentRelation> relation(const std::string& name, std::vector<std::string> keys,
                                                      std::vector<std::string> inferred = {}) {
    return std::make_shared<NQBusinessComponentRelation>(name, "Other", name, std::move(keys),
                                                         std::move(inferred));
}

// The level name is the name plus "Level", so child("A1") has the name "A1" and the level name
// "A1Level". Keeping the two different lets a test tell which of them a lookup matched. NQNotFound
// as the last argument means the level has no description attribute.
std::shared_ptr<NQBusinessComponentChildLevel> child(const std::string& name,
                                                     NQBusinessComponentLevel::ChildLevels children = {},
                                                     Relations relations = {}, Attributes attributes = {}) {
    return NQBusinessComponentLevel::create<NQBusinessComponentChildLevel>(
        name, name + "Level", name + " description", std::move(attributes), std::move(children),
        std::move(relations), NQNotFound);
}

// Invoice: root with children A (A1, A2) and B (B1), a relation on every level.
std::shared_ptr<NQBusinessComponentModel> invoice() {
    // The last argument, 1, is the index of the description attribute, here InvoiceName; index 0
    // is the key InvoiceId. The children get no attributes, which other tests use for their
    // empty-level cases.
    auto root = NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>(
        "Invoice", "InvoiceLevel", "Invoices", {attribute("InvoiceId", true), attribute("InvoiceName")},
        {child("A", {child("A1", {}, {relation("rA1", {"A1"})}), child("A2", {}, {relation("rA2", {"A2"})})},
               {relation("rA", {"A"})}),
         child("B", {child("B1", {}, {relation("rB1", {"B1"})})}, {relation("rB", {"B"})})},
        {relation("rRoot", {"Root"})}, 1);
    return NQBusinessComponentModel::create("Invoice", NQConnectivitySupportType::Offline, root);
}

std::vector<std::string> names(const NQBusinessComponentLevel::Levels& levels) {
    std::vector<std::string> result;
    for (const auto& level : levels) {
        // The name is optional and is dereferenced unchecked, so the levels given here must all
        // have one.
        result.push_back(*level->name());
    }
    return result;
}

std::vector<std::string> names(const Relations& relations) {
    std::vector<std::string> result;
    for (const auto& relation : relations) {
        result.push_back(*relation->name());
    }
    return result;
}

// The two lists follow different walks of the same tree. Levels come breadth first: the root, then
// A and B, then A1, A2 and B1. Relations come depth first with each level before its children: rA
// is followed by rA1 and rA2 before rB is reached.
TEST(NQBusinessComponent, LevelsAndRelationsComeInTheirOrders) {
    auto model = invoice();
    EXPECT_EQ(names(model->allLevels()), (std::vector<std::string>{"Invoice", "A", "B", "A1", "A2", "B1"}));
    // The same breadth-first order as above, but without the level that is asked.
    EXPECT_EQ(names(model->rootLevel()->allChildLevels()),
              (std::vector<std::string>{"A", "B", "A1", "A2", "B1"}));
    EXPECT_EQ(names(model->allRelations()),
              (std::vector<std::string>{"rRoot", "rA", "rA1", "rA2", "rB", "rB1"}));
    auto a = model->levelForName("a");
    ASSERT_NE(a, nullptr);
    // Despite the method's name the level's own relation is in the list, and it comes first: rA
    // stands before those of A1 and A2.
    EXPECT_EQ(names(a->allChildLevelsRelations()), (std::vector<std::string>{"rA", "rA1", "rA2"}));

    // A root without children, attributes or relations is a valid component. It counts itself
    // among all levels, so that list has one entry while the list of child levels is empty.
    auto alone =
        NQBusinessComponentModel::create("Alone", NQConnectivitySupportType::Inherit,
                                         NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>(
                                             "Alone", "Alone", "", {}, {}, {}, NQNotFound));
    EXPECT_EQ(alone->allLevels().size(), 1u);
    EXPECT_TRUE(alone->allRelations().empty());
    EXPECT_TRUE(alone->rootLevel()->allChildLevels().empty());
}

// The model's lookups search the whole tree and ignore letter case. A level's own lookup of a
// child compares the level name exactly and stops at its direct children.
TEST(NQBusinessComponent, LevelsAreFoundByNameOrLevelNameInAnyCaseAndChildrenByExactLevelName) {
    auto model = invoice();
    EXPECT_EQ(model->levelForName("INVOICE"), std::shared_ptr<NQBusinessComponentLevel>(model->rootLevel()));
    // B1 lies two steps below the root, so this also shows that the search goes deeper than the
    // root's children.
    EXPECT_EQ(*model->levelForName("b1")->name(), "B1");
    EXPECT_EQ(*model->levelForLevelName("a2level")->name(), "A2");
    EXPECT_EQ(model->levelForName("Nothing"), nullptr);
    EXPECT_EQ(*model->rootLevel()->childLevelWithLevelName("BLevel")->name(), "B");
    EXPECT_EQ(model->rootLevel()->childLevelWithLevelName("blevel"), nullptr);
    EXPECT_EQ(model->rootLevel()->childLevelWithLevelName("A1Level"), nullptr); // a grandchild
    // The predicate accepts everything, so the null answer can come from nothing but the empty
    // list.
    EXPECT_EQ(NQBusinessComponentModel::levelInLevels({}, [](const auto&) { return true; }), nullptr);
}

// These expectations compare pointers, so a back reference must lead to the very object in the
// tree and not to an equal copy.
TEST(NQBusinessComponent, BackReferencesReachTheBusinessComponent) {
    auto model = invoice();
    auto a1 = model->levelForName("A1");
    EXPECT_EQ(a1->businessComponent(), model);
    EXPECT_EQ(a1->parentLevel(), model->levelForName("A"));
    // The parent is also reachable through the key descriptor interface, and there it is the same
    // object as the parent level. The root answers null both ways.
    EXPECT_EQ(a1->parentEntityDataKeyDescriptor(),
              std::shared_ptr<NQEntityDataKeyDescriptor>(model->levelForName("A")));
    EXPECT_EQ(model->rootLevel()->parentLevel(), nullptr);
    EXPECT_EQ(model->rootLevel()->parentEntityDataKeyDescriptor(), nullptr);
    auto relationOfA1 = a1->levelRelations().front();
    EXPECT_EQ(relationOfA1->businessComponentLevel(), a1);
    EXPECT_EQ(relationOfA1->businessComponent(), model);
}

TEST(NQBusinessComponent, ALevelAnswersItsFieldsKeyAndDescriptionAttribute) {
    auto model = invoice();
    auto root = model->rootLevel();
    ASSERT_EQ(root->attributes().size(), 2u);
    // The second attribute answers because the root was built with description index 1; its place
    // decides, not its name or properties.
    EXPECT_EQ(root->descriptionAttribute(), root->attributes()[1]);
    ASSERT_EQ(root->primaryKey().size(), 1u);
    EXPECT_EQ(root->primaryKey()[0]->name(), "InvoiceId");
    // Of the two attributes InvoiceId alone carries the key flag, so there is one key field among
    // two data fields.
    EXPECT_EQ(root->entityDataKeyFieldsDescriptors().size(), 1u);
    EXPECT_EQ(root->entityDataFieldDescriptors().size(), 2u);
    EXPECT_EQ(root->entityDataFieldDescriptorForName("InvoiceId"),
              std::shared_ptr<NQEntityDataFieldDescriptor>(root->attributes()[0]));
    // Field names are matched with their letter case, unlike the names of levels, so "invoiceid"
    // finds nothing.
    EXPECT_EQ(root->entityDataFieldDescriptorForName("invoiceid"), nullptr);
    EXPECT_EQ(root->parameterDescriptorForFieldName("InvoiceName"),
              std::shared_ptr<NQParameterDescriptor>(root->attributes()[1]));

    // B1 has no attributes and no description index. Its lists are empty and its single-object
    // answers are null, so callers must be ready for a null description attribute.
    auto empty = model->levelForName("B1");
    EXPECT_TRUE(empty->entityDataFieldDescriptors().empty());
    EXPECT_TRUE(empty->attributesByName().empty());
    EXPECT_TRUE(empty->primaryKey().empty());
    // InvoiceId exists on the root, but a level does not pass the question on to its parents.
    EXPECT_EQ(empty->entityDataFieldDescriptorForName("InvoiceId"), nullptr);
    EXPECT_EQ(empty->descriptionAttribute(), nullptr);
}

// The list of fields keeps duplicates while the table by name holds one entry per name. With two
// attributes called Code the list has 2 entries and the table 1, and that one is the later
// attribute.
TEST(NQBusinessComponent, TwoAttributesOfOneNameAreBothFieldsAndTheLaterIsFoundByName) {
    auto first = attribute("Code", false, 4);
    auto second = attribute("Code", false, 8);
    auto level = NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>("L", "L", "", {first, second},
                                                                                {}, {}, NQNotFound);
    EXPECT_EQ(level->entityDataFieldDescriptors().size(), 2u);
    EXPECT_EQ(level->attributesByName().size(), 1u);
    // The comparison is by pointer, so it tells the second attribute from the first although both
    // are named Code.
    EXPECT_EQ(level->entityDataFieldDescriptorForName("Code"),
              std::shared_ptr<NQEntityDataFieldDescriptor>(second));
}

TEST(NQBusinessComponent, AnAttributeIsAFieldAndAParameterOfTheAttributeKind) {
    auto plain = attribute("Total");
    // An attribute made without properties reports a null value, and each flag that is absent from
    // the properties reads as false.
    EXPECT_EQ(plain->properties(), NQValue());
    EXPECT_FALSE(plain->isKey());
    EXPECT_FALSE(plain->isReadOnly());
    EXPECT_FALSE(plain->allowsNulls());
    EXPECT_EQ(plain->entityDataFieldName(), "Total");
    EXPECT_EQ(plain->parameterName(), "Total");
    EXPECT_EQ(plain->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    EXPECT_EQ(plain->parameterKind(), NQParameterKind::InOut);
    // The general field info and the attribute info are one object seen through two types. An
    // attribute has no domain info, which is why the next expectation is null.
    EXPECT_EQ(plain->entityDataFieldInfo(),
              std::shared_ptr<NQEntityDataFieldInfo>(plain->entityDataFieldAttributeInfo()));
    EXPECT_EQ(plain->entityDataFieldDomainInfo(), nullptr);

    // Built on the same attribute info as plain, with "ro" and "null" set in its own properties.
    // The flags belong to the wrapper, so plain is not affected, and isKey stays false because "k"
    // is absent.
    auto flagged = std::make_shared<NQBusinessComponentAttribute>(
        plain->entityDataFieldAttributeInfo(),
        NQValue::dictionary({{"ro", NQValue::boolean(true)}, {"null", NQValue::boolean(true)}}));
    EXPECT_TRUE(flagged->isReadOnly());
    EXPECT_TRUE(flagged->allowsNulls());
    EXPECT_FALSE(flagged->isKey());
    // An empty dictionary of properties is reported as a null value, exactly like properties that
    // were not given. Code that compares properties can rely on this single form for "none".
    EXPECT_EQ(std::make_shared<NQBusinessComponentAttribute>(plain->entityDataFieldAttributeInfo(),
                                                             NQValue::dictionary({}))
                  ->properties(),
              NQValue());
}

TEST(NQBusinessComponent, ARelationListsItsForeignKeyThenItsInferredNames) {
    // The foreign key is given as B, A on purpose: the combined list keeps the given order and
    // does not sort it, then appends the inferred Name.
    auto withInferred = relation("R", {"B", "A"}, {"Name"});
    EXPECT_EQ(withInferred->foreignKeyAndInferredAttributeNames(),
              (std::vector<std::string>{"B", "A", "Name"}));
    auto without = relation("S", {"A"});
    EXPECT_TRUE(without->inferredAttributesNames().empty());
    EXPECT_EQ(without->foreignKeyAndInferredAttributeNames(), (std::vector<std::string>{"A"}));
}

TEST(NQBusinessComponent, TheHelperLooksInTheCurrentModel) {
    auto model = invoice();
    // The container is a table of tables: first the object type, then the object's name. The name
    // is stored in lower case, and the lookup of "INVOICE" below finds it because letter case is
    // ignored there.
    NQKBObjectsModel::ObjectModelsById byId;
    byId[std::string(NQObjectTypeIdentifierBusinessComponent)].emplace("invoice", model);
    // The helper takes no model argument, so the container has to be made the current model before
    // the first question is asked.
    NQScopedCurrentModel current(NQModel::create(NQKBObjectsModel::create(byId)));
    EXPECT_EQ(NQBusinessComponentsHelper::businessComponentModelForBusinessComponentWithName("INVOICE"),
              model);
    // No name is a permitted question and gives null, as does a component the model lacks in the
    // last lookup through the helper.
    EXPECT_EQ(NQBusinessComponentsHelper::businessComponentModelForBusinessComponentWithName(std::nullopt),
              nullptr);
    EXPECT_EQ(NQBusinessComponentsHelper::businessComponentLevelRootForBusinessComponentWithName("invoice"),
              std::shared_ptr<NQBusinessComponentLevel>(model->rootLevel()));
    // The first argument is the level and the second the component. The level may be given by
    // either of its names: "a1" matches the name A1, and "B1Level" on the next lookup matches the
    // level name of B1.
    EXPECT_EQ(*NQBusinessComponentsHelper::businessComponentLevelWithName("a1", "Invoice")->name(), "A1");
    EXPECT_EQ(*NQBusinessComponentsHelper::businessComponentLevelWithName("B1Level", "Invoice")->name(),
              "B1");
    EXPECT_EQ(NQBusinessComponentsHelper::businessComponentLevelWithName("A1", "Missing"), nullptr);

    // A relation to the business component names its root's description attribute.
    auto toInvoice = std::make_shared<NQBusinessComponentRelation>(
        "R", "invoice", "L", std::vector<std::string>{"X"}, std::vector<std::string>());
    // The answer comes from the component called "invoice", whose root has InvoiceName as its
    // description attribute. The related level "L" does not exist in that component and does not
    // stand in the way.
    EXPECT_EQ(toInvoice->inferredDescriptionAttributeName(), "InvoiceName");
    auto toNothing = std::make_shared<NQBusinessComponentRelation>(
        "R", "Missing", "L", std::vector<std::string>{"X"}, std::vector<std::string>());
    EXPECT_EQ(toNothing->inferredDescriptionAttributeName(), std::nullopt);
    // The relation that answered InvoiceName a moment ago now has no answer. The name is thus
    // looked up in the current model at each call and is not kept in the relation.
    NQModel::setCurrentModel(nullptr);
    EXPECT_EQ(toInvoice->inferredDescriptionAttributeName(), std::nullopt);
}

// ---- The order of relations ----

bool precedes(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // The relations get different names, "a" and "b", yet equal keys must still come out as
    // equivalent. A relation's own name therefore must not be used to break ties.
    return NQBusinessComponentRelation::foreignKeyOrderPrecedes(*relation("a", a), *relation("b", b));
}

// These expectations agree with comparing the names from the greatest down. {A, B} reads as B, A
// and comes before {C} because B is less than C; {B} comes before {A, B} because it is the start
// of B, A.
TEST(NQBusinessComponentRelationOrder, AForeignKeyContainedInAnotherComesFirstElseTheNamesDecide) {
    EXPECT_TRUE(precedes({"B"}, {"A", "B"}));
    EXPECT_FALSE(precedes({"A", "B"}, {"B"}));
    EXPECT_TRUE(precedes({"A", "B"}, {"C"}));
    EXPECT_TRUE(precedes({"A", "B"}, {"A", "C"}));
    EXPECT_TRUE(precedes({"A"}, {"A", "B"}));
    EXPECT_TRUE(precedes({"C"}, {"B", "C", "A"}));
    // The names' order in the document does not matter; equal sets are equivalent.
    EXPECT_FALSE(precedes({"B", "A"}, {"A", "B"}));
    EXPECT_FALSE(precedes({"A", "B"}, {"B", "A"}));
    // Names compare with their case.
    EXPECT_TRUE(precedes({"Z"}, {"a"}));
}

// Sorting needs an order without cycles. Containment combined with comparing the smallest name
// first would give one: {B} before {A, B}, {A, B} before {A, C}, and {A, C} before {B}. This test
// checks all combinations of a small set of keys to rule that out.
TEST(NQBusinessComponentRelationOrder, IsAStrictWeakOrderingThatPutsContainedKeysFirst) {
    // Every non-empty set of four names.
    std::vector<std::vector<std::string>> keys;
    const std::vector<std::string> all{"A", "B", "C", "D"};
    // Each bit of the mask selects one name, so mask 5, binary 0101, gives {A, C}. Starting at 1
    // leaves out the empty key, and ending at 15 gives 15 keys.
    for (unsigned mask = 1; mask < 16; ++mask) {
        std::vector<std::string> key;
        for (unsigned bit = 0; bit < 4; ++bit) {
            if (mask & (1u << bit)) {
                // The names are added in ascending order, so two equal sets are also equal
                // vectors. The test a != b below depends on that.
                key.push_back(all[bit]);
            }
        }
        keys.push_back(key);
    }
    auto contains = [](const std::vector<std::string>& longer, const std::vector<std::string>& shorter) {
        return std::ranges::all_of(shorter, [&](const std::string& name) {
            return std::ranges::find(longer, name) != longer.end();
        });
    };
    for (const auto& a : keys) {
        // A key must not precede itself; a comparison that answers true for equal elements breaks
        // the contract of the standard sorts.
        EXPECT_FALSE(precedes(a, a));
        for (const auto& b : keys) {
            if (a != b) {
                // Exactly one of the two directions must hold. If both were false, two different
                // keys would be equivalent and their order would depend on the input.
                EXPECT_NE(precedes(a, b), precedes(b, a)); // total on distinct sets
            }
            // The smaller size makes the containment strict, so a key is not compared here with an
            // equal set.
            if (a.size() < b.size() && contains(b, a)) {
                EXPECT_TRUE(precedes(a, b));
            }
            for (const auto& c : keys) {
                // Transitivity is tried on all 15 * 15 * 15 = 3375 triples, which is few enough to
                // run every time.
                if (precedes(a, b) && precedes(b, c)) {
                    EXPECT_TRUE(precedes(a, c));
                }
            }
        }
    }
    // The three keys that made the order loop now have one order.
    auto b = relation("b", {"B"});
    auto ab = relation("ab", {"A", "B"});
    auto ac = relation("ac", {"A", "C"});
    // The input is the reverse of the expected order, so a sort that left everything in place
    // would fail.
    Relations sorted{ac, ab, b};
    std::ranges::stable_sort(sorted, [](const auto& x, const auto& y) {
        return NQBusinessComponentRelation::foreignKeyOrderPrecedes(*x, *y);
    });
    EXPECT_EQ(names(sorted), (std::vector<std::string>{"b", "ab", "ac"}));
}

// ---- The structured data type of a business component ----

TEST(NQBusinessComponentAsSDT, EveryLevelIsALevelAndEveryAttributeAnItem) {
    auto model = invoice();
    // The data type is derived from the component directly; no current model is set up for it in
    // this test.
    auto sdt = NQStructureDataTypeInfo::fromBC(*model);
    ASSERT_NE(sdt, nullptr);
    EXPECT_EQ(sdt->name(), "Invoice");
    EXPECT_EQ(sdt->properties(), NQValue());
    EXPECT_FALSE(sdt->isCollection());
    // The root level is declared as a general level. The cast proves that it is the kind that
    // keeps its business component level, which the next expectations ask for.
    auto root = std::dynamic_pointer_cast<NQStructureDataTypeBCLevelInfo>(sdt->rootLevel());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->bcLevel(), std::shared_ptr<NQBusinessComponentLevel>(model->rootLevel()));
    // The structured level takes the level name, InvoiceLevel, while the data type as a whole
    // takes the component's name, Invoice.
    EXPECT_EQ(root->name(), "InvoiceLevel");
    EXPECT_FALSE(root->isCollection());
    EXPECT_EQ(root->collectionItemName(), std::nullopt);

    // The root stands for one record and is no collection, but a child level is, since a record
    // can have many lines. Its item name is the level name itself.
    auto a = root->levelForName("alevel");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isCollection());
    EXPECT_EQ(a->collectionItemName(), "ALevel");
    // The type name of a collection's item is the data type's name followed by the level names on
    // the path, without the root's own. For A1 this gives Invoice, ALevel, A1Level joined by dots.
    EXPECT_EQ(a->collectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(), "Invoice.ALevel");
    EXPECT_EQ(a->levelForName("A1Level")->collectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(),
              "Invoice.ALevel.A1Level");

    // Item names ignore letter case here, although the business component level itself would not
    // find "invoiceid".
    auto id =
        std::dynamic_pointer_cast<NQStructureDataTypeItemBCAttributeInfo>(root->itemForName("invoiceid"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->bcAttribute(), model->rootLevel()->attributes()[0]);
    EXPECT_EQ(id->dataType(), NQDataType::Numeric);
    // The attribute behind this item carries the key flag, but the item does not pass it on: its
    // own properties are a null value. Ask the business component attribute when the key matters.
    EXPECT_EQ(id->properties(), NQValue());
    // The item is a variable field, whereas the attribute it is built on answers Attribute for the
    // same question.
    EXPECT_EQ(id->entityDataFieldType(), NQEntityDataFieldType::Variable);
    EXPECT_TRUE(id->jsonSerializeWhenEmpty());
    EXPECT_EQ(id->entityDataFieldInfo()->entityDataFieldInfoLength(), 10u);
    // The path itself is valid: ALevel, an index, then A1Level. The walk fails at the last step,
    // since A1 has no attributes and so no item of any name.
    EXPECT_EQ(sdt->itemInfoForFieldSpecifier("alevel(1).a1level.nothing"), nullptr);

    auto unnamed = NQBusinessComponentModel::create(
        "", NQConnectivitySupportType::Inherit,
        NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>("L", "L", "", {}, {}, {}, NQNotFound));
    EXPECT_EQ(NQStructureDataTypeInfo::fromBC(*unnamed), nullptr);
}

// ---- Archives ----

TEST(NQBusinessComponentArchive, KeepsTheTreeTheBackReferencesAndTheRelations) {
    NQObjectsModelInitialize();
    auto model = invoice();
    auto decoded = nqtest::roundTrip<NQBusinessComponentModel>(model);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->description(), model->description());
    EXPECT_EQ(decoded->connectivitySupport(), NQConnectivitySupportType::Offline);
    // Decoding makes new objects, so the trees are compared by the names they list and not by
    // pointers. Equal lists also show that the order of levels and relations survived.
    EXPECT_EQ(names(decoded->allLevels()), names(model->allLevels()));
    EXPECT_EQ(names(decoded->allRelations()), names(model->allRelations()));
    auto a1 = decoded->levelForName("A1");
    // The back references must lead to the decoded component. A reference to the source model, or
    // none at all, would fail here.
    EXPECT_EQ(a1->businessComponent(), decoded);
    EXPECT_EQ(a1->levelName(), "A1Level");
    EXPECT_EQ(a1->desc(), "A1 description");
    EXPECT_EQ(a1->levelRelations().front()->businessComponentLevel(), a1);
    // The description attribute must be the same object as the one in the attribute list after
    // decoding, not a second copy of it.
    EXPECT_EQ(decoded->rootLevel()->descriptionAttribute(), decoded->rootLevel()->attributes()[1]);
    EXPECT_TRUE(decoded->rootLevel()->attributes()[0]->isKey());
    EXPECT_EQ(decoded->rootLevel()->attributes()[0]->entityDataFieldInfo()->entityDataFieldInfoLength(), 10u);

    auto withInferred = std::make_shared<NQBusinessComponentRelation>(
        "R", "Customer", "L", std::vector<std::string>{"Id"}, std::vector<std::string>{"Name"});
    auto relationCopy = nqtest::roundTrip<NQBusinessComponentRelation>(withInferred);
    ASSERT_NE(relationCopy, nullptr);
    EXPECT_EQ(relationCopy->description(), withInferred->description());
    EXPECT_EQ(relationCopy->inferredAttributesNames(), (std::vector<std::string>{"Name"}));
    // A relation archived on its own belongs to no level, and decoding it still succeeds with a
    // null back reference.
    EXPECT_EQ(relationCopy->businessComponentLevel(), nullptr);
}

// Each archive below carries the class name of a real type but just some of its fields. Decoding
// must give null instead of a half-filled object. When a field becomes required or optional, the
// matching case has to change with it.
TEST(NQBusinessComponentArchive, RequiredFieldsMissingGiveNoObject) {
    NQObjectsModelInitialize();
    EXPECT_EQ(nqtest::decodeImpostor<NQBusinessComponentRootLevel>(
                  "NQBusinessComponentRootLevel",
                  [](NQKeyedArchiver& coder) { coder.encodeString("L", "name.nq"); }),
              nullptr);
    EXPECT_EQ(
        nqtest::decodeImpostor<NQBusinessComponentModel>(
            "NQBusinessComponentModel", [](NQKeyedArchiver& coder) { coder.encodeString("B", "name.nq"); }),
        nullptr);
    // The counterpart of the case before: the root level is present and the name is missing, so
    // neither of the two can stand in for the other.
    EXPECT_EQ(nqtest::decodeImpostor<NQBusinessComponentModel>(
                  "NQBusinessComponentModel",
                  [](NQKeyedArchiver& coder) { coder.encodeObject(invoice()->rootLevel(), "rootLevel.nq"); }),
              nullptr);
    // Name and root level are both present here, so the refusal comes from the connectivity value:
    // 256 is not accepted as a kind of support.
    EXPECT_EQ(nqtest::decodeImpostor<NQBusinessComponentModel>("NQBusinessComponentModel",
                                                               [](NQKeyedArchiver& coder) {
                                                                   coder.encodeString("B", "name.nq");
                                                                   coder.encodeObject(invoice()->rootLevel(),
                                                                                      "rootLevel.nq");
                                                                   coder.encodeInteger(256, "connSupport.nq");
                                                               }),
              nullptr);
    // The properties alone are not enough, because an attribute cannot exist without its attribute
    // info.
    EXPECT_EQ(
        nqtest::decodeImpostor<NQBusinessComponentAttribute>(
            "NQBusinessComponentAttribute",
            [](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::dictionary({}), "properties.nq"); }),
        nullptr);
    // The name, the related component and the related level are given; what is left out is the
    // foreign key.
    EXPECT_EQ(nqtest::decodeImpostor<NQBusinessComponentRelation>("NQBusinessComponentRelation",
                                                                  [](NQKeyedArchiver& coder) {
                                                                      coder.encodeString("R", "name.nq");
                                                                      coder.encodeString("C", "relBC.nq");
                                                                      coder.encodeString("L",
                                                                                         "relBCLevel.nq");
                                                                  }),
              nullptr);
    // A name and a type would describe an ordinary item, but this kind also needs the business
    // component attribute it stands for.
    EXPECT_EQ(nqtest::decodeImpostor<NQStructureDataTypeItemBCAttributeInfo>(
                  "NQStructureDataTypeItemBCAttributeInfo",
                  [](NQKeyedArchiver& coder) {
                      coder.encodeString("A", "name.nq");
                      coder.encodeInteger(0, "type.nq");
                  }),
              nullptr);
}

TEST(NQConnectivitySupportResolver, AFixedResolverAnswersItsValueForEveryObject) {
    // A resolver made without a value answers Inherit.
    const NQFixedConnectivitySupportResolver inherit;
    const NQFixedConnectivitySupportResolver offline(NQConnectivitySupportType::Offline);
    // The questions go through the interface, where answering is optional: a caller first asks
    // whether the resolver responds at all.
    const NQOptionalInheritedConnectivitySupportResolver& optional = offline;
    EXPECT_TRUE(optional.respondsToResolvedInheritedConnectivitySupportForObject());
    EXPECT_EQ(optional.resolvedInheritedConnectivitySupportForObject(invoice()),
              NQConnectivitySupportType::Offline);
    // The object plays no part in the answer, so null is accepted just like a real component.
    EXPECT_EQ(inherit.resolvedInheritedConnectivitySupportForObject(nullptr),
              NQConnectivitySupportType::Inherit);
    EXPECT_EQ(offline.resolvedConnectivitySupport(), NQConnectivitySupportType::Offline);
}

} // namespace
