#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"

#include <cstdint>
#include <memory>
#include <string_view>

class NQStyleClass;

// One default of a theme-class kind: the value of a property for the class
// being resolved (which may be none). A kind answers the defaults of its
// rows and leaves every other name to the kind it derives from.
struct NQThemeClassDefault {
    using Value = NQValue (*)(const std::shared_ptr<NQStyleClass>& styleClass);

    NQStyleClassPropertyName name;
    // Absent: the kind has no default for the property, and the kind it
    // derives from is not asked.
    Value value;

    // The common forms of a row's value.
    template <uint8_t Code> static NQValue code(const std::shared_ptr<NQStyleClass>&) {
        return NQValue::unsignedInteger(Code);
    }
    template <double (*Number)()> static NQValue number(const std::shared_ptr<NQStyleClass>&) {
        return NQValue::real(Number());
    }
    template <NQColor (*Color)()> static NQValue color(const std::shared_ptr<NQStyleClass>&) {
        return NQColorObject::value(Color());
    }
    // The name of a class, as the kinds' full names are written.
    template <const std::string_view& Text> static NQValue text(const std::shared_ptr<NQStyleClass>&) {
        return NQValue::string(Text);
    }
    static NQValue none(const std::shared_ptr<NQStyleClass>&) { return NQValue(); }
};
