#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class NQEntityDataFieldInfo;
class NQKeyedArchiver;
class NQKeyedUnarchiver;
class NQTypedObjectInfo;

// What every field bound to a panel variable does with the variable's typed
// information, for the fields of every kind (data elements, parameters,
// filter, order and break-by fields).
class NQVariableBinding {
public:
    // The information's name and stored description; raise for no information.
    static std::optional<std::string> nameOf(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo);
    static std::optional<std::string>
    storedDescriptionOf(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo);

    static std::shared_ptr<NQEntityDataFieldInfo>
    fieldInfo(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo);
    // The base description followed by the information's.
    static std::string description(std::string base,
                                   const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo);

    // "typedObjInfo.nq"; decoding answers none when it is absent or holds no typed information.
    static void encode(NQKeyedArchiver& coder, const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo);
    static std::shared_ptr<NQTypedObjectInfo> decode(NQKeyedUnarchiver& coder);
};

// A field of the family Base bound to a panel variable: its name is the
// variable's, its field information the variable's typed information, which
// it archives (required when decoding, read before the base's fields).
// Base takes the field's name as its first constructor argument.
template <class Base> class NQVariableBoundField : public Base, public NQEntityDataFieldVariableDescriptor {
public:
    // The empty object that an archive fills.
    NQVariableBoundField() = default;
    // The typed information must not be none; `rest` are the base's other arguments.
    template <class... Rest>
    explicit NQVariableBoundField(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo, Rest&&... rest)
        : Base(NQVariableBinding::nameOf(typedObjectInfo), std::forward<Rest>(rest)...),
          _typedObjectInfo(typedObjectInfo) {}

    const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo() const { return _typedObjectInfo; }

    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Variable; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override {
        return NQVariableBinding::fieldInfo(_typedObjectInfo);
    }

    std::string description() const override {
        return NQVariableBinding::description(Base::description(), _typedObjectInfo);
    }

    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        Base::encodeWithCoder(coder);
        NQVariableBinding::encode(coder, _typedObjectInfo);
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        _typedObjectInfo = NQVariableBinding::decode(coder);
        return _typedObjectInfo && Base::initWithCoder(coder);
    }

private:
    std::shared_ptr<NQTypedObjectInfo> _typedObjectInfo;
};
