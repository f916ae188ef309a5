#pragma once

#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItemWithBaseUIAction.h"

// An action-bar item with the whole look of an action: also a caption,
// images and where the image sits.
class NQWorkWithLayoutActionBarItemWithUIAction : public NQWorkWithLayoutActionBarItemWithBaseUIAction,
                                                  public NQActionUIDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBarItemWithUIAction)

    // The empty item an archive fills.
    NQWorkWithLayoutActionBarItemWithUIAction() = default;
    // No caption and no images; the image before the text.
    NQWorkWithLayoutActionBarItemWithUIAction(std::string controlName,
                                              std::shared_ptr<NQActionBarUIPositionDescriptor> position,
                                              Look look);
    NQWorkWithLayoutActionBarItemWithUIAction(std::string controlName,
                                              std::shared_ptr<NQActionBarUIPositionDescriptor> position,
                                              CaptionAndImages captionAndImages, Look look);

    // Untranslated.
    const std::optional<std::string>& caption() const { return _captionAndImages.caption; }

    // The caption in the current language, translated afresh on every read; none when none is stored.
    std::optional<std::string> actionUICaption() const override;
    std::optional<std::string> actionUIImage() const override { return _captionAndImages.imageName; }
    std::optional<std::string> actionUIDisabledImage() const override {
        return _captionAndImages.disabledImageName;
    }
    NQActionUIImagePosition actionUIImagePosition() const override { return _captionAndImages.imagePosition; }

    std::string description() const override;

    // After the base's keys: "caption.nq" (untranslated), "imageName.nq",
    // "disabledImageName.nq", "imagePosition.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    CaptionAndImages _captionAndImages;
};
