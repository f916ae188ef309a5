/*
 * Builds field information from metadata, from the name of what it is based on, or from an
 * archive, and answers typed questions about it. Facts given for the object itself sit in one
 * property dictionary; a getter looks there first, then in many cases asks the based-on object,
 * then falls back to a default for the data type. The based-on link and the collection item view
 * are made on first use and kept under the cache mutex. Links are stored only after a walk along
 * the chain has cut loops and excessive length, since getters follow stored links recursively.
 */
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQMetadataKeys.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Registers the class for archiving, the counterpart of encodeWithCoder() and initWithCoder()
// below.
NQ_REGISTER_CODING_CLASS(NQTypedObjectInfo)

namespace {

// Both texts are part of the archive format. Were they changed, an older archive would decode
// without a type, and initWithCoder() would refuse it.
constexpr std::string_view typeKey = "type.nq";
constexpr std::string_view propertiesKey = "properties.nq";

// Longer chains are cut: no real knowledge base bases a field on more.
constexpr std::size_t maximumBasedOnChainLength = 64;

using Key = NQTypedObjectInfo::MetadataKey;
using Metadata = NQTypedObjectInfo::Metadata;
using Property = NQTypedObjectInfo::PropertyName;

// Treats an empty string like a missing one, so that callers can go on to their next source.
std::optional<std::string> nonEmptyString(const NQValue& value) {
    auto text = value.asString();
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return std::string(*text);
}

// Stores a flag only when it is true. A false flag in metadata leaves no entry, just like a
// missing one, so suggest() and password() then ask the based-on object.
void storeTrueFlag(const NQValue& value, std::string_view key, NQValueDictionaryBuilder& properties) {
    if (NQUtilities::numberWithBoolIfTrueFromValue(value)) {
        properties.set(key, NQValue::boolean(true));
    }
}

struct BasedOnReference {
    std::string name;
    NQBasedOnType type;
};

// Finds what the object is based on, trying the sources in a fixed order: a domain entry that
// names an object type, a domain entry that is plain text, and, for structured data only, the type
// name.
std::optional<BasedOnReference> basedOnReferenceFromMetadata(const NQTypedObjectInfo::Metadata& metadata,
                                                             NQDataType dataType) {
    const NQValue& domain = metadata[Metadata::domain];
    if (auto reference = NQObjectHelper::parseObjectTypeAndName(domain)) {
        const NQBasedOnType type = NQBasedOnTypeFromObjectId(reference->objectType);
        // A reference to a kind of object that nothing can be based on ends the search; it is
        // neither read as a plain domain name nor replaced by the type name.
        if (type == NQBasedOnType::None) {
            return std::nullopt;
        }
        return BasedOnReference{std::move(reference->objectName), type};
    }
    // Reached only when the entry did not parse as a typed reference, so its whole text is taken
    // as a domain name.
    if (auto domainName = nonEmptyString(domain)) {
        return BasedOnReference{std::move(*domainName), NQBasedOnType::Domain};
    }
    // For other data types the type name says nothing about a based-on object and is left alone.
    if (dataType != NQDataType::StructuredDataType) {
        return std::nullopt;
    }
    auto typeName = nonEmptyString(metadata[Metadata::typeName]);
    if (!typeName) {
        return std::nullopt;
    }
    // Both kinds are looked up the same way later; the type text only decides which kind is
    // recorded. With type "nq_buscomp" and type name "Customer" the result is Customer as a
    // business component; with any other type text it is Customer as a structured data type.
    const auto type = nonEmptyString(metadata[Metadata::type]);
    const bool isBusinessComponent = type && (NQString::equalsIgnoringCase(*type, "nq_buscomp") ||
                                              NQString::equalsIgnoringCase(*type, "nq_buscomp_level"));
    return BasedOnReference{std::move(*typeName), isBusinessComponent ? NQBasedOnType::BusinessComponent
                                                                      : NQBasedOnType::StructuredDataType};
}

// Serves both directions: metadata texts are matched exactly, case included, and
// imageUploadResolutionDescription() reads the names back.
constexpr std::pair<std::string_view, NQImageUploadResolutionType> imageUploadResolutionNames[] = {
    {"actual", NQImageUploadResolutionType::Actual},
    {"large", NQImageUploadResolutionType::Large},
    {"medium", NQImageUploadResolutionType::Medium},
    {"small", NQImageUploadResolutionType::Small},
};

std::string_view imageUploadResolutionDescription(NQImageUploadResolutionType resolution) {
    for (const auto& [name, value] : imageUploadResolutionNames) {
        if (value == resolution) {
            return value == NQImageUploadResolutionType::Actual ? "actual size" : name;
        }
    }
    // Reached for a value that has no row in the table; the caller then appends nothing.
    return {};
}

// Unlike nonEmptyString(), keeps an empty string as a value, so an empty stored text still counts
// as the object's own answer.
std::optional<std::string> stringProperty(const NQValue& value) {
    if (auto text = value.asString()) {
        return std::string(*text);
    }
    return std::nullopt;
}

std::optional<uint64_t> unsignedProperty(const NQValue& value) {
    return value.asUInt64();
}

// The number of characters (code points) of UTF-8 text.
std::size_t characterCount(std::string_view text) {
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 are those that begin a
    // character. "é" is the bytes C3 A9: C3 counts, A9 does not, so the result is 1.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isOneOf(std::size_t value, std::initializer_list<std::size_t> values) {
    return std::ranges::find(values, value) != values.end();
}

std::string flagText(bool value) {
    return value ? "true" : "false";
}

// Text is shown in quotes; any other type is shown as its number, so T must be convertible to
// unsigned, as the enumerations used here are.
template <typename T> std::string optionalText(const std::optional<T>& value) {
    if (!value) {
        return "nil";
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return "Optional(\"" + *value + "\")";
    } else {
        return "Optional(" + std::to_string(static_cast<unsigned>(*value)) + ")";
    }
}

} // namespace

// ---- The class object ----

NQTypedObjectInfo::Metadata::Metadata(const NQValue& value) : _value(value) {
    // In the order of Member.
    static constexpr std::array keyTexts{Key::name,
                                         Key::description,
                                         Key::length,
                                         Key::decimals,
                                         Key::domain,
                                         Key::typeName,
                                         Key::type,
                                         Key::regularExpression,
                                         Key::inputPicture[0],
                                         Key::inputPicture[1],
                                         Key::isPassword[0],
                                         Key::isCollection[0],
                                         Key::isSigned,
                                         Key::suggest,
                                         Key::maximumUploadSize,
                                         Key::atDomain};
    // Catches a member added on one side only. It compares the count and not the order, so a new
    // text must also be put at the position of its enumerator, and atDomain must stay the last
    // one.
    static_assert(keyTexts.size() == atDomain + 1);
    // Built once and shared by all Metadata objects; only the lookup in the given dictionary is
    // repeated.
    static const NQMetadataKeys keys(keyTexts);
    keys.findIgnoringCase(value, _members);
}

// A function-local static is initialized on first use, once even when several threads arrive
// together, and does not depend on the order in which other files' statics are set up.
const NQTypedObjectInfo::Class& NQTypedObjectInfo::classObject() {
    static const Class classObject;
    return classObject;
}

std::shared_ptr<NQTypedObjectInfo>
NQTypedObjectInfo::Class::typedObjectInfoFromMetadata(const NQValue& metadata) const {
    if (!metadata.isDictionary()) {
        return nullptr;
    }
    return makeWithMetadata(metadata);
}

// The type and the name are settled before any property is read, because the type decides which
// properties are loaded. An unknown type or a missing or empty name gives null; a missing
// description does not.
std::shared_ptr<NQTypedObjectInfo> NQTypedObjectInfo::Class::makeWithMetadata(const NQValue& value) const {
    const Metadata metadata(value);
    const NQDataType dataType = dataTypeFromMetadata(metadata);
    if (dataType == NQDataType::Unknown) {
        return nullptr;
    }
    auto name = NQUtilities::nonEmptyStringFromObject(metadata[Metadata::name]);
    if (!name) {
        return nullptr;
    }
    auto description = NQUtilities::stringFromObject(metadata[Metadata::description]);
    NQValueDictionaryBuilder properties;
    loadPropertiesFromMetadata(metadata, *name, dataType, properties);
    return makeWithName(std::move(*name), dataType, std::move(description), properties.build());
}

std::shared_ptr<NQTypedObjectInfo>
NQTypedObjectInfo::Class::makeWithName(std::string name, NQDataType dataType,
                                       std::optional<std::string> description, NQValue properties) const {
    return std::make_shared<NQTypedObjectInfo>(std::move(name), dataType, std::move(description),
                                               std::move(properties));
}

// Makes an object whose type comes from the thing it is based on. The target must exist in the
// model now: without a model, a kind or a target the result is null, and no unresolved object is
// made.
std::shared_ptr<NQTypedObjectInfo>
NQTypedObjectInfo::Class::makeWithBasedOnName(std::string name, std::string_view basedOnName,
                                              NQBasedOnType basedOnType,
                                              const std::shared_ptr<NQKBObjectsModel>& model) const {
    if (!model) {
        return nullptr;
    }
    std::shared_ptr<NQEntityDataFieldInfo> basedOn;
    // Stays as it is for structured data types and business components; for an attribute or a
    // domain it is replaced below by the target's own type.
    NQDataType dataType = NQDataType::StructuredDataType;
    switch (basedOnType) {
    case NQBasedOnType::Attribute:
        basedOn = model->attributeInfoForName(basedOnName);
        break;
    case NQBasedOnType::Domain:
        basedOn = model->domainInfoForName(basedOnName);
        break;
    case NQBasedOnType::StructuredDataType:
    case NQBasedOnType::BusinessComponent:
        basedOn = NQStructureDataTypeInfo::sdtFieldInfoForName(basedOnName, model);
        break;
    case NQBasedOnType::None:
        return nullptr;
    }
    if (!basedOn) {
        return nullptr;
    }
    if (basedOnType == NQBasedOnType::Attribute || basedOnType == NQBasedOnType::Domain) {
        dataType = basedOn->entityDataFieldInfoDataType();
    }
    // Name and kind are stored as properties too, because the link itself is not archived and has
    // to be found again from them after decoding.
    NQValueDictionaryBuilder properties;
    properties.set(Property::basedOnName, NQValue::string(basedOnName));
    properties.set(Property::basedOnType, NQValue::unsignedInteger(static_cast<uint8_t>(basedOnType)));
    auto object = makeWithName(std::move(name), dataType, std::nullopt, properties.build());
    // Taken before basedOn is moved from. A target that is no typed object, or whose own chain has
    // not been resolved yet, counts as a tail of 0.
    auto basedOnTypedInfo = std::dynamic_pointer_cast<const NQTypedObjectInfo>(basedOn);
    const std::size_t tailLength =
        basedOnTypedInfo ? basedOnTypedInfo->resolvedBasedOnChainLength().value_or(0) : 0;
    // The target is already at hand, so the link is stored at once and basedOnInfo() needs no
    // lookup. The length counts this link plus the target's: a target with 2 links behind it gives
    // 3.
    object->storeBasedOnInfo(std::move(basedOn), 1 + tailLength);
    object->assignParentModelObject(model);
    return object;
}

std::shared_ptr<NQTypedObjectInfo>
NQTypedObjectInfo::Class::makeWithBasedOnName(std::string name, std::string_view basedOnName,
                                              NQBasedOnType basedOnType) const {
    return makeWithBasedOnName(std::move(name), basedOnName, basedOnType, NQKBObjectsModel::currentModel());
}

// Decides the type from "type" and the type name when both are usable. That answer is final, even
// if it is Unknown: the second source is read only when the type is no string or the type name is
// present but no string.
NQDataType NQTypedObjectInfo::Class::dataTypeFromMetadata(const Metadata& metadata) const {
    const NQValue& type = metadata[Metadata::type];
    const NQValue& typeName = metadata[Metadata::typeName];
    if (type.isString() && (typeName.isAbsent() || typeName.isString())) {
        return NQDataTypeFromString(
            type.stringView(), typeName.isString() ? std::optional(typeName.stringView()) : std::nullopt);
    }
    // Here only a reference to a structured data type counts; a reference to any other kind of
    // object leaves the type Unknown, and makeWithMetadata() then gives null.
    const NQValue& domain = metadata[Metadata::atDomain];
    if (domain.isString() &&
        NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierStructuredDataType, domain)) {
        return NQDataType::StructuredDataType;
    }
    return NQDataType::Unknown;
}

// Copies into the builder what the metadata states and the data type permits. Entries that are
// missing or unusable are skipped rather than stored as defaults, because the getters take a
// stored entry as the object's own answer and would no longer ask the based-on object.
void NQTypedObjectInfo::Class::loadPropertiesFromMetadata(const Metadata& metadata, const std::string&,
                                                          NQDataType dataType,
                                                          NQValueDictionaryBuilder& properties) const {
    if (shouldLoadLengthFromMetadataForDataType(dataType)) {
        if (auto length = NQUtilities::unsignedIntegerNumberFromValue(metadata[Metadata::length])) {
            properties.set(Property::lenght, NQValue::unsignedInteger(*length));
        }
    }
    if (shouldLoadDecimalsFromMetadataForDataType(dataType)) {
        if (auto decimals = NQUtilities::unsignedIntegerNumberFromValue(metadata[Metadata::decimals])) {
            properties.set(Property::decimals, NQValue::unsignedInteger(*decimals));
        }
    }
    if (shouldLoadBasedOnFromMetadataForDataType(dataType)) {
        if (auto reference = basedOnReferenceFromMetadata(metadata, dataType)) {
            properties.set(Property::basedOnName, NQValue::string(reference->name));
            properties.set(Property::basedOnType,
                           NQValue::unsignedInteger(static_cast<uint8_t>(reference->type)));
        }
    }
    if (shouldLoadRegularExpressionFromMetadataForDataType(dataType)) {
        if (auto expression = NQUtilities::nonEmptyStringFromObject(metadata[Metadata::regularExpression])) {
            properties.set(Property::regularExpression, NQValue::string(*expression));
        }
    }
    if (shouldLoadInputPictureFromMetadataForDataType(dataType)) {
        // The first non-empty picture wins, so the inputPicture member is read only when the
        // picture member is missing, empty or no text.
        for (Metadata::Member member : {Metadata::picture, Metadata::inputPicture}) {
            if (auto picture = nonEmptyString(metadata[member])) {
                properties.set(Property::inputPicture, NQValue::string(*picture));
                break;
            }
        }
    }
    if (shouldLoadPasswordFromMetadataForDataType(dataType)) {
        storeTrueFlag(metadata[Metadata::isPassword], Property::isPassword, properties);
    }
    // Not subject to a check of the data type: a collection may be made of elements of any type.
    storeTrueFlag(metadata[Metadata::isCollection], Property::isCollection, properties);
    if (shouldLoadSignedFromMetadataForDataType(dataType)) {
        storeTrueFlag(metadata[Metadata::isSigned], Property::isSigned, properties);
    }
    if (shouldLoadSuggestFromMetadataForDataType(dataType)) {
        storeTrueFlag(metadata[Metadata::suggest], Property::suggest, properties);
    }
    if (shouldLoadImageUploadResolutionFromMetadataForDataType(dataType)) {
        // A text outside the table stores nothing, and imageUploadResolution() then gives the
        // default.
        const NQValue& size = metadata[Metadata::maximumUploadSize];
        for (const auto& [name, resolution] : imageUploadResolutionNames) {
            if (size.isString() && size.stringView() == name) {
                properties.set(Property::imageUploadResolution,
                               NQValue::unsignedInteger(static_cast<uint8_t>(resolution)));
                break;
            }
        }
    }
}

// The types listed take no length from metadata. For a GUID a stored one would have no effect, as
// length() answers before it looks at the properties.
bool NQTypedObjectInfo::Class::shouldLoadLengthFromMetadataForDataType(NQDataType dataType) const {
    switch (dataType) {
    case NQDataType::GUID:
    case NQDataType::Blob:
    case NQDataType::StructuredDataType:
    case NQDataType::BlobFile:
        return false;
    default:
        return true;
    }
}

// Follows the length rule, so a type added to the list above loses its decimals as well.
bool NQTypedObjectInfo::Class::shouldLoadDecimalsFromMetadataForDataType(NQDataType dataType) const {
    return shouldLoadLengthFromMetadataForDataType(dataType);
}

bool NQTypedObjectInfo::Class::shouldLoadRegularExpressionFromMetadataForDataType(NQDataType dataType) const {
    return dataType != NQDataType::StructuredDataType;
}

bool NQTypedObjectInfo::Class::shouldLoadSuggestFromMetadataForDataType(NQDataType dataType) const {
    return dataType != NQDataType::StructuredDataType;
}

bool NQTypedObjectInfo::Class::shouldLoadPasswordFromMetadataForDataType(NQDataType dataType) const {
    return dataType != NQDataType::StructuredDataType;
}

bool NQTypedObjectInfo::Class::shouldLoadInputPictureFromMetadataForDataType(NQDataType dataType) const {
    return dataType != NQDataType::StructuredDataType;
}

// Holds for structured data too, whose based-on object may come from the type name.
bool NQTypedObjectInfo::Class::shouldLoadBasedOnFromMetadataForDataType(NQDataType) const {
    return true;
}

bool NQTypedObjectInfo::Class::shouldLoadImageUploadResolutionFromMetadataForDataType(
    NQDataType dataType) const {
    return dataType != NQDataType::StructuredDataType;
}

bool NQTypedObjectInfo::Class::shouldLoadSignedFromMetadataForDataType(NQDataType dataType) const {
    return dataType == NQDataType::Numeric;
}

// ---- The object ----

NQTypedObjectInfo::NQTypedObjectInfo() = default;

// An empty dictionary and a value that is no dictionary are both kept as an absent value, so
// objects without properties all look alike. The copy is made first so that the shared value does
// not depend on memory of the caller's.
NQTypedObjectInfo::NQTypedObjectInfo(std::string name, NQDataType dataType,
                                     std::optional<std::string> description, NQValue properties)
    : NQDescriptionModelObjectChild(std::move(name), std::move(description)), _dataType(dataType),
      _properties(properties.isDictionary() && !properties.empty()
                      ? NQSharedValues::value(properties.ownedCopy())
                      : NQValue()) {}

// Asks for the item view rather than the property, so a view set from outside decides: setting
// null makes this false even when the stored flag is true. The first call may build the view.
bool NQTypedObjectInfo::isCollection() const {
    return collectionItemFieldInfo() != nullptr;
}

std::shared_ptr<NQEntityDataFieldInfo> NQTypedObjectInfo::collectionItemFieldInfo() const {
    {
        // The built flag, not the pointer, tells whether the work is done, since null is a valid
        // result for an object that is no collection.
        std::scoped_lock lock(cacheMutex());
        if (_collectionItemFieldInfoBuilt) {
            return _collectionItemFieldInfo;
        }
    }
    // Built outside the lock: a subclass's view may read this object.
    std::shared_ptr<NQEntityDataFieldInfo> built;
    if (NQUtilities::boolFromValue(property(Property::isCollection))) {
        built = newCollectionItemFieldInfoFromProperties();
    }
    // Another thread may have built or set a view meanwhile; the first one stored stays, so all
    // callers share it. The unused one is destroyed after the lock is released, because built was
    // declared before the lock.
    std::scoped_lock lock(cacheMutex());
    if (!_collectionItemFieldInfoBuilt) {
        _collectionItemFieldInfo = std::move(built);
        _collectionItemFieldInfoBuilt = true;
    }
    return _collectionItemFieldInfo;
}

void NQTypedObjectInfo::setCollectionItemFieldInfo(std::shared_ptr<NQEntityDataFieldInfo> itemFieldInfo) {
    std::scoped_lock lock(cacheMutex());
    // The item view replaced goes with the argument, once the lock is released.
    std::swap(_collectionItemFieldInfo, itemFieldInfo);
    // Marks even a null view as settled, so that collectionItemFieldInfo() does not build one from
    // the properties later.
    _collectionItemFieldInfoBuilt = true;
}

// The view refers back to this object weakly, so the two do not keep each other alive. The const
// is cast away only to fit the wrapper's constructor; the wrapper asks through const references.
std::shared_ptr<NQEntityDataFieldInfo> NQTypedObjectInfo::newCollectionItemFieldInfoFromProperties() const {
    return std::make_shared<NQTypedObjectCollectionItemInfoWrapper>(
        std::const_pointer_cast<NQTypedObjectInfo>(sharedAs<const NQTypedObjectInfo>()));
}

// ---- The based-on chain ----

std::optional<std::size_t> NQTypedObjectInfo::resolvedBasedOnChainLength() const {
    std::scoped_lock lock(cacheMutex());
    // No value means not resolved yet, whereas 0 means resolved with nothing to follow. The walk
    // in ensureBasedOnInfoIsLoaded() relies on that difference.
    return _basedOnInfoResolved ? std::optional(_basedOnChainLength) : std::nullopt;
}

// The first result stored is kept, and later ones are dropped. Threads that walk the same chain at
// once thus cannot change a link that a reader has already been given. It is const because it
// fills only caches.
void NQTypedObjectInfo::storeBasedOnInfo(std::shared_ptr<NQEntityDataFieldInfo> info,
                                         std::size_t chainLength) const {
    std::scoped_lock lock(cacheMutex());
    if (!_basedOnInfoResolved) {
        _basedOnInfo = std::move(info);
        _basedOnChainLength = chainLength;
        _basedOnInfoResolved = true;
    }
}

// Looks the target up without storing it. The found flag of the result tells the walk whether the
// outcome, null included, may be kept for good.
NQTypedObjectInfo::BasedOnTarget
NQTypedObjectInfo::findBasedOnTarget(const std::shared_ptr<NQKBObjectsModel>& model) const {
    const NQBasedOnType type = basedOnType();
    if (type == NQBasedOnType::None) {
        return {};
    }
    const auto name = basedOnName();
    if (!name) {
        // A kind without a name is inconsistent data: it is reported and treated as having no
        // target.
        NQUtilities::tryRecoverFatalError("Based on name should be not nil for based on type " +
                                          std::to_string(static_cast<unsigned>(type)));
        return {};
    }
    std::shared_ptr<NQEntityDataFieldInfo> target;
    if (model) {
        switch (type) {
        case NQBasedOnType::Attribute:
            target = model->attributeInfoForName(*name);
            break;
        case NQBasedOnType::Domain:
            target = model->domainInfoForName(*name);
            break;
        case NQBasedOnType::StructuredDataType:
        case NQBasedOnType::BusinessComponent:
            target = NQStructureDataTypeInfo::sdtFieldInfoForName(*name, model);
            break;
        case NQBasedOnType::None:
            break;
        }
    }
    if (target) {
        return {std::move(target), true};
    }
    // The exchange lets only the first miss of this object be reported, even with several threads;
    // otherwise each getter that asks again would repeat the message.
    if (!_basedOnMissReported.exchange(true)) {
        NQUtilities::tryRecoverFatalError("Based on field info not found for based on name: " + *name);
    }
    // A type no kind of object has never finds anything; a name may be found later.
    const bool knownType =
        static_cast<uint8_t>(type) <= static_cast<uint8_t>(NQBasedOnType::BusinessComponent);
    // For a known kind, found is false, so the link stays unresolved and the next request looks
    // again. For an unknown kind, null is returned as found and can be stored.
    return {nullptr, !knownType};
}

void NQTypedObjectInfo::ensureBasedOnInfoIsLoaded(const std::shared_ptr<NQKBObjectsModel>& model) const {
    // Walks the chain without recursion, up to the first object already
    // resolved; the links found are stored once the walk has ended, so that
    // a loop or an over-long chain can be cut first.
    std::vector<const NQTypedObjectInfo*> path;
    // Besides being the links to store, these strong pointers keep the objects alive to which path
    // holds only raw pointers.
    std::vector<std::shared_ptr<NQEntityDataFieldInfo>> targets;
    const NQTypedObjectInfo* node = this;
    std::size_t tailLength = 0;
    while (node) {
        // A resolved object already knows how many links follow it, so the walk can stop here and
        // add that number.
        if (auto resolved = node->resolvedBasedOnChainLength()) {
            tailLength = *resolved;
            break;
        }
        auto loopStart = std::ranges::find(path, node);
        // Meeting an object again means a loop. For A based on B, B on C and C on B, the path is
        // A, B, C when B returns: B and C are stored with no link, the path shrinks to A, and A
        // keeps its link to B.
        if (loopStart != path.end()) {
            for (auto member = loopStart; member != path.end(); ++member) {
                (*member)->storeBasedOnInfo(nullptr, 0);
            }
            const auto prefix = static_cast<std::size_t>(loopStart - path.begin());
            path.resize(prefix);
            targets.resize(prefix);
            break;
        }
        // Bounds the walk itself. The full limit is taken as the tail, which makes the first
        // length exceed it and so forces the cut below.
        if (path.size() == maximumBasedOnChainLength) {
            tailLength = maximumBasedOnChainLength;
            break;
        }
        BasedOnTarget target = node->findBasedOnTarget(model);
        // The object that missed is not put on the path and stays unresolved, while the links
        // leading to it are still stored.
        if (!target.found) {
            break;
        }
        path.push_back(node);
        // Null when the target is missing or is no typed object; either way the chain ends there.
        // The cast must come before the move on the next line, which empties target.info.
        node = dynamic_cast<const NQTypedObjectInfo*>(target.info.get());
        targets.push_back(std::move(target.info));
    }
    // Nothing to store: this object was already resolved, is part of a loop cut above, or has a
    // target that was not found.
    if (path.empty()) {
        return;
    }
    // lengths[i]: the links that follow from path[i] once stored.
    std::vector<std::size_t> lengths(path.size());
    // Filled from the end backwards, each object having one link more than the next. Three objects
    // before a resolved one with 2 links get 5, 4 and 3.
    lengths.back() = targets.back() ? 1 + tailLength : 0;
    for (std::size_t index = path.size() - 1; index-- > 0;) {
        lengths[index] = 1 + lengths[index + 1];
    }
    // Lengths fall by one along the path, so if the first fits, all of them do.
    if (lengths.front() > maximumBasedOnChainLength) {
        const auto fits = std::ranges::find_if(
            lengths, [](std::size_t length) { return length <= maximumBasedOnChainLength; });
        // The last object whose length is too great loses its link, which shortens all before it.
        // With lengths 66, 65, 64 the cut is at index 1, and the new lengths are 1, 0, 64. If none
        // fits, find_if gives the end and the last object is cut. The first length is known to be
        // too great, so the subtraction cannot go below 0.
        const auto cut = static_cast<std::size_t>(fits - lengths.begin()) - 1;
        NQUtilities::tryRecoverFatalError("Based on chain too long at: " + path[cut]->name().value_or(""));
        targets[cut] = nullptr;
        lengths[cut] = 0;
        for (std::size_t index = cut; index-- > 0;) {
            lengths[index] = 1 + lengths[index + 1];
        }
    }
    // Stored from the far end, so that a thread that finds an object of this path resolved also
    // finds those behind it resolved.
    for (std::size_t index = path.size(); index-- > 0;) {
        path[index]->storeBasedOnInfo(targets[index], lengths[index]);
    }
}

// Returns the kept link if there is one; otherwise the owning model decides whether a new result
// may be kept.
std::shared_ptr<NQEntityDataFieldInfo> NQTypedObjectInfo::basedOnInfo() const {
    {
        std::scoped_lock lock(cacheMutex());
        if (_basedOnInfoResolved) {
            return _basedOnInfo;
        }
    }
    // The link is read again under the lock, since another thread may have stored its own result
    // first. It is null when the target is still missing, and a later call then tries again.
    if (auto model = NQOwningKBObjectsModel(*this)) {
        ensureBasedOnInfoIsLoaded(model);
        std::scoped_lock lock(cacheMutex());
        return _basedOnInfo;
    }
    // In no container yet: whatever the current model answers now is not this object's to keep.
    return findBasedOnTarget(NQKBObjectsModel::currentModel()).info;
}

// Null also when the target exists but is no typed object; getters that exist only on typed
// objects then use their own default.
std::shared_ptr<NQTypedObjectInfo> NQTypedObjectInfo::basedOnTypedObjectInfo() const {
    return std::dynamic_pointer_cast<NQTypedObjectInfo>(basedOnInfo());
}

// ---- Typed properties ----

uint64_t NQTypedObjectInfo::length() const {
    // Comes before the properties and the based-on object, so neither can change the length of a
    // GUID.
    if (_dataType == NQDataType::GUID) {
        return 36;
    }
    if (auto length = unsignedProperty(property(Property::lenght))) {
        return *length;
    }
    // The target's answer is final, even 0: the default below is for objects with no target. A
    // Date with no length of its own gives 8 alone, but 0 when based on something of length 0.
    if (auto basedOn = basedOnInfo()) {
        return basedOn->entityDataFieldInfoLength();
    }
    return _dataType == NQDataType::Date || _dataType == NQDataType::DateTime ? 8 : 0;
}

uint64_t NQTypedObjectInfo::decimals() const {
    if (auto decimals = unsignedProperty(property(Property::decimals))) {
        return *decimals;
    }
    if (auto basedOn = basedOnInfo()) {
        return basedOn->entityDataFieldInfoDecimals();
    }
    // Without an own value or a target, a DateTime gets 5, which timeFormat() turns into hours and
    // minutes.
    return _dataType == NQDataType::DateTime ? 5 : 0;
}

// Recurses along the based-on chain until an object has an expression of its own. The limits set
// in ensureBasedOnInfoIsLoaded() keep this recursion finite and shallow for stored links.
std::optional<std::string> NQTypedObjectInfo::regularExpression() const {
    if (auto expression = stringProperty(property(Property::regularExpression))) {
        return expression;
    }
    auto basedOn = basedOnTypedObjectInfo();
    return basedOn ? basedOn->regularExpression() : std::nullopt;
}

// Metadata leaves an entry only for true, so an object made from it can switch this on but not
// switch off what its based-on object says. password() works the same way.
bool NQTypedObjectInfo::suggest() const {
    if (const NQValue& value = property(Property::suggest)) {
        return NQUtilities::boolFromValue(value);
    }
    auto basedOn = basedOnTypedObjectInfo();
    return basedOn && basedOn->suggest();
}

bool NQTypedObjectInfo::password() const {
    if (const NQValue& value = property(Property::isPassword)) {
        return NQUtilities::boolFromValue(value);
    }
    auto basedOn = basedOnTypedObjectInfo();
    return basedOn && basedOn->password();
}

// An own picture, even an empty one, hides that of the based-on object. dateFormat() and
// timeFormat() both read the picture from here, so they follow an inherited one too.
std::optional<std::string> NQTypedObjectInfo::inputPicture() const {
    if (auto picture = stringProperty(property(Property::inputPicture))) {
        return picture;
    }
    auto basedOn = basedOnTypedObjectInfo();
    return basedOn ? basedOn->inputPicture() : std::nullopt;
}

std::optional<std::string> NQTypedObjectInfo::basedOnName() const {
    return stringProperty(property(Property::basedOnName));
}

NQBasedOnType NQTypedObjectInfo::basedOnType() const {
    auto code = unsignedProperty(property(Property::basedOnType));
    // The bound comes before the cast so that a larger code is not cut down to 8 bits: 257 would
    // otherwise turn into 1. A code in range that matches no enumerator passes, and
    // findBasedOnTarget() deals with it.
    return code && *code <= 255 ? static_cast<NQBasedOnType>(*code) : NQBasedOnType::None;
}

// Has no property of its own: the answer comes only through an attribute or a domain, and a
// structured data type or business component is not asked.
NQSpecialDomainType NQTypedObjectInfo::specialDomain() const {
    const NQBasedOnType type = basedOnType();
    if (type == NQBasedOnType::Attribute || type == NQBasedOnType::Domain) {
        if (auto basedOn = basedOnInfo()) {
            return basedOn->entityDataFieldInfoSpecialDomain();
        }
    }
    return NQSpecialDomainType::None;
}

// Derives the date part from the number of characters in the picture, and from length() when the
// picture is missing or of another size.
NQDataDateFormat NQTypedObjectInfo::dateFormat() const {
    const auto picture = inputPicture();
    const std::size_t pictureLength = picture ? characterCount(*picture) : 0;
    if (_dataType == NQDataType::Date) {
        // An eight-character picture such as "99/99/99" has two digits for the year, and a
        // ten-character one such as "99/99/9999" has four.
        if (picture && pictureLength == 8) {
            return NQDataDateFormat::TwoDigitYear;
        }
        if (picture && pictureLength == 10) {
            return NQDataDateFormat::FourDigitYear;
        }
        return length() == 10 ? NQDataDateFormat::FourDigitYear : NQDataDateFormat::TwoDigitYear;
    }
    if (_dataType != NQDataType::DateTime) {
        return NQDataDateFormat::None;
    }
    if (picture) {
        // A time alone takes 2, 5 or 8 characters, as in "99", "99:99" and "99:99:99". With a date
        // of 8 or 10 characters and a space before it, the sums are 11, 14, 17 and 13, 16, 19. So
        // "99/99/99 99:99" has 14 and gives a two-digit year.
        if (isOneOf(pictureLength, {2, 5, 8})) {
            return NQDataDateFormat::NoDate;
        }
        if (isOneOf(pictureLength, {11, 14, 17})) {
            return NQDataDateFormat::TwoDigitYear;
        }
        if (isOneOf(pictureLength, {13, 16, 19})) {
            return NQDataDateFormat::FourDigitYear;
        }
    }
    // Length stands for the width of the date part here, and 0 means that there is none. This
    // differs from the Date type above, where 0 gives a two-digit year.
    switch (length()) {
    case 0:
        return NQDataDateFormat::NoDate;
    case 10:
        return NQDataDateFormat::FourDigitYear;
    default:
        return NQDataDateFormat::TwoDigitYear;
    }
}

// The counterpart of dateFormat() for the time part: the picture's size is tried first, then
// decimals().
NQDataTimeFormat NQTypedObjectInfo::timeFormat() const {
    if (_dataType != NQDataType::DateTime) {
        return NQDataTimeFormat::None;
    }
    if (const auto picture = inputPicture()) {
        const std::size_t pictureLength = characterCount(*picture);
        // The three sizes in each list are the time alone and the time after a date of 8 or 10
        // characters and a space: for hours, 2, 8 + 1 + 2 = 11 and 10 + 1 + 2 = 13. The lists
        // share no number, so their order does not matter.
        if (isOneOf(pictureLength, {2, 11, 13})) {
            return NQDataTimeFormat::Hours;
        }
        if (isOneOf(pictureLength, {5, 14, 16})) {
            return NQDataTimeFormat::HoursMinutes;
        }
        if (isOneOf(pictureLength, {8, 17, 19})) {
            return NQDataTimeFormat::HoursMinutesSeconds;
        }
        if (isOneOf(pictureLength, {12, 21, 23})) {
            return NQDataTimeFormat::HoursMinutesSecondsMillis;
        }
    }
    // Decimals stand for the width of the time part: 2 as in "99", 8 as in "99:99:99", 12 with
    // milliseconds. Any other number, including the default 5, gives hours and minutes.
    switch (decimals()) {
    case 2:
        return NQDataTimeFormat::Hours;
    case 8:
        return NQDataTimeFormat::HoursMinutesSeconds;
    case 12:
        return NQDataTimeFormat::HoursMinutesSecondsMillis;
    default:
        return NQDataTimeFormat::HoursMinutes;
    }
}

NQImageUploadResolutionType NQTypedObjectInfo::imageUploadResolution() const {
    auto code = unsignedProperty(property(Property::imageUploadResolution));
    // A stored code above that of Small, possible in an archive, gives the default instead of a
    // value outside the enumeration.
    if (code && *code <= static_cast<uint8_t>(NQImageUploadResolutionType::Small)) {
        return static_cast<NQImageUploadResolutionType>(*code);
    }
    return NQImageUploadResolutionTypeDefaultValue;
}

// ---- Description and archiving ----

std::string NQTypedObjectInfo::description() const {
    std::string text = "<" + NQDescriptionModelObjectChild::description();
    // These calls are the same getters that others use, so the text shows inherited and default
    // values, not just stored ones. Describing an object may therefore resolve its based-on link
    // and build its item view.
    text += "\n\tlength: " + std::to_string(length());
    text += "\n\tdecimals: " + std::to_string(decimals());
    text += "\n\tregularExpression: " + optionalText(regularExpression());
    text += "\n\tsuggest: " + flagText(suggest());
    text += "\n\tpassword: " + flagText(password());
    text += "\n\tisCollection: " + flagText(isCollection());
    text += "\n\tinputPicture: " + optionalText(inputPicture());
    text += "\n\tbasedOnName: " + optionalText(basedOnName());
    text += "\n\tbasedOnType: " + std::to_string(static_cast<unsigned>(basedOnType()));
    text += "\n\tspecialDomain: " + optionalText(specialDomainIfAny());
    text += "\n\tdateFormat: " + optionalText(dateFormatIfAny());
    text += "\n\ttimeFormat: " + optionalText(timeFormatIfAny());
    text += "\n\t";
    // Shown only when the object has an entry of its own, because imageUploadResolution() would
    // otherwise give the default as if it had been set.
    if (property(Property::imageUploadResolution)) {
        text += "maxUploadSize: ";
        text += imageUploadResolutionDescription(imageUploadResolution());
    }
    return text + ">";
}

// Only the type and the properties are added to the base's fields. The based-on link and the item
// view are left out and made again on demand, so a view given to setCollectionItemFieldInfo() does
// not survive archiving.
void NQTypedObjectInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQDescriptionModelObjectChild::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<uint8_t>(_dataType), typeKey);
    coder.encodeValue(_properties, propertiesKey);
}

// Refuses an archive without a name, without a type, or with properties that are no dictionary.
// The type and properties are assigned only after these checks have passed.
bool NQTypedObjectInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQDescriptionModelObjectChild::initWithCoder(coder) || !name()) {
        return false;
    }
    NQValue properties = coder.decodeValue(propertiesKey);
    if (!properties.isAbsent() && !properties.isDictionary()) {
        return false;
    }
    auto dataType = NQDecodeOptionalUInt8(coder, typeKey);
    if (!dataType) {
        return false;
    }
    _dataType = static_cast<NQDataType>(*dataType);
    // Keeps the constructor's rule that an empty dictionary is stored as an absent value.
    _properties = properties.empty() ? NQValue() : NQSharedValues::value(properties);
    // What was cached belongs to the earlier properties. Clearing both flags makes the next
    // request derive the item view and the based-on link from the decoded ones.
    std::scoped_lock lock(cacheMutex());
    _collectionItemFieldInfoBuilt = false;
    _collectionItemFieldInfo.reset();
    _basedOnInfoResolved = false;
    _basedOnInfo.reset();
    _basedOnChainLength = 0;
    return true;
}
