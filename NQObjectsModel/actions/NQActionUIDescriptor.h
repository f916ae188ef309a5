#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQActionUIBaseDescriptor.h"
#include "NQObjectsModel/actions/NQActionUITypes.h"

#include <memory>

class NQReadContext;
class NQValue;

// The look of an action: caption, images and where the image sits.
class NQActionUIDescriptorProtocol : public virtual NQActionUIBaseDescriptorProtocol {
public:
    // In the current language.
    virtual std::optional<std::string> actionUICaption() const = 0;
    // Names of image objects.
    virtual std::optional<std::string> actionUIImage() const = 0;
    virtual std::optional<std::string> actionUIDisabledImage() const = 0;
    virtual NQActionUIImagePosition actionUIImagePosition() const = 0;

    // The caption as the metadata wrote it, for an element that can say it.
    virtual bool respondsToActionUICaptionWithoutTranslation() const { return false; }
    virtual std::optional<std::string> actionUICaptionWithoutTranslation() const { return std::nullopt; }
};

// The look of an event triggered from the screen, as its metadata gives it.
class NQActionUIDescriptor : public NQActionUIBaseDescriptor, public NQActionUIDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionUIDescriptor)

    // The caption untranslated.
    virtual const std::optional<std::string>& caption() const { return _caption; }
    void setCaption(std::optional<std::string> caption) { _caption = std::move(caption); }
    virtual const std::optional<std::string>& imageName() const { return _imageName; }
    void setImageName(std::optional<std::string> name) { _imageName = std::move(name); }
    virtual const std::optional<std::string>& disabledImageName() const { return _disabledImageName; }
    void setDisabledImageName(std::optional<std::string> name) { _disabledImageName = std::move(name); }
    virtual NQActionUIImagePosition imagePosition() const { return _imagePosition; }
    void setImagePosition(NQActionUIImagePosition position) { _imagePosition = position; }

    // The caption translated into the current language; none, without asking
    // for a translation, when there is no caption.
    std::optional<std::string> actionUICaption() const override;
    std::optional<std::string> actionUIImage() const override { return imageName(); }
    std::optional<std::string> actionUIDisabledImage() const override { return disabledImageName(); }
    NQActionUIImagePosition actionUIImagePosition() const override { return imagePosition(); }
    bool respondsToActionUICaptionWithoutTranslation() const override { return true; }
    std::optional<std::string> actionUICaptionWithoutTranslation() const override { return caption(); }

    bool hasAllPropertiesValuesDefault() const override;

    // Reads "@caption", "@class", "@visible", "@enabled", "@image",
    // "@disabledImage" and "@imagePosition". Absent metadata gives the
    // descriptor of default values; metadata that is not an object (null
    // included) is an error.
    static NQResult<std::shared_ptr<NQActionUIDescriptor>> actionUIDescriptorFromMetadata(NQReadContext& context,
                                                                                          const NQValue& metadata);

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _caption;
    std::optional<std::string> _imageName;
    std::optional<std::string> _disabledImageName;
    NQActionUIImagePosition _imagePosition = NQActionUIImagePosition::BeforeText;
};
