#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterDescriptorConstant.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"

#include <mutex>
#include <optional>
#include <string>

// A typed constant parameter. It is its own field information (its data
// type, with the length of numbers and GUIDs and the formats of dates). The
// value the host uses is the stored value passed once through the host's
// conversion (NQEntityHelper::coreDataFieldValueForFieldInfo); a constant read
// back from an archive already holds the converted value.
class NQActionParameterConstant : public NQActionParameter,
                                  public virtual NQActionParameterDescriptorConstant,
                                  public NQEntityDataFieldInfo {
public:
    NQ_OBJECT_CLASS(NQActionParameterConstant)

    struct ConstantValue {
        NQValue value;
        // The value is already the host's form (it was read back from an archive).
        bool coreDataConverted = false;
    };

    // The empty object that an archive fills.
    NQActionParameterConstant() = default;
    // Translatable only when the value is a string.
    NQActionParameterConstant(std::optional<std::string> calledTargetParameterName, NQValue value,
                              NQDataType dataType, bool translatable);

    NQDataType dataType() const { return _dataType; }
    bool translatable() const { return _translatable; }
    const ConstantValue& constantValue() const { return _constantValue; }
    // The converted value, computed on first use (also by the archive) and then kept.
    NQValue constantCoreDataFieldValue() const;

    NQActionParameterType actionParameterType() const override { return NQActionParameterType::Constant; }
    // The constant itself.
    std::shared_ptr<NQEntityDataFieldInfo> actionParameterFieldInfo() const override;
    // The converted value; for a translatable string, its translation in the
    // current language. A translatable constant whose conversion gives no
    // string answers the converted value as it is.
    NQValue actionParameterConstantValue() const override;

    NQDataType entityDataFieldInfoDataType() const override { return _dataType; }
    bool entityDataFieldInfoIsCollection() const override { return false; }
    // 18 for numbers, 36 for GUIDs, else 0.
    uint64_t entityDataFieldInfoLength() const override;
    uint64_t entityDataFieldInfoDecimals() const override { return 0; }
    NQSpecialDomainType entityDataFieldInfoSpecialDomain() const override {
        return NQSpecialDomainType::None;
    }
    // For dates and date-times, two-digit years and hours with minutes; else none.
    NQDataDateFormat entityDataFieldInfoDateFormat() const override;
    NQDataTimeFormat entityDataFieldInfoTimeFormat() const override;
    bool entityDataFieldInfoIsPassword() const override { return false; }
    std::optional<std::string> entityDataFieldInfoInputPicture() const override { return std::nullopt; }
    std::optional<std::string> entityDataFieldInfoBasedOnName() const override { return std::nullopt; }
    NQBasedOnType entityDataFieldInfoBasedOnType() const override { return NQBasedOnType::None; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const override { return nullptr; }

    // The stored value.
    std::string description() const override;

    // The base's keys, "constVal.nq" (the converted value, or nothing),
    // "dataType.nq" (a code from 0 to 255; anything else gives no object) and
    // "trans.nq". Read back, the value counts as converted.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool isDateType() const { return _dataType == NQDataType::Date || _dataType == NQDataType::DateTime; }

    ConstantValue _constantValue;
    NQDataType _dataType = NQDataType::Unknown;
    bool _translatable = false;

    mutable std::once_flag _coreDataFieldValueComputed;
    mutable NQValue _constantCoreDataFieldValue;
};
