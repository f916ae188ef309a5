#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/ui/NQColor.h"

#include <optional>

// A colour held as an object, so that it can be a value of a style class,
// of an overrides object or of a default resolver. Archived as its four
// components under "red.nq", "green.nq", "blue.nq" and "alpha.nq".
class NQColorObject : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQColorObject)

    // The empty instance that an archive fills.
    NQColorObject() = default;
    explicit NQColorObject(NQColor color) : _color(color) {}

    // The colour as a value; the colour of a value, none when it holds no colour object.
    static NQValue value(NQColor color);
    static std::optional<NQColor> colorFromValue(const NQValue& value);
    // The colour a metadata value writes (NQColor::colorFromValue) as a value; absent when it writes none.
    static NQValue valueFromColorValue(const NQValue& value);

    const NQColor& color() const { return _color; }

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // Every component present, finite and from 0 to 1; else no object.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQColor _color;
};
