#pragma once

#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class NQActionParameterDescriptor;
class NQAttributeInfo;
class NQBusinessComponentRelation;
class NQEntityDataDescriptor;
class NQEntityDataFieldDescriptor;
class NQImage;
class NQPlatformImage;
class NQSchemeURLConverter;
class NQURL;
class NQDomainInfo;
class NQEntityDataFieldInfo;

// Class-level operations on entity data, shared by data types, panels,
// actions and resources. Each group of operations is defined in a source file
// of the subsystem that adds it ("NQEntityHelper+Topic.cpp").
class NQEntityHelper {
public:
    NQEntityHelper() = delete;

    // ---- Field information (NQEntityHelper+FieldInfo.cpp) ----

    // Structured data: data type 10, or a collection.
    static bool fieldInfoIsSDTData(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
    static bool isImageFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
    // A date-time field with a length, when the current application's
    // settings convert times from UTC; false without a current application.
    static bool shouldConvertTimeZonesForFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
    // The field itself when it is a domain; else, for a field based on an
    // attribute or a domain, the same question of its based-on object; else none.
    static std::shared_ptr<NQDomainInfo>
    domainInfoFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
    // The same walk, for the nearest attribute.
    static std::shared_ptr<NQAttributeInfo>
    attributeInfoFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);

    // ---- Field descriptors (NQEntityHelper+FieldDescriptors.cpp) ----

    // The set's field descriptors by field name (a later one of the same name
    // wins); none when the set has none.
    static std::optional<NQDataElementsByName>
    newDictionaryWithFieldDescriptorsByName(const NQEntityDataDescriptor& descriptor);
    // The data element a value text names, classified as action parameters
    // classify it: an attribute name is looked up whole (none when absent);
    // a variable ("&Name", possibly followed by "." and a member path) by its
    // name before the first ".", and when it is absent the error "Could not
    // find definition for variable '...'" names the whole text. Constants,
    // the empty text and no text name none.
    static NQResult<std::shared_ptr<NQEntityDataFieldDescriptor>>
    dataFieldDescriptorFromValueExpression(const std::optional<std::string>& valueExpression,
                                           const NQDataElementsByName* dataElementsByName);
    // The name without one leading "&".
    static std::string normalizedFieldNameFromFieldName(std::string_view fieldName);
    // The same, lower-cased.
    static std::string lowercaseNormalizedFieldNameFromFieldName(std::string_view fieldName);

    // ---- Relation subtypes (NQEntityHelper+RelationSubTypes.cpp) ----

    // For a relation to a business component of the current application
    // model: each foreign-key or inferred attribute of the relation's level
    // whose related attribute has another name (found by walking its chain
    // of super types), mapped to that name; with reverseMap, the related names
    // mapped to the relation's. None when nothing is mapped or the related
    // component or the level is missing.
    static std::optional<std::map<std::string, std::string>>
    subTypesFieldNamesMappingForRelation(const NQBusinessComponentRelation& relation,
                                         bool reverseMap = false);

    // ---- Action parameters (NQEntityHelper+ActionParameters.cpp) ----

    // The field name of an attribute or variable parameter, or of an
    // expression parameter whose expression is an attribute or a variable; else none.
    static std::optional<std::string> entityDataFieldNameFromActionParameterDescriptor(
        const std::shared_ptr<NQActionParameterDescriptor>& descriptor);

    // ---- Stored constants (NQEntityHelper+CoreDataFieldValue.cpp) ----

    // The host's conversion of a constant stored in the model to the value
    // it uses for a field of that description; absent for none.
    using CoreDataFieldValueConversion =
        std::function<NQValue(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo, const NQValue& value)>;
    // Installs the host's conversion; an empty function removes it. Safe from any thread.
    static void setCoreDataFieldValueConversion(CoreDataFieldValueConversion conversion);
    // The host's conversion of the value; the value unchanged while the host has installed none.
    static NQValue coreDataFieldValueForFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo,
                                                  const NQValue& value);

    // ---- Typed constants (NQEntityHelper+Constants.cpp) ----

    // Reads a constant literal of the expression language: true and false
    // (any letter case) are Booleans; text between matching quotes (" or ')
    // is a string (data type 5); text between "#" is a date (2) or date-time
    // (3); text starting with "+", "-", "." or a digit is a number (0) when
    // the whole of it reads as one; the empty text is the empty string (1).
    // A leading "!" before at least two more characters is dropped. Anything
    // else is no constant: false, data type Unknown, no value. Each
    // out-parameter that is given is filled.
    static bool parseValue(NQValue* value, NQDataType* dataType, std::string_view constant);
    // The date rule alone: "#yyyy-mm-dd#", "#yyyy-mm-dd hh:mm[:ss][ a|p]#",
    // "#hh:mm[:ss][ a|p]#"; a year below 100 is in this century; a date part
    // alone is midnight UTC, a time is in the device's time zone; a month,
    // day, hour, minute or second out of range is no constant.
    // "#0000-00-00#" and "#0001-01-01#" are the empty date, the same with
    // " 00:00:00" the empty date-time.
    static bool dateValue(NQValue* value, NQDataType* dataType, std::string_view constant);
    static std::optional<NQDate> dateValueFromNQConstant(std::string_view constant);
    // One leading "+" dropped; a text with "." is a decimal (a real), any
    // other an integer where it fits; read the same in every locale; none
    // unless the whole text reads as a number.
    static std::optional<NQValue> numberValueFromNQConstant(std::string_view constant);

    // 0 for numeric, the empty string for character types, the empty date
    // or date-time, false for Boolean, the geography empty value, null for
    // the types without an empty value (GUID, images, structured data, ...
    // and Unknown), the empty string for any other code.
    static NQValue emptyValueForDataType(NQDataType dataType);
    // No value or null is empty; a collection is empty when it is an empty
    // list; else by data type (0 the number 0, "" for text, the empty date
    // or "0000-00-00" for a date, ...).
    static bool valueIsEmptyValueForDataType(const NQValue& value, NQDataType dataType, bool isCollection);

    // ---- Server URLs (application/NQEntityHelper+ServerURLs.cpp) ----
    // Paths under the current application's server base URL. Names and
    // values from metadata or data are percent-encoded one by one (a value
    // holding "&", "=", "+", "," or "/" stays one value), and a URL that would
    // leave the server base URL (its scheme, host, port and path prefix) is
    // none, as is every URL without a current application or server URL.

    // One leading "/" dropped, the rest resolved against the server base URL.
    static std::optional<NQURL> urlRelativeToServerBaseURL(std::string_view path);
    // "name.aspx?p1,p2," (server types 15 and 41) or "name?p1,p2," (12), the
    // name lower-cased; no query without parameters. Strings and numbers are
    // parameters by their text. None for other server types.
    static std::optional<NQURL> webPanelURLFromName(std::string_view name,
                                                    std::span<const NQValue> parameters);
    // A path of the server's own: one leading "/" dropped, every piece
    // between "/" one encoded segment; none for an empty piece, "." or "..".
    static std::optional<NQURL> serverURLWithPathSegments(std::string_view path);
    // "rest/" and the name with every "." a path separator.
    static std::optional<NQURL> procedureURLFromName(std::string_view name);
    // "nqmulticall?" and the lower-cased name.
    static std::optional<NQURL> multicallProcedureURLFromName(std::string_view name);
    // "static/" and the relative path (server type 12), the path itself (15 and 41).
    static std::optional<NQURL> staticResourceURLWithRelativePath(std::string_view relativePath);
    // A string field value: empty gives none; a URL with a scheme goes through
    // urlFromNQSchemeURL, one without is resolved under the server base URL.
    // Text that is not yet percent-escaped is escaped first. Any other value gives none.
    static std::optional<NQURL> absoluteURLFromFieldValue(const NQValue& value);

    // ---- URL converters (application/NQEntityHelper+URLConverters.cpp) ----
    // Adds or replaces the converter of the scheme (compared exactly).
    static void registerNSURLConverter(std::shared_ptr<NQSchemeURLConverter> converter,
                                       std::string_view scheme);
    static std::shared_ptr<NQSchemeURLConverter> urlConverterForNQScheme(std::string_view scheme);
    // What the converter of the URL's scheme answers, else the URL unchanged.
    static NQURL urlFromNQSchemeURL(const NQURL& url);

    // ---- Images (resources/NQEntityHelper+Images.cpp) ----
    // The value of an image field (an image name, a server URL of a catalogue
    // image, or any other URL) as an embedded image, a URL and the image
    // object, through the current model's current image catalogue. Each
    // given out-parameter is cleared first and filled where the value allows.
    static void imageAndURLFromFieldValue(const NQValue& value, std::optional<NQPlatformImage>* image,
                                          std::optional<NQURL>* url, std::shared_ptr<NQImage>* nqImage);

    // The text a geography field holds when it has no shape.
    static constexpr std::string_view geographyEmptyValue = "POINT EMPTY";
};
