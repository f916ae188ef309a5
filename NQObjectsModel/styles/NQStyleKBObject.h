#pragma once

#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <memory>
#include <string>
#include <vector>

class NQStyleCustomFont;

// Base of the style objects, themes and design systems; the kind is the class.
// Only its kinds are made, by name or from an archive.
class NQStyleKBObject : public NQNamedModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQStyleKBObject)

    // The custom fonts the style object declares (none: empty).
    const std::vector<std::shared_ptr<NQStyleCustomFont>>& customFonts() const { return _customFonts; }
    void setCustomFonts(std::vector<std::shared_ptr<NQStyleCustomFont>> fonts) { _customFonts = std::move(fonts); }

    // A style object must have a name: decoding gives no object without one.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQStyleKBObject() = default;
    explicit NQStyleKBObject(std::string name);

private:
    std::vector<std::shared_ptr<NQStyleCustomFont>> _customFonts;
};
