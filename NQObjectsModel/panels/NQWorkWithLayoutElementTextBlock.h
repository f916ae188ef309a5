#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementTextBlock.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <optional>
#include <string>

// A text a layout shows: its caption, stored as written and translated when read.
class NQWorkWithLayoutElementTextBlock : public NQWorkWithLayoutElement, public NQLayoutElementTextBlock {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementTextBlock)

    // The empty element the factory or an archive fills.
    NQWorkWithLayoutElementTextBlock() = default;

    // "@caption", "@AutoGrow" and "@format".
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    // Untranslated.
    const std::optional<std::string>& caption() const { return _caption; }
    std::optional<std::string> translatedCaption() const;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::TextBlock; }
    bool layoutElementAutoGrow() const override { return _autoGrow; }
    NQLayoutElementTextFormat layoutElementTextFormat() const override { return _format; }
    std::optional<std::string> layoutElementTextBlockCaption() const override { return translatedCaption(); }

    std::string description() const override;

    // After the base's keys: "caption.nq", "autoGrow.nq", "format.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _caption;
    bool _autoGrow = false;
    NQLayoutElementTextFormat _format = NQLayoutElementTextFormat::Plain;
};
