#pragma once

#include "NQFoundation/enums/NQBasedOnType.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQFoundation/enums/NQSpecialDomainType.h"
#include "NQFoundation/formatting/NQDataDateFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The typed view of a data field that panels, expressions and actions read,
// whatever describes the field. Plain codes answer their None value (255)
// for "none"; the ...IfAny forms turn that into an empty optional.
class NQEntityDataFieldInfo {
public:
    virtual ~NQEntityDataFieldInfo() = default;

    virtual NQDataType entityDataFieldInfoDataType() const = 0;
    virtual bool entityDataFieldInfoIsCollection() const = 0;
    virtual uint64_t entityDataFieldInfoLength() const = 0;
    virtual uint64_t entityDataFieldInfoDecimals() const = 0;
    virtual NQSpecialDomainType entityDataFieldInfoSpecialDomain() const = 0;
    virtual NQDataDateFormat entityDataFieldInfoDateFormat() const = 0;
    virtual NQDataTimeFormat entityDataFieldInfoTimeFormat() const = 0;
    virtual bool entityDataFieldInfoIsPassword() const = 0;
    virtual std::optional<std::string> entityDataFieldInfoInputPicture() const = 0;
    virtual std::optional<std::string> entityDataFieldInfoBasedOnName() const = 0;
    virtual NQBasedOnType entityDataFieldInfoBasedOnType() const = 0;
    virtual std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const = 0;

    // Optional: a field that does not answer it says so here, and callers
    // then treat the field as having no item view.
    virtual bool respondsToEntityDataFieldInfoCollectionItemFieldInfo() const { return false; }
    virtual std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoCollectionItemFieldInfo() const {
        return nullptr;
    }

    std::optional<NQSpecialDomainType> entityDataFieldInfoSpecialDomainIfAny() const {
        return noneAsEmpty(entityDataFieldInfoSpecialDomain(), NQSpecialDomainType::None);
    }
    std::optional<NQDataDateFormat> entityDataFieldInfoDateFormatIfAny() const {
        return noneAsEmpty(entityDataFieldInfoDateFormat(), NQDataDateFormat::None);
    }
    std::optional<NQDataTimeFormat> entityDataFieldInfoTimeFormatIfAny() const {
        return noneAsEmpty(entityDataFieldInfoTimeFormat(), NQDataTimeFormat::None);
    }

protected:
    template <typename E> static std::optional<E> noneAsEmpty(E value, E none) {
        return value == none ? std::nullopt : std::optional<E>(value);
    }
};

// The description of the object behind a field information, for logs; "(null)" for none.
std::string NQEntityDataFieldInfoDescription(const std::shared_ptr<NQEntityDataFieldInfo>& info);
