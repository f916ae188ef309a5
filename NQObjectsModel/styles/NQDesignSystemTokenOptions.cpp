/*
 * Converts design-system token options between their map form and the dictionary value that a
 * model property holds, and defines the notification and property names that go with them.
 */
#include "NQObjectsModel/styles/NQDesignSystemTokenOptions.h"

const std::string NQDesignSystemTokenOptionChangedNotification =
    "NQDesignSystemTokenOptionChangedNotification";
// The public name followed by "Internal" and "CustomInternal", written out
// so that no static initialiser depends on another.
const std::string NQDesignSystemTokenOptionChangedInternal =
    "NQDesignSystemTokenOptionChangedNotificationInternal";
const std::string NQDesignSystemTokenOptionChangedCustomInternal =
    "NQDesignSystemTokenOptionChangedNotificationCustomInternal";
const std::string NQDesignSystemTokenOptionChangedNameKey = "TokenOption";
const std::string NQDesignSystemTokenDefaultOptionsPropertyName = "NQDesignSystemTokenDefaultOptions";
const std::string NQDesignSystemTokenCustomOptionsPropertyName = "NQDesignSystemTokenCustomOptions";

std::optional<NQDesignSystemTokenOptions> NQDesignSystemTokenOptionsFromValue(const NQValue& value) {
    if (!value.isDictionary()) {
        return std::nullopt;
    }
    NQDesignSystemTokenOptions options;
    for (const NQValueMember& member : value.members()) {
        // One member that is not a string rejects the whole dictionary: {"a": "x", "b": 1} gives
        // none, not a map with only a. An empty dictionary gives an empty map, which callers can
        // tell from none.
        if (!member.value.isString()) {
            return std::nullopt;
        }
        options[std::string(member.key)] = std::string(member.value.stringView());
    }
    return options;
}

NQValue NQValueFromDesignSystemTokenOptions(const NQDesignSystemTokenOptions& options) {
    NQValueDictionaryBuilder builder;
    // The map iterates in name order, so equal options reach the builder in the same order.
    for (const auto& [name, value] : options) {
        builder.set(name, NQValue::string(value));
    }
    return builder.build();
}
