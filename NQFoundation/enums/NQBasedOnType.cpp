/*
 * Narrows an object type to the kinds a field can be based on. An unrecognized identifier becomes
 * None first and so shares the default branch with recognized types that do not fit.
 */
#include "NQFoundation/enums/NQBasedOnType.h"

#include "NQFoundation/enums/NQObjectType.h"

NQBasedOnType NQBasedOnTypeFromObjectId(std::string_view objectTypeIdentifier) {
    switch (NQObjectTypeFromIdentifier(objectTypeIdentifier).value_or(NQObjectType::None)) {
    case NQObjectType::Attribute:
        return NQBasedOnType::Attribute;
    case NQObjectType::Domain:
        return NQBasedOnType::Domain;
    case NQObjectType::StructuredDataType:
        return NQBasedOnType::StructuredDataType;
    case NQObjectType::BusinessComponent:
        return NQBasedOnType::BusinessComponent;
    default:
        return NQBasedOnType::None;
    }
}
