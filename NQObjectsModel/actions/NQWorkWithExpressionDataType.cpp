/*
 * Splits a type text into a collection flag, a kind and a name, and turns these into field
 * information when asked. Plain names are parsed on the spot, while structured and
 * business-component names are looked up in a knowledge base, so they depend on the parent link
 * set by the owning node. The answer is cached under a mutex, and the three parts are what an
 * archive holds.
 */
#include "NQObjectsModel/actions/NQWorkWithExpressionDataType.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoContainerWrapper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQWorkWithExpressionDataType)

namespace {

constexpr std::string_view nameKey = "dataTypeName.nq";
constexpr std::string_view basedOnTypeKey = "dataTypeBOType.nq";
constexpr std::string_view isCollectionKey = "dataTypeIsCol.nq";

constexpr std::string_view collectionPrefix = "Collection/";

// Tried in this order; the first that starts the text is the kind.
constexpr std::pair<std::string_view, NQBasedOnType> kindPrefixes[] = {
    {"SDT/", NQBasedOnType::StructuredDataType},
    {"BC/", NQBasedOnType::BusinessComponent},
    {"BCL/", NQBasedOnType::BusinessComponent},
};

// Tells the types that need a model from the plain ones, which decides both how the field
// information is computed and whether a missing answer is final.
bool isBasedOnKnowledgeBase(NQBasedOnType type) {
    return type == NQBasedOnType::StructuredDataType || type == NQBasedOnType::BusinessComponent;
}

} // namespace

std::shared_ptr<NQWorkWithExpressionDataType>
NQWorkWithExpressionDataType::fromString(std::string_view text) {
    auto dataType = std::make_shared<NQWorkWithExpressionDataType>();
    // The collection prefix is taken off first, so a kind prefix is recognised only after it.
    // "Collection/SDT/Client" loses 11 characters and sets the flag, then loses "SDT/" and leaves
    // the name Client with the structured kind.
    dataType->_isCollection = text.starts_with(collectionPrefix);
    if (dataType->_isCollection) {
        text.remove_prefix(collectionPrefix.size());
    }
    for (const auto& [prefix, basedOnType] : kindPrefixes) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            dataType->_basedOnType = basedOnType;
            // One kind prefix at most is removed; anything after it belongs to the name, slashes
            // included.
            break;
        }
    }
    // Copies the characters, so the caller's text need not outlive this call.
    dataType->_dataTypeName = text;
    return dataType;
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithExpressionDataType::dataTypeFieldInfo() const {
    {
        std::scoped_lock lock(_fieldInfoMutex);
        // The flag is needed because a null pointer alone cannot tell "not asked yet" from "a
        // plain name that is no data type".
        if (_fieldInfo || _plainFieldInfoResolved) {
            return _fieldInfo;
        }
    }
    // Computed outside the lock: the knowledge base takes locks of its own.
    const bool plain = !isBasedOnKnowledgeBase(_basedOnType);
    auto info = plain ? plainFieldInfo() : basedOnFieldInfo();
    std::scoped_lock lock(_fieldInfoMutex);
    // Two threads may both have computed an answer. The first to store one wins and the other's is
    // dropped, so callers share the same object. A based-on type that was not found stores null
    // with the flag still false, so the next call looks again.
    if (!_fieldInfo) {
        _fieldInfo = std::move(info);
        // A plain type does not depend on a model: its answer is final, none included.
        _plainFieldInfoResolved = plain;
    }
    return _fieldInfo;
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithExpressionDataType::plainFieldInfo() const {
    // Length and decimals come out of the name itself and become properties only when the parsing
    // gives them.
    const NQDataTypeWithInfo type = NQDataTypeWithInfoFromString(_dataTypeName);
    if (type.dataType == NQDataType::Unknown) {
        return nullptr;
    }
    NQValueDictionaryBuilder properties;
    if (_isCollection) {
        properties.set(NQTypedObjectInfo::PropertyName::isCollection, NQValue::boolean(true));
    }
    if (type.length) {
        properties.set(NQTypedObjectInfo::PropertyName::lenght, NQValue::unsignedInteger(*type.length));
    }
    if (type.decimals) {
        properties.set(NQTypedObjectInfo::PropertyName::decimals, NQValue::unsignedInteger(*type.decimals));
    }
    // The full type name, with any length and decimals in it, serves as both name arguments.
    return std::make_shared<NQTypedObjectInfo>(_dataTypeName, type.dataType, _dataTypeName,
                                               properties.build());
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithExpressionDataType::basedOnFieldInfo() const {
    // Walks up from this object, so the node must have become its parent and be linked into the
    // tree for its own model to be found.
    auto model = NQOwningKBObjectsModel(*this);
    if (!model) {
        model = NQKBObjectsModel::currentModel();
    }
    std::shared_ptr<NQEntityDataFieldInfo> info = NQTypedObjectInfo::classObject().makeWithBasedOnName(
        _dataTypeName, _dataTypeName, _basedOnType, model);
    // A type that was not found is not wrapped: a wrapper around nothing would be cached as an
    // answer and end the retries.
    if (info && _isCollection) {
        return std::make_shared<NQTypedObjectCollectionItemInfoContainerWrapper>(std::move(info));
    }
    return info;
}

std::string NQWorkWithExpressionDataType::description() const {
    std::string text(_isCollection ? collectionPrefix : std::string_view());
    // The first prefix listed for the kind is used; a plain type matches no entry and gets none.
    for (const auto& [prefix, basedOnType] : kindPrefixes) {
        if (basedOnType == _basedOnType) {
            text += prefix;
            break;
        }
    }
    return text + _dataTypeName;
}

void NQWorkWithExpressionDataType::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeString(_dataTypeName, nameKey);
    coder.encodeInteger(static_cast<uint8_t>(_basedOnType), basedOnTypeKey);
    coder.encodeBool(_isCollection, isCollectionKey);
}

bool NQWorkWithExpressionDataType::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(nameKey);
    auto basedOnType = NQDecodeOptionalUInt8(coder, basedOnTypeKey);
    if (!name || !basedOnType) {
        return false;
    }
    // The members are set only after the required parts have decoded.
    _dataTypeName = std::move(*name);
    _basedOnType = static_cast<NQBasedOnType>(*basedOnType);
    // An archive without the flag is read as a single value, not a collection.
    _isCollection = coder.decodeBool(isCollectionKey).value_or(false);
    return true;
}
