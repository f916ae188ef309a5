/*
 * Holds a parameter whose metadata gives just a name, a direction, a data type and a collection
 * flag, and lets the parameter itself answer the questions asked of a field's information. It is
 * filled either by fromMetadata through the constructor or by initWithCoder on an empty object,
 * and both must finish before the other methods are used. The date and time formats are derived
 * from the data type on each call, while the view of a collection's items is made on first demand,
 * kept, and guarded by a mutex.
 */
#include "NQObjectsModel/datatypes/NQProcedureParameterVariableOldMetadataFormat.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQElementKinds.h"

NQ_REGISTER_CODING_CLASS(NQProcedureParameterVariableOldMetadataFormat)
NQ_REGISTER_ELEMENT_KIND(NQProcedureParameter, NQProcedureParameterVariableOldMetadataFormat,
                         "VariableOldMetadataFormat")

namespace {
constexpr std::string_view dataTypeKey = "dataType.nq";
constexpr std::string_view isCollectionKey = "isCollection.nq";
} // namespace

NQResult<std::shared_ptr<NQProcedureParameter>>
NQProcedureParameterVariableOldMetadataFormat::fromMetadata(NQReadContext& context, const NQValue& metadata) {
    // The name is the one entry whose absence is reported here as an error; the failure carries
    // the metadata entry so that the message can point at it.
    std::optional<std::string> name = parameterNameFromMetadata(metadata);
    if (!name) {
        return NQFailure(context.error(metadata, "Procedure parameter must have name"));
    }
    return std::make_shared<NQProcedureParameterVariableOldMetadataFormat>(
        std::move(*name), parameterKindFromMetadata(metadata),
        NQDataTypeFromString(metadata["t"].stringView()), NQUtilities::boolFromValue(metadata["isc"]));
}

NQProcedureParameterVariableOldMetadataFormat::NQProcedureParameterVariableOldMetadataFormat(
    std::string name, NQParameterKind kind, NQDataType dataType, bool isCollection)
    : NQProcedureParameter(std::move(name), kind), _dataType(dataType), _isCollection(isCollection) {}

std::shared_ptr<NQEntityDataFieldInfo>
NQProcedureParameterVariableOldMetadataFormat::collectionItemFieldInfo() const {
    // The flag is read without the lock because only construction and initWithCoder write it.
    if (!_isCollection) {
        return nullptr;
    }
    // The method is const but fills a mutable cache, so the lock covers the test, the creation and
    // the copy that is returned. Without it two threads could each make a view and write the
    // pointer at the same time.
    std::scoped_lock lock(_collectionItemFieldInfoMutex);
    if (!_collectionItemFieldInfo) {
        // The view is built on a shared pointer to this object, so the parameter must already be
        // owned by one; the const cast is needed because this method is const.
        auto self = std::const_pointer_cast<NQProcedureParameterVariableOldMetadataFormat>(
            sharedAs<const NQProcedureParameterVariableOldMetadataFormat>());
        _collectionItemFieldInfo = std::make_shared<NQTypedObjectCollectionItemInfoWrapper>(self);
    }
    return _collectionItemFieldInfo;
}

std::shared_ptr<NQEntityDataFieldInfo>
NQProcedureParameterVariableOldMetadataFormat::entityDataFieldInfo() const {
    return std::const_pointer_cast<NQProcedureParameterVariableOldMetadataFormat>(
        sharedAs<const NQProcedureParameterVariableOldMetadataFormat>());
}

NQDataDateFormat NQProcedureParameterVariableOldMetadataFormat::entityDataFieldInfoDateFormat() const {
    return _dataType == NQDataType::Date || _dataType == NQDataType::DateTime ? NQDataDateFormat::TwoDigitYear
                                                                              : NQDataDateFormat::None;
}

NQDataTimeFormat NQProcedureParameterVariableOldMetadataFormat::entityDataFieldInfoTimeFormat() const {
    if (_dataType != NQDataType::DateTime) {
        return NQDataTimeFormat::None;
    }
    // Only DateTime gets this far; a plain Date has left with no time format, although it does
    // have a date format.
    return entityDataFieldInfoDecimals() == 12 ? NQDataTimeFormat::HoursMinutesSecondsMillis
                                               : NQDataTimeFormat::HoursMinutes;
}

std::string NQProcedureParameterVariableOldMetadataFormat::description() const {
    return NQProcedureParameter::description() + ": dataType = " + NSStringFromNQDataType(_dataType) +
           ", isCollection = " + (_isCollection ? "YES" : "NO");
}

void NQProcedureParameterVariableOldMetadataFormat::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQProcedureParameter::encodeWithCoder(coder);
    // Written from a single byte, which is the width initWithCoder reads back.
    coder.encodeInteger(static_cast<uint8_t>(_dataType), dataTypeKey);
    coder.encodeBool(_isCollection, isCollectionKey);
}

bool NQProcedureParameterVariableOldMetadataFormat::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQProcedureParameter::initWithCoder(coder)) {
        return false;
    }
    auto dataType = NQDecodeOptionalUInt8(coder, dataTypeKey);
    if (!dataType) {
        return false;
    }
    _dataType = static_cast<NQDataType>(*dataType);
    // A missing flag counts as no collection, whereas a missing data type above makes the whole
    // load fail.
    _isCollection = coder.decodeBool(isCollectionKey).value_or(false);
    return true;
}
