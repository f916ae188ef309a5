#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <optional>
#include <string>

// A model element with a name, set at construction.
class NQNamedElement : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQNamedElement)

    explicit NQNamedElement(std::optional<std::string> name = std::nullopt);

    const std::optional<std::string>& name() const { return _name; }

    std::string description() const override;

    // "name.nq", whatever it holds: a subclass that needs a name checks it.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _name;
};

// How a description shows an optional text: the text, or "(null)".
std::string NQDescriptionText(const std::optional<std::string>& text);
