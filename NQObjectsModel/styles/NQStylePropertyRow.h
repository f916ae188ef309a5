#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"

#include <string_view>

// A typed loader of a style property: the metadata value (absent when the
// metadata lacks the key) and the style object type (Theme or DesignSystem)
// in, the value to store out; absent stores nothing.
using NQStylePropertyLoader = NQValue (*)(const NQValue& metadataValue, NQObjectType styleObjectType);

// The conversion of a design-system token's text into the value the
// property's getters expect; absent when the text does not convert.
using NQStyleTokenConversion = NQValue (*)(std::string_view tokenText);

// One row of a property helper's table: where a property comes from in a
// style class's metadata, how it is read, and how a token value converts for it.
struct NQStylePropertyRow {
    NQStyleClassPropertyName name;
    std::string_view metadataKey;
    NQStylePropertyLoader load;
    // None: the property's values are never token references.
    NQStyleTokenConversion convertToken = nullptr;
};

// The conversion of a token's text by a parser of metadata values.
template <NQValue (*Parse)(const NQValue&)> NQValue NQStyleTokenTextParsedBy(std::string_view tokenText) {
    return Parse(NQValue::string(tokenText));
}

// The conversion that keeps a token's text as it is, as a string.
inline NQValue NQStyleTokenText(std::string_view tokenText) {
    return NQValue::string(tokenText);
}
