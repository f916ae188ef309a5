#pragma once

#include "NQObjectsModel/model/NQNamedElement.h"

// A named element with a description, kept as the metadata gives it and
// translated on every read, so it follows the current language.
class NQDescriptionElement : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQDescriptionElement)

    explicit NQDescriptionElement(std::optional<std::string> name = std::nullopt,
                                  std::optional<std::string> description = std::nullopt);

    // The description in the current language: translated by the
    // translation installed, else as stored.
    std::optional<std::string> desc() const;
    // The description as the metadata gives it, untranslated.
    const std::optional<std::string>& storedDesc() const { return _desc; }

    // Translates a message into the current language. The resources install
    // theirs at library initialisation (NQResources::translationFor); none
    // leaves descriptions as stored.
    using Translation = std::optional<std::string> (*)(const std::optional<std::string>& message);
    static void setTranslation(Translation translation);

    // Shows the stored, untranslated description.
    std::string description() const override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _desc;
};
