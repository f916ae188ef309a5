#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQEntityDataFieldType.h"
#include "NQFoundation/enums/NQObjectType.h"

#include <optional>
#include <string>
#include <string_view>

// An object reference split into its parts.
struct NQObjectTypeAndName {
    std::string objectType; // the object-type identifier, as written
    std::string objectName;
};

struct NQObjectTypeEnumAndName {
    NQObjectType objectType;
    std::string objectName;
};

// A data field named in panel metadata.
struct NQAttributeOrVariableName {
    std::string name;
    NQEntityDataFieldType fieldType; // Attribute or Variable, never SubLevel
};

// Object references in metadata: an object-type identifier (a GUID of 36
// characters, 8-4-4-4-12 hexadecimal digits), one separator character
// (whatever it is, usually "-"), then the object's name (at least one
// character): "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Logo". Any other value,
// or a string of another form, is no reference. The out-parameter forms
// parseObjectType:objectName:from: and parseObjectTypeEnum:objectName:from:
// are parseObjectTypeAndName and parseObjectTypeEnumAndName.
class NQObjectHelper {
public:
    NQObjectHelper() = delete;

    static std::optional<NQObjectTypeAndName> parseObjectTypeAndName(std::string_view reference);
    static std::optional<NQObjectTypeAndName> parseObjectTypeAndName(const NQValue& value);

    // Also none when the identifier names no kind of NQObjectType.
    static std::optional<NQObjectTypeEnumAndName> parseObjectTypeEnumAndName(std::string_view reference);
    static std::optional<NQObjectTypeEnumAndName> parseObjectTypeEnumAndName(const NQValue& value);

    // The name, when the value refers to an object of that identifier (compared exactly).
    static std::optional<std::string> parseObjectNameOfType(std::string_view objectTypeIdentifier,
                                                            const NQValue& value);
    // The same with the identifier of a kind; none for a kind without one.
    static std::optional<std::string> parseObjectNameOfTypeEnum(NQObjectType objectType, const NQValue& value);

    // "&" and a variable name (possibly empty) is a variable; the attribute
    // identifier (compared exactly), any one separator character and a name of
    // at least one character is an attribute. None for anything else: no
    // string, the empty string, a bare name. The out-parameter form
    // parseAttributeOrVariableName:type:from: is this one.
    static std::optional<NQAttributeOrVariableName> parseAttributeOrVariableName(const NQValue& value);

    // The kind named by a word ("Theme", "DesignSystem", ...; see NQObjectType.h); None for any other.
    static NQObjectType objectTypeEnumFromString(std::string_view word) { return NQObjectTypeFromString(word); }
    static std::string objectTypeStringFromEnum(NQObjectType objectType) { return NSStringFromNQObjectType(objectType); }
};
