/*
 * Maps event type names to codes by exact comparison; a missing name compares unequal to both
 * texts and so takes the default.
 */
#include "NQObjectsModel/actions/NQEventType.h"

NQEventType NQEventTypeFromStringWithDefault(std::optional<std::string_view> name, NQEventType defaultType) {
    if (name == "ExternalObject") {
        return NQEventType::ExternalObject;
    }
    if (name == "Subroutine") {
        return NQEventType::Subroutine;
    }
    return defaultType;
}

NQEventType NQEventTypeFromString(std::optional<std::string_view> name) {
    return NQEventTypeFromStringWithDefault(name, NQEventType::Plain);
}
