/*
 * Carries what expression nodes share: the declared data type, the links from children to their
 * parent, field information and archiving. A kind's readMetadata takes its own keys first and ends
 * in the one here, which stores the declared type. Field information is worked out on request,
 * from the root target when the node resolves one and otherwise from the stored type.
 */
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQExpressionWithFieldSpecifierResolver.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"

namespace {

constexpr std::string_view dataTypeKey = "expDataType.nq";

constexpr std::string_view dataTypeMetadataKey = "@exprDataType";
constexpr std::string_view kindMetadataKey = "@exprType";
constexpr std::string_view itemsMetadataKey = "parameter";

// "@exprDataType"; for a collection without one, that of its first item, as a collection.
std::shared_ptr<NQWorkWithExpressionDataType> declaredDataType(const NQValue& element) {
    // A type written on the element itself wins, even for a collection; the items are looked at
    // only without it.
    if (auto text = NQUtilities::nonEmptyStringFromObject(element[dataTypeMetadataKey])) {
        return NQWorkWithExpressionDataType::fromString(*text);
    }
    if (NQUtilities::nonEmptyStringFromObject(element[kindMetadataKey]) != "collection") {
        return nullptr;
    }
    const NQValue& items = element[itemsMetadataKey];
    // Only the first item decides the type. An empty collection, or a first item that is no
    // dictionary, leaves the node without a declared type, which is not an error.
    if (!items.isArray() || items.empty() || !items.at(0).isDictionary()) {
        return nullptr;
    }
    auto itemType = NQUtilities::nonEmptyStringFromObject(items.at(0)[dataTypeMetadataKey]);
    // With a first item of type "SDT/Client" the text becomes "Collection/SDT/Client", which
    // fromString splits into the collection flag, the structured kind and the name Client.
    return itemType ? NQWorkWithExpressionDataType::fromString("Collection/" + *itemType) : nullptr;
}

} // namespace

NQError NQWorkWithExpression::invalidMetadataError(const NQReadContext& context) {
    return context.located(NQError::defaultNQErrorWithDeveloperDescription(invalidMetadataMessage));
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithExpression::expressionDataFieldInfo() const {
    // Asked of the object at run time, since only some kinds resolve a target. When the resolution
    // gives nothing, the declared type still answers below.
    if (auto resolver = dynamic_cast<const NQExpressionWithFieldSpecifierResolver*>(this)) {
        if (auto info = resolvedFieldInfo(*resolver)) {
            return info;
        }
    }
    return _expressionDataType ? _expressionDataType->dataTypeFieldInfo() : nullptr;
}

std::shared_ptr<NQEntityDataFieldInfo>
NQWorkWithExpression::resolvedFieldInfo(const NQExpressionWithFieldSpecifierResolver& resolver) const {
    std::shared_ptr<NQExpression> rootTarget;
    std::optional<std::string> fieldSpecifier;
    // Both resolutions must succeed, but the specifier may still be none afterwards; a null target
    // counts as unresolved.
    if (!resolver.expressionTryResolveRootTargetExpression(&rootTarget) ||
        !resolver.expressionTryResolveInvariantFieldSpecifier(&fieldSpecifier) || !rootTarget) {
        return nullptr;
    }
    // The target may itself resolve a target of its own, so a chain of nodes is followed
    // recursively down to its root.
    auto rootInfo = rootTarget->expressionDataFieldInfo();
    return rootInfo ? NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(rootInfo, fieldSpecifier)
                    : nullptr;
}

std::optional<NQError> NQWorkWithExpression::readMetadata(NQReadContext& context, const NQValue& element) {
    if (!element.isDictionary()) {
        return invalidMetadataError(context);
    }
    // A null result is stored too: a node without a declared type is valid.
    setExpressionDataType(declaredDataType(element));
    return std::nullopt;
}

void NQWorkWithExpression::setExpressionDataType(std::shared_ptr<DataType> dataType) {
    _expressionDataType = std::move(dataType);
    if (_expressionDataType) {
        // The type finds its knowledge base by walking up from its parent, so without this link it
        // would fall back to the current model. sharedAs needs the node to be held by a shared
        // pointer already, as readNode does.
        _expressionDataType->assignParentModelObject(sharedAs<NQModelObject>());
    }
}

NQResult<std::shared_ptr<NQExpression>> NQWorkWithExpression::readChildExpression(NQReadContext& context,
                                                                                  const NQValue& element,
                                                                                  std::string_view key) {
    // Held until the method returns, so that the child is read, and its errors are located, under
    // this key.
    auto inChild = context.at(key);
    const NQValue& value = element[key];
    // A missing child or one that is no dictionary goes to the factory as absent, so it fails with
    // the same error as other bad metadata.
    auto child = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(
        context, value.isDictionary() ? value : NQValue::absent()));
    // The child's whole subtree is read by now. Parents are therefore linked from the leaves up,
    // and a child's reader cannot yet reach this node by walking up.
    adoptChild(child);
    return child;
}

void NQWorkWithExpression::adoptChild(const std::shared_ptr<NQExpression>& child) {
    // A null child, or one without the parent link, is passed over silently.
    if (auto link = std::dynamic_pointer_cast<NQModelObjectChildInternal>(child)) {
        link->assignParentModelObject(sharedAs<NQModelObject>());
    }
}

void NQWorkWithExpression::encodeExpression(NQKeyedArchiver& coder,
                                            const std::shared_ptr<NQExpression>& expression,
                                            std::string_view key) {
    coder.encodeObject(coder.objectOf(expression), key);
}

std::shared_ptr<NQExpression> NQWorkWithExpression::decodeExpression(NQKeyedUnarchiver& coder,
                                                                     std::string_view key) {
    return coder.decodeObjectOfClass<NQExpression>(key);
}

void NQWorkWithExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeObject(_expressionDataType, dataTypeKey);
}

bool NQWorkWithExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    // Two levels of absence: no outer value means the key holds something other than a data type
    // and decoding fails, while an outer value holding null means that no type was declared.
    auto dataType = NQDecodeOptionalObject<DataType>(coder, dataTypeKey);
    if (!dataType) {
        return false;
    }
    _expressionDataType = std::move(*dataType);
    return true;
}
