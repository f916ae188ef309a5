#pragma once

#include "NQObjectsModel/panels/NQLayoutElementImage.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <string>
#include <string_view>

// An image a layout shows, named by an image object.
class NQWorkWithLayoutElementImage : public NQWorkWithLayoutElement, public NQLayoutElementImage {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementImage)

    static constexpr std::string_view invalidImageReferenceMessage =
        "Image layout element has an invalid image reference";

    // The empty element the factory or an archive fills.
    NQWorkWithLayoutElementImage() = default;

    // "@image" (required) and "@AutoGrow".
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Image; }
    bool layoutElementAutoGrow() const override { return _autoGrow; }
    std::string layoutElementImageName() const override { return _image; }

    std::string description() const override;

    // After the base's keys: "image.nq" (required), "autoGrow.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _image;
    bool _autoGrow = false;
};
