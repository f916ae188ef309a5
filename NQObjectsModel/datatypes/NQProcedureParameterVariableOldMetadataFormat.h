#pragma once

#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"
#include "NQObjectsModel/datatypes/NQProcedureParameter.h"

#include <memory>
#include <mutex>

// A variable parameter of the older metadata form, which gives only a data
// type and a collection flag; the parameter is its own field information.
class NQProcedureParameterVariableOldMetadataFormat : public NQProcedureParameter,
                                                      public NQEntityDataFieldVariableDescriptor,
                                                      public NQEntityDataFieldInfo {
public:
    NQ_OBJECT_CLASS(NQProcedureParameterVariableOldMetadataFormat)

    // The empty object that an archive fills.
    NQProcedureParameterVariableOldMetadataFormat() = default;
    NQProcedureParameterVariableOldMetadataFormat(std::string name, NQParameterKind kind, NQDataType dataType,
                                                  bool isCollection);

    // The "VariableOldMetadataFormat" kind: name, direction, data type ("t")
    // and collection flag ("isc") of the entry.
    static NQResult<std::shared_ptr<NQProcedureParameter>> fromMetadata(NQReadContext& context,
                                                                        const NQValue& metadata);

    NQDataType dataType() const { return _dataType; }
    // The item view over this parameter, present exactly when it is a collection.
    std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo() const;

    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Variable; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;

    NQDataType entityDataFieldInfoDataType() const override { return _dataType; }
    bool entityDataFieldInfoIsCollection() const override { return _isCollection; }
    uint64_t entityDataFieldInfoLength() const override { return 0; }
    uint64_t entityDataFieldInfoDecimals() const override { return 0; }
    NQSpecialDomainType entityDataFieldInfoSpecialDomain() const override {
        return NQSpecialDomainType::None;
    }
    // A date part for dates and date-times.
    NQDataDateFormat entityDataFieldInfoDateFormat() const override;
    // Hours and minutes for date-times (with milliseconds for 12 decimals, which this form never has).
    NQDataTimeFormat entityDataFieldInfoTimeFormat() const override;
    bool entityDataFieldInfoIsPassword() const override { return false; }
    std::optional<std::string> entityDataFieldInfoInputPicture() const override { return std::nullopt; }
    std::optional<std::string> entityDataFieldInfoBasedOnName() const override { return std::nullopt; }
    NQBasedOnType entityDataFieldInfoBasedOnType() const override { return NQBasedOnType::None; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const override { return nullptr; }
    bool respondsToEntityDataFieldInfoCollectionItemFieldInfo() const override { return true; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoCollectionItemFieldInfo() const override {
        return collectionItemFieldInfo();
    }

    std::string description() const override;

    // The base's fields, "dataType.nq" and "isCollection.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQDataType _dataType = NQDataType::Unknown;
    bool _isCollection = false;
    mutable std::mutex _collectionItemFieldInfoMutex;
    mutable std::shared_ptr<NQEntityDataFieldInfo> _collectionItemFieldInfo;
};
