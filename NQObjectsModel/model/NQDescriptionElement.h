#pragma once

#include "NQObjectsModel/model/NQNamedElement.h"

// A named element with a description, kept as the metadata gives it and
// translated on every read, so it follows the current language.
class NQDescriptionElement : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQDescriptionElement)

    explicit NQDescriptionElement(std::optional<std::string> name = std::nullopt,
                                  std::optional<std::string> description = std::nullopt);

    // The description in the current language.
    std::optional<std::string> desc() const;

    // Shows the stored, untranslated description.
    std::string description() const override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _desc;
};
