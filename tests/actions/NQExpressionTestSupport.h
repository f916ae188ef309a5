#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterAttribute.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterVariable.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace nqtest {

// A structured data type "Customer" with a numeric "Id" and an "Address" level holding a "City" of 40
// characters.
inline constexpr std::string_view customerWithAddressMetadata = R"({"Name": "Customer", "Items": [
    {"Name": "Id", "Type": "Numeric", "Length": 6},
    {"Name": "Address", "Items": [{"Name": "City", "Type": "VarChar", "Length": 40}]}]})";

// A variable data element of a panel, typed by the info given.
inline std::shared_ptr<NQProcedureParameterVariable>
variableElement(std::shared_ptr<NQTypedObjectInfo> info) {
    return std::make_shared<NQProcedureParameterVariable>(std::move(info), NQParameterKind::InOut);
}

// A variable data element of a plain data type.
inline std::shared_ptr<NQProcedureParameterVariable> variableElement(std::string name, NQDataType dataType,
                                                                     NQValue properties = {}) {
    return variableElement(
        std::make_shared<NQTypedObjectInfo>(std::move(name), dataType, std::nullopt, std::move(properties)));
}

// A variable data element of the structured data type of that name (found in the current model).
inline std::shared_ptr<NQProcedureParameterVariable> structuredVariableElement(std::string name,
                                                                               std::string_view typeName) {
    NQValueDictionaryBuilder properties;
    properties.set(NQTypedObjectInfo::PropertyName::basedOnName, NQValue::string(typeName));
    properties.set(NQTypedObjectInfo::PropertyName::basedOnType,
                   NQValue::unsignedInteger(static_cast<uint8_t>(NQBasedOnType::StructuredDataType)));
    return variableElement(std::move(name), NQDataType::StructuredDataType, properties.build());
}

// An attribute data element, typed by the current model's attribute of that name.
inline std::shared_ptr<NQProcedureParameterAttribute> attributeElement(std::string name) {
    return std::make_shared<NQProcedureParameterAttribute>(std::move(name), NQParameterKind::InOut);
}

inline NQDataElementsByName
dataElements(std::initializer_list<std::shared_ptr<NQEntityDataFieldDescriptor>> descriptors) {
    NQDataElementsByName byName;
    for (const auto& descriptor : descriptors) {
        byName.emplace(descriptor->entityDataFieldName(), descriptor);
    }
    return byName;
}

inline NQResult<std::shared_ptr<NQExpression>>
readExpression(std::string_view element, const NQDataElementsByName* elements = nullptr) {
    return NQWorkWithExpressionFactory::workWithExpressionFromMetadata(json(element), elements);
}

// The node of an element that must read.
inline std::shared_ptr<NQExpression> expression(std::string_view element,
                                                const NQDataElementsByName* elements = nullptr) {
    auto node = readExpression(element, elements);
    EXPECT_TRUE(node.has_value()) << element << ": " << (node ? "" : node.error().description());
    return node ? *node : nullptr;
}

// The developer description of the error a result failed with ("" when it did not fail).
template <typename T> std::string failureMessage(const NQResult<T>& result) {
    return result ? std::string()
                  : result.error().developerDescription().value_or(result.error().localizedDescription());
}

// The expression read back from its archive.
inline std::shared_ptr<NQExpression> archivedAndRead(const std::shared_ptr<NQExpression>& node) {
    auto decoded = roundTrip<NQObject>(std::dynamic_pointer_cast<const NQObject>(node));
    return std::dynamic_pointer_cast<NQExpression>(decoded);
}

} // namespace nqtest
