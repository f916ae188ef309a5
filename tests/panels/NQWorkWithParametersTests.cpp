/*
 * Checks the parameter lists of panels: building them, looking parameters up by field name,
 * resolving them to attribute or variable info, and archiving them. A list is made from attribute
 * and variable parameters and becomes their parent. An attribute parameter holds only a name and
 * finds its info through the current model, so that lookup depends on which model is installed at
 * the time. A variable parameter carries its typed info with it and needs no model. The base
 * parameter class raises for whatever the two kinds must answer themselves.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a numeric In parameter whose null flag is set, the opposite of the default that the
// attribute parameters show. The typed info takes the parameter's field name, and it ends up with
// the new parameter as its parent.
std::shared_ptr<NQWorkWithParameterVariable> variable(std::string name,
                                                      std::optional<std::string> paramName) {
    return NQWorkWithParameterVariable::make(
        std::make_shared<NQTypedObjectInfo>(std::move(name), NQDataType::Numeric, std::nullopt, NQValue()),
        std::move(paramName), NQParameterKind::In, true);
}

TEST(NQWorkWithParameters, LooksUpByFieldName) {
    auto customerId =
        std::make_shared<NQWorkWithParameterAttribute>("CustomerId", "Id", NQParameterKind::Out);
    auto mode = variable("Mode", std::nullopt);
    auto list = NQWorkWithParameters::make({customerId, mode});

    EXPECT_EQ(list->entityDataFieldDescriptorForName("CustomerId"), customerId);
    EXPECT_EQ(list->parameterDescriptorForFieldName("Mode"), mode);
    // "Id" is the parameter's own name, not its field name, so the lookup does not find it.
    EXPECT_EQ(list->entityDataFieldDescriptorForName("Id"), nullptr);
    // Names in the list are matched with their case, unlike the lookup of an attribute in the
    // model further down.
    EXPECT_EQ(list->entityDataFieldDescriptorForName("customerid"), nullptr);
    // Equal addresses show that the index is kept by the list and handed out by reference, not
    // built anew for each call.
    EXPECT_EQ(&list->parametersByFieldName(), &list->parametersByFieldName());
    EXPECT_EQ(list->entityDataFieldDescriptors().size(), 2u);
    // Both parameters count as key fields, whatever their kind or direction.
    EXPECT_EQ(list->entityDataKeyFieldsDescriptors().size(), 2u);
    EXPECT_EQ(list->parentEntityDataKeyDescriptor(), nullptr);
    EXPECT_EQ(customerId->parentModelObject(), list);
    EXPECT_EQ(mode->parentModelObject(), list);

    EXPECT_EQ(customerId->type(), 0);
    EXPECT_EQ(customerId->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    EXPECT_EQ(customerId->parameterName(), "Id");
    EXPECT_EQ(customerId->parameterKind(), NQParameterKind::Out);
    // The null flag was left out when customerId was made, so it is false by default.
    EXPECT_FALSE(customerId->nullValue());
    EXPECT_EQ(mode->type(), 1);
    EXPECT_EQ(mode->entityDataFieldType(), NQEntityDataFieldType::Variable);
    EXPECT_EQ(mode->entityDataFieldName(), "Mode");
    EXPECT_EQ(mode->paramName(), std::nullopt);
    EXPECT_TRUE(mode->nullValue());
    // For a variable, the field info is the typed info itself. The cast only brings both pointers
    // to the same type for the comparison.
    EXPECT_EQ(mode->entityDataFieldInfo(),
              std::static_pointer_cast<NQEntityDataFieldInfo>(mode->typedObjectInfo()));
    EXPECT_EQ(mode->typedObjectInfo()->parentModelObject(), mode);
}

TEST(NQWorkWithParameters, AnEmptyListFindsNothing) {
    auto list = NQWorkWithParameters::make({});
    // An empty list has no index at all, not an empty one, so callers must check the optional
    // before looking into it.
    EXPECT_EQ(list->parametersByFieldName(), std::nullopt);
    EXPECT_EQ(list->entityDataFieldDescriptorForName("Anything"), nullptr);
    EXPECT_EQ(list->parameterDescriptorForFieldName(""), nullptr);
    EXPECT_TRUE(list->entityDataKeyFieldsDescriptors().empty());
}

TEST(NQWorkWithParameters, AnAttributeParameterFindsItsAttributeWhateverItsCase) {
    // The model spells the name "customerid" and the parameter "CustomerId", so only a lookup that
    // ignores case can join them.
    auto info = NQAttributeInfo::fromMetadata(nqtest::json(R"({"Name": "customerid", "Type": "Numeric"})"));
    auto parameter = std::make_shared<NQWorkWithParameterAttribute>("CustomerId");
    // With no model installed yet the answer is null. The same parameter finds its attribute
    // below, so an earlier miss must not be remembered.
    EXPECT_EQ(parameter->entityDataFieldAttributeInfo(), nullptr);
    NQScopedCurrentModel current(NQModel::create(
        nqtest::knowledgeBase(std::vector{info}, std::vector<std::shared_ptr<NQDomainInfo>>{})));
    EXPECT_EQ(parameter->entityDataFieldAttributeInfo(), info);
    EXPECT_EQ(parameter->entityDataFieldInfo(), std::static_pointer_cast<NQEntityDataFieldInfo>(info));
    EXPECT_EQ(std::make_shared<NQWorkWithParameterAttribute>("Other")->entityDataFieldAttributeInfo(),
              nullptr);
}

// Each call is wrapped in a lambda so that the helper can run it and compare the exact text of
// what it raises.
TEST(NQWorkWithParameters, AbstractOperationsRaise) {
    NQWorkWithParameter parameter("A");
    nqtest::expectMustOverride({
        {[&] { parameter.type(); }, "-[NQWorkWithParameter type] must be overridden in a subclass."},
        {[&] { parameter.entityDataFieldType(); },
         "-[NQWorkWithParameter entityDataFieldType] must be overridden in a subclass."},
        {[&] { parameter.entityDataFieldInfo(); },
         "-[NQWorkWithParameter entityDataFieldInfo] must be overridden in a subclass."},
    });
}

// The two parameters differ in class, kind and parameter name, so values that are swapped or reset
// to defaults in the archive would show.
TEST(NQWorkWithParameters, SurviveTheArchive) {
    auto list = NQWorkWithParameters::make(
        {std::make_shared<NQWorkWithParameterAttribute>("CustomerId", "Id", NQParameterKind::Out, true),
         variable("Mode", "TheMode")});
    auto decoded = nqtest::roundTrip<NQWorkWithParameters>(list);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->parameters().size(), 2u);
    auto attribute = std::dynamic_pointer_cast<NQWorkWithParameterAttribute>(decoded->parameters()[0]);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->name(), "CustomerId");
    EXPECT_EQ(attribute->paramName(), "Id");
    EXPECT_EQ(attribute->kind(), NQParameterKind::Out);
    EXPECT_TRUE(attribute->nullValue());
    // The cast fails unless the archive brings back the concrete class and not just the base
    // parameter.
    auto mode = std::dynamic_pointer_cast<NQWorkWithParameterVariable>(decoded->parameters()[1]);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->paramName(), "TheMode");
    EXPECT_EQ(mode->kind(), NQParameterKind::In);
    EXPECT_EQ(mode->typedObjectInfo()->dataType(), NQDataType::Numeric);
    // Lookup by field name works on a decoded list too, and returns the same object that the list
    // holds.
    EXPECT_EQ(decoded->parameterDescriptorForFieldName("Mode"), mode);
}

TEST(NQWorkWithParameters, ArchivesWithoutRequiredKeysGiveNoObject) {
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithParameters>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithParameterAttribute>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Id", "paramName.nq"); }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithParameterVariable>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Mode", "name.nq"); }),
              nullptr);
    // The name is present here, so the kind is what fails: a text that is no kind makes the whole
    // object null and is not replaced by a default.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithParameterAttribute>([](NQKeyedArchiver& coder) {
                  coder.encodeString("CustomerId", "name.nq");
                  coder.encodeString("high", "paramKind.nq");
              }),
              nullptr);
}

} // namespace
