/*
 * Reads a kind's own properties from metadata into a value map and turns token texts into image or
 * class names, with an absent value meaning that there is nothing to set.
 */
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

#include "NQFoundation/utilities/NQObjectHelper.h"

void NQThemeClassProperties::loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                                        const NQValue& metadata,
                                                        NQObjectType styleObjectType) const {
    for (const ComposedRow& row : _composed) {
        // An absent result leaves an entry already in the map as it is; a present one replaces it.
        if (NQValue value = row.load(metadata, styleObjectType); !value.isAbsent()) {
            values.insert_or_assign(std::string(row.name), std::move(value));
        }
    }
    NQStyleClassHelper::loadPropertiesValuesByName(values, metadata, styleObjectType);
}

NQValue NQThemeClassProperties::loadImageReferenceProperty(const NQValue& value,
                                                           NQObjectType styleObjectType) {
    return loadObjectReferenceProperty(NQObjectType::Image, value, styleObjectType);
}

NQValue NQThemeClassProperties::imageNameToken(std::string_view tokenText) {
    const auto name =
        NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::Image, NQValue::string(tokenText));
    return name ? NQValue::string(*name) : NQValue();
}

// The match is on the whole text and its case: "(none)" gives absent, but "(None)" is kept as a
// class name.
NQValue NQThemeClassProperties::classReferenceToken(std::string_view tokenText) {
    return tokenText == "(none)" ? NQValue() : NQValue::string(tokenText);
}
