#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQEntityDataFieldType.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class NQTypedObjectInfo;

// The field that filter, order and break-by metadata name ("@attribute"):
// "&" and the name of a variable, or the attribute object-type identifier, a
// separator and the name of a knowledge-base attribute. An attribute is kept
// by name (it is not looked up); a variable must be a variable element of the
// data item, whose typed information the field keeps.
class NQFieldReference {
public:
    // The reference the value holds; none when it holds none.
    static std::optional<NQFieldReference> parse(const NQValue& value);

    const std::string& name() const { return _name; }
    NQEntityDataFieldType type() const { return _type; }

    // Resolves a variable reference against the data elements (possibly
    // none): false when they hold no variable element of that name. An
    // attribute reference needs nothing.
    bool resolve(const NQDataElementsByName* dataElementsByName);

    // The field of the family it names, resolved before: an Attribute made
    // with the name, or a Variable made with the variable's typed
    // information, each followed by the rest of its constructor's arguments.
    template <class Field, class Attribute, class Variable, class... Rest>
    std::shared_ptr<Field> make(Rest&&... rest) const {
        if (_type == NQEntityDataFieldType::Variable) {
            return std::make_shared<Variable>(_typedObjectInfo, std::forward<Rest>(rest)...);
        }
        return std::make_shared<Attribute>(_name, std::forward<Rest>(rest)...);
    }

private:
    NQFieldReference(std::string name, NQEntityDataFieldType type) : _name(std::move(name)), _type(type) {}

    std::string _name;
    NQEntityDataFieldType _type;
    std::shared_ptr<NQTypedObjectInfo> _typedObjectInfo;
};
