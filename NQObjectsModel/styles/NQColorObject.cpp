/*
 * Wraps a colour in an object so that it can travel inside an NQValue and be archived. One table
 * pairs each archive key with a colour component, and both encoding and decoding loop over it, so
 * the two cannot drift apart.
 */
#include "NQObjectsModel/styles/NQColorObject.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <array>

NQ_REGISTER_CODING_CLASS(NQColorObject)

namespace {

// The pointer to member lets one loop read or write whichever component the key belongs to.
struct Component {
    std::string_view key;
    double NQColor::*member;
};

constexpr std::array<Component, 4> components{{
    {"red.nq", &NQColor::red},
    {"green.nq", &NQColor::green},
    {"blue.nq", &NQColor::blue},
    {"alpha.nq", &NQColor::alpha},
}};

} // namespace

NQValue NQColorObject::value(NQColor color) {
    return NQValue::object(std::make_shared<NQColorObject>(color));
}

// Unwraps a value that already holds a colour object; valueFromColorValue instead parses a
// metadata value and wraps the result.
std::optional<NQColor> NQColorObject::colorFromValue(const NQValue& value) {
    const auto object = value.asObjectOf<NQColorObject>();
    return object ? std::optional(object->color()) : std::nullopt;
}

NQValue NQColorObject::valueFromColorValue(const NQValue& value) {
    const std::optional<NQColor> color = NQColor::colorFromValue(value);
    return color ? NQColorObject::value(*color) : NQValue();
}

std::string NQColorObject::description() const {
    return NQObject::description() + " " + _color.hexString();
}

void NQColorObject::encodeWithCoder(NQKeyedArchiver& coder) const {
    for (const Component& component : components) {
        coder.encodeDouble(_color.*component.member, component.key);
    }
}

bool NQColorObject::initWithCoder(NQKeyedUnarchiver& coder) {
    // Components are collected in a local colour and stored only after all four pass. If red is
    // 0.5 and green is 1.5, the result is false and _color keeps its former value.
    NQColor color;
    for (const Component& component : components) {
        const std::optional<double> stored = coder.decodeDouble(component.key);
        // The comparisons are false for NaN too.
        if (!stored || !(*stored >= 0 && *stored <= 1)) {
            return false;
        }
        color.*component.member = *stored;
    }
    _color = color;
    return true;
}
