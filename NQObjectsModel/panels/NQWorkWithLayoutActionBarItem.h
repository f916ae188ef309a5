#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQActionUITypes.h"
#include "NQObjectsModel/panels/NQLayoutActionBarItem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQActionUIBaseDescriptorProtocol;
class NQActionUIDescriptorProtocol;
class NQReadContext;
class NQValue;
class NQWorkWithLayoutModelLoadContext;

// What every item of an action bar has: its control name and its position
// in the bar. Its kinds say what it is; a plain item has no kind.
class NQWorkWithLayoutActionBarItem : public NQObject, public NQCoding, public virtual NQLayoutActionBarItem {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBarItem)

    using Context = NQWorkWithLayoutModelLoadContext;

    static constexpr std::string_view missingControlNameMessage =
        "Action item does not have the required controlName property";
    static constexpr std::string_view invalidActionReferenceMessage =
        "Action bar layout element has an invalid action reference.";

    // The look of an item, where its metadata leaves values to the action's descriptors.
    struct Look {
        std::optional<std::string> themeClassName;
        bool visible = true;
        bool enabled = true;
    };
    struct CaptionAndImages {
        // Untranslated.
        std::optional<std::string> caption;
        std::optional<std::string> imageName;
        std::optional<std::string> disabledImageName;
        NQActionUIImagePosition imagePosition = NQActionUIImagePosition::BeforeText;
    };

    // The empty item an archive fills.
    NQWorkWithLayoutActionBarItem() = default;
    NQWorkWithLayoutActionBarItem(std::string controlName,
                                  std::shared_ptr<NQActionBarUIPositionDescriptor> position);

    const std::string& controlName() const { return _controlName; }
    const std::shared_ptr<NQActionBarUIPositionDescriptor>& position() const { return _position; }

    std::string layoutActionBarItemControlName() const override { return _controlName; }
    // Each kind answers its own; a plain item raises.
    NQLayoutActionBarItemType layoutActionBarItemType() const override;
    std::shared_ptr<NQActionBarUIPositionDescriptor> actionBarUIPositionDescriptor() const override {
        return _position;
    }

    // The item of an entry of an action bar's "action": a data item when it
    // has "data" (which describes it), else a group when it has
    // "actionGroup" (likewise), else an action item that the entry itself
    // describes. A description that is not an object is an error. None,
    // without error, for a data field that its factory declines.
    static NQResult<std::shared_ptr<NQWorkWithLayoutActionBarItem>>
    workWithLayoutActionBarItemWithMetadata(NQReadContext& reading, const NQValue& metadata,
                                            const Context* context);

    // The position "@position", "@priority", "@hAlign" and "@vAlign" give,
    // with what the metadata leaves out taken from the action-bar placement
    // (none for an item that has none).
    static std::shared_ptr<NQActionBarUIPositionDescriptor>
    loadPositionDescriptorFromMetadata(const NQValue& metadata,
                                       const NQActionBarUIDescriptorProtocol* actionBarUIDescriptor);
    // "@class", "@visible" and "@enabled", else the action's look.
    static Look loadThemeClassName(const NQValue& metadata,
                                   const NQActionUIBaseDescriptorProtocol* actionUIDescriptor);
    // "@caption", "@image", "@disabledImage" and "@imagePosition", else the action's look.
    static CaptionAndImages loadCaption(const NQValue& metadata,
                                        const NQActionUIDescriptorProtocol* actionUIDescriptor);

    std::string description() const override;

    // "controlName.nq" and "positionDesc.nq", both required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _controlName;
    std::shared_ptr<NQActionBarUIPositionDescriptor> _position;
};
