/*
 * Implements a property read from a target expression, and answers questions about it by walking
 * down the chain of targets. Each resolver either recognises its direct target or passes the
 * question on to it, so nested properties resolve recursively and build their path on the way
 * back. The resolvers and the description use _target directly, so an object must first have been
 * filled by readMetadata or initWithCoder. The name itself is kept, read and archived by the
 * named-element base.
 */
#include "NQObjectsModel/actions/NQWorkWithPropertyExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQExpressionDescription.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQWorkWithPropertyExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithPropertyExpression)

namespace {

constexpr std::string_view targetKey = "target.nq";

constexpr std::string_view targetMetadataKey = "target";

// Names are matched exactly and in lower case, so "count" is found and "Count" is not. This table
// is the fallback for properties that have no field information from elsewhere.
constexpr std::pair<std::string_view, NQDataType> builtInProperties[] = {
    {"errcode", NQDataType::Numeric},
    {"count", NQDataType::Numeric},
    {"errdescription", NQDataType::Character},
    {"source", NQDataType::Character},
    {"applicationdatapath", NQDataType::Character},
    {"externalfilespath", NQDataType::Character},
    {"temporaryfilespath", NQDataType::Character},
    {"cachefilespath", NQDataType::Character},
    {"separator", NQDataType::Character},
    {"key", NQDataType::Character},
    {"value", NQDataType::Character},
    {"eof", NQDataType::Boolean},
};

// The kinds at which the search for a root stops.
bool isRootKind(NQExpressionType type) {
    return type == NQExpressionType::Attribute || type == NQExpressionType::Variable ||
           type == NQExpressionType::Control;
}

} // namespace

std::string_view NQWorkWithPropertyExpression::elementNameMetadataKey() const {
    return "@propName";
}

// The out parameter may be null when the caller wants just the yes or no. For a property of a
// property of a variable, the outer call finds no root kind, asks the inner property, and that one
// returns the variable.
bool NQWorkWithPropertyExpression::expressionTryResolveRootTargetExpression(
    std::shared_ptr<NQExpression>* rootTarget) const {
    if (isRootKind(_target->expressionType())) {
        if (rootTarget) {
            *rootTarget = _target;
        }
        return true;
    }
    auto resolver = std::dynamic_pointer_cast<NQExpressionWithRootTargetResolver>(_target);
    return resolver && resolver->expressionTryResolveRootTargetExpression(rootTarget);
}

// Builds the member path from the variable outwards. With City over Address over a structured
// variable, the inner property answers "Address" and the outer one "Address.City"; the variable's
// name is not part of the path.
bool NQWorkWithPropertyExpression::expressionTryResolveInvariantFieldSpecifier(
    std::optional<std::string>* fieldSpecifier) const {
    if (_target->expressionType() == NQExpressionType::Variable) {
        // A variable without field information, or of another data type, ends the search here
        // without trying the resolver below.
        auto info = _target->expressionDataFieldInfo();
        if (!info || info->entityDataFieldInfoDataType() != NQDataType::StructuredDataType) {
            return false;
        }
        if (fieldSpecifier) {
            *fieldSpecifier = elementName();
        }
        return true;
    }
    auto resolver = std::dynamic_pointer_cast<NQExpressionWithFieldSpecifierResolver>(_target);
    std::optional<std::string> targetSpecifier;
    if (!resolver || !resolver->expressionTryResolveInvariantFieldSpecifier(&targetSpecifier)) {
        return false;
    }
    // The answer can be true with no specifier: the target resolved but had none, and joining a
    // name to nothing would give a misleading path.
    if (fieldSpecifier) {
        *fieldSpecifier =
            targetSpecifier ? std::optional(*targetSpecifier + "." + elementName()) : std::nullopt;
    }
    return true;
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithPropertyExpression::expressionDataFieldInfo() const {
    // The base goes first, so a structured member that shares a built-in name, such as "count",
    // keeps its own type.
    if (auto info = NQWorkWithExpression::expressionDataFieldInfo()) {
        return info;
    }
    auto dataType = invariantFieldSpecifierDataType(elementName());
    return dataType ? std::make_shared<NQTypedObjectInfo>(elementName(), *dataType, std::nullopt, NQValue())
                    : nullptr;
}

std::optional<NQDataType>
NQWorkWithPropertyExpression::invariantFieldSpecifierDataType(std::string_view propertyName) {
    for (const auto& [name, dataType] : builtInProperties) {
        if (name == propertyName) {
            return dataType;
        }
    }
    return std::nullopt;
}

std::optional<NQError> NQWorkWithPropertyExpression::readMetadata(NQReadContext& context,
                                                                  const NQValue& element) {
    auto target = readChildExpression(context, element, targetMetadataKey);
    if (!target) {
        return std::move(target).error();
    }
    _target = std::move(*target);
    return NQWorkWithExpressionNamedElement::readMetadata(context, element);
}

std::string NQWorkWithPropertyExpression::description() const {
    return NQExpressionDescription(_target) + "." + elementName();
}

void NQWorkWithPropertyExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionNamedElement::encodeWithCoder(coder);
    encodeExpression(coder, _target, targetKey);
}

bool NQWorkWithPropertyExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionNamedElement::initWithCoder(coder)) {
        return false;
    }
    // A property cannot stand without its target, so an archive that lacks one, or holds something
    // else there, gives no object.
    _target = decodeExpression(coder, targetKey);
    return _target != nullptr;
}
