#pragma once

#include "NQFoundation/enums/NQBasedOnType.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class NQEntityDataFieldInfo;

// The data type an expression node declares ("@exprDataType"): an optional
// "Collection/" prefix, an optional kind prefix ("SDT/" for a structured data
// type, "BC/" or "BCL/" for a business component or one of its levels), then
// the name. Its node owns it and is its parent model object. It does not
// change once made, except for its field information, computed when first
// asked for.
class NQWorkWithExpressionDataType : public NQModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQWorkWithExpressionDataType)

    // The empty object that an archive fills; every other one comes from fromString.
    NQWorkWithExpressionDataType() = default;

    // The prefixes are matched exactly (letter case significant); whatever
    // follows them is the name, possibly empty. Never fails.
    static std::shared_ptr<NQWorkWithExpressionDataType> fromString(std::string_view text);

    // None for a plain data type named by dataTypeName, StructuredDataType, or BusinessComponent.
    NQBasedOnType basedOnType() const { return _basedOnType; }
    const std::string& dataTypeName() const { return _dataTypeName; }
    bool isCollection() const { return _isCollection; }

    // A plain type: a typed information of that data type (with its length
    // and decimals, and the collection flag), or none when the name is no
    // data type. A structured or business-component type: the typed
    // information based on that name in the knowledge base above this object
    // (the current model's when it is in none), wrapped as a collection when
    // it is one; none when the knowledge base has no such type. The answer is
    // kept once found; a missing answer is asked again next time, so a type
    // first asked for before its model is there is found later.
    std::shared_ptr<NQEntityDataFieldInfo> dataTypeFieldInfo() const;

    // The type text it was made from.
    std::string description() const override;

    // "dataTypeName.nq" (required), "dataTypeBOType.nq" (a code from 0 to
    // 255) and "dataTypeIsCol.nq"; the field information is not archived.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQEntityDataFieldInfo> plainFieldInfo() const;
    std::shared_ptr<NQEntityDataFieldInfo> basedOnFieldInfo() const;

    NQBasedOnType _basedOnType = NQBasedOnType::None;
    std::string _dataTypeName;
    bool _isCollection = false;

    mutable std::mutex _fieldInfoMutex;
    mutable std::shared_ptr<NQEntityDataFieldInfo> _fieldInfo;
    mutable bool _plainFieldInfoResolved = false;
};
