#include "NQObjectsModel/datatypes/NQNumberFormatter+FieldInfo.h"

#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"
#include "NQObjectsModel/resources/NQResources.h"

std::shared_ptr<NQNumberFormatter>
numberFormatterForNQEntityDataFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    if (!fieldInfo || fieldInfo->entityDataFieldInfoDataType() != NQDataType::Numeric) {
        return nullptr;
    }
    const auto locale = NQResources::currentLanguageLocale();
    const auto localeId = locale ? std::optional(locale->localeIdentifier()) : std::nullopt;
    const uint64_t decimals = fieldInfo->entityDataFieldInfoDecimals();
    if (auto formatter = NQNumberFormatter::numberFormatterForNQPicture(
            fieldInfo->entityDataFieldInfoInputPicture(), localeId, decimals != 0)) {
        return formatter;
    }
    return NQNumberFormatter::numberFormatterForMaximumFractionDigits(
        decimals, fieldInfo->entityDataFieldInfoLength(), localeId);
}
