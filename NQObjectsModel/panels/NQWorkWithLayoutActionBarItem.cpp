/*
 * Turns one entry of an action bar's metadata into an item of the right kind, and holds the state
 * and archiving that the kinds share. The factory picks the kind, finds the dictionary that
 * describes it, requires a control name and then builds the item. The load functions merge two
 * sources: values in the metadata win, and the descriptors registered for the action fill the
 * gaps. Data items and groups have no such descriptors and pass null, so their gaps take defaults.
 * Errors go through the read context, which locates them.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItem.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBar.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarActionItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarDataItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarGroupItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

namespace {

// Both keys are part of the archive format and must stay the same for writing and reading.
constexpr std::string_view controlNameKey = "controlName.nq";
constexpr std::string_view positionKey = "positionDesc.nq";

// A text of the metadata: none for an empty one, and absent when the key is.
std::optional<std::optional<std::string>> givenText(const NQValue& metadata, std::string_view key) {
    const NQValue& value = metadata[key];
    // The two levels keep "left out" apart from "left empty". Without "@caption" the outer
    // optional is empty and loadCaption turns to the action. With "@caption" set to an empty text
    // the outer one is filled and the inner one is none, so the item has no caption even if the
    // action has one.
    if (value.isAbsent()) {
        return std::nullopt;
    }
    return NQUtilities::nonEmptyStringFromObject(value);
}

std::optional<std::string> imageName(const NQValue& reference) {
    return NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, reference);
}

// A missing name gives null, so the mapped type must be a pointer type that can be made from
// nullptr. The lookup uses find, which adds no entry to the map.
template <typename Map> typename Map::mapped_type entryNamed(const Map& map, const std::string& name) {
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

using Item = NQWorkWithLayoutActionBarItem;
using Helper = NQWorkWithLayoutElementMetadataHelper;

NQResult<std::shared_ptr<Item>> actionItem(NQReadContext& reading, const NQValue& metadata,
                                           const NQWorkWithLayoutModelLoadContext* context,
                                           std::string controlName) {
    std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(metadata["@actionElement"]);
    if (!name) {
        return NQFailure(reading.located(
            Helper::defaultModelErrorWithDeveloperDescription(Item::invalidActionReferenceMessage)));
    }
    // Without a context no event can be found, so that case ends in the same error as an unknown
    // name.
    std::shared_ptr<NQEventDescriptor> event = context ? entryNamed(context->eventsByName(), *name) : nullptr;
    if (!event) {
        return NQFailure(reading.located(Helper::defaultModelErrorWithDeveloperDescription(
            "Action bar descriptor not found for action name '" + *name + "'", controlName)));
    }
    // The context cannot be null from here on, because the event came from its map. The look and
    // the placement are optional: a null one just leaves the load functions with the metadata and
    // their defaults.
    const std::shared_ptr<NQActionUIDescriptor> look = entryNamed(context->actionsUIByName(), *name);
    const std::shared_ptr<NQActionBarUIDescriptor> placement =
        entryNamed(context->actionsBarUIByName(), *name);
    return std::make_shared<NQWorkWithLayoutActionBarActionItem>(
        std::move(event), std::move(controlName),
        Item::loadPositionDescriptorFromMetadata(metadata, placement.get()),
        Item::loadCaption(metadata, look.get()), Item::loadThemeClassName(metadata, look.get()));
}

} // namespace

NQWorkWithLayoutActionBarItem::NQWorkWithLayoutActionBarItem(
    std::string controlName, std::shared_ptr<NQActionBarUIPositionDescriptor> position)
    : _controlName(std::move(controlName)), _position(std::move(position)) {}

NQResult<std::shared_ptr<NQWorkWithLayoutActionBarItem>>
NQWorkWithLayoutActionBarItem::workWithLayoutActionBarItemWithMetadata(NQReadContext& reading,
                                                                       const NQValue& metadata,
                                                                       const Context* context) {
    enum class Kind { Action, Data, Group };
    const Kind kind = metadata.contains("data")          ? Kind::Data
                      : metadata.contains("actionGroup") ? Kind::Group
                                                         : Kind::Action;
    // A data item or a group is described by the value of its key.
    std::optional<NQReadContext::PathGuard> inDescription;
    // The guard sits in an optional so that it lives until the function returns. As a plain local
    // of the if block it would end there, before the checks and factory calls below that it has to
    // cover.
    if (kind != Kind::Action) {
        inDescription.emplace(reading.at(kind == Kind::Data ? "data" : "actionGroup"));
    }
    const NQValue& description = kind == Kind::Data    ? metadata["data"]
                                 : kind == Kind::Group ? metadata["actionGroup"]
                                                       : metadata;
    // The kind is settled by the key alone, so a bad value is not retried as another kind. For
    // example, an entry whose "actionGroup" is the text "Main" is taken as a group, its
    // description is that text, and it fails here.
    if (!description.isDictionary()) {
        return NQFailure(reading.located(Helper::defaultModelErrorWithDeveloperDescription(
            NQWorkWithLayoutElement::invalidMetadataMessage)));
    }
    // Read from the description, not from the entry around it: a "@controlName" placed beside
    // "data" instead of inside it does not count.
    std::optional<std::string> controlName =
        NQUtilities::nonEmptyStringFromObject(description["@controlName"]);
    if (!controlName) {
        return NQFailure(
            reading.located(Helper::defaultModelErrorWithDeveloperDescription(missingControlNameMessage)));
    }
    switch (kind) {
    case Kind::Data: {
        auto field =
            NQ_TRY(NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementData>(
                reading, description, context));
        // This is a success that carries a null item, so callers have to test the pointer as well
        // as the result.
        if (!field) {
            return nullptr;
        }
        // The static cast is not checked at run time. It relies on the factory, called with this
        // element type, to return an object of that type.
        return std::make_shared<NQWorkWithLayoutActionBarDataItem>(
            std::static_pointer_cast<NQWorkWithLayoutElementData>(field), std::move(*controlName),
            loadPositionDescriptorFromMetadata(description, nullptr),
            loadThemeClassName(description, nullptr));
    }
    case Kind::Group: {
        auto group = NQ_TRY(
            NQWorkWithLayoutActionBar::workWithLayoutActionBarFromMetadata(reading, description, context));
        // Has to come before the item is built, since the move below leaves this pointer empty.
        group->setLayoutActionBarControlType("Menu");
        return std::make_shared<NQWorkWithLayoutActionBarGroupItem>(
            std::move(group), std::move(*controlName),
            loadPositionDescriptorFromMetadata(description, nullptr), loadCaption(description, nullptr),
            loadThemeClassName(description, nullptr));
    }
    case Kind::Action:
        break;
    }
    // For this kind the description is the entry itself, so "@actionElement" and the look are read
    // from the same dictionary as the control name.
    return actionItem(reading, description, context, std::move(*controlName));
}

NQLayoutActionBarItemType NQWorkWithLayoutActionBarItem::layoutActionBarItemType() const {
    throw NQException::mustOverride("-[NQWorkWithLayoutActionBarItem layoutActionBarItemType]");
}

std::shared_ptr<NQActionBarUIPositionDescriptor>
NQWorkWithLayoutActionBarItem::loadPositionDescriptorFromMetadata(
    const NQValue& metadata, const NQActionBarUIDescriptorProtocol* actionBarUIDescriptor) {
    const std::shared_ptr<NQActionBarUIPositionDescriptor> given =
        actionBarUIDescriptor ? actionBarUIDescriptor->actionBarUIPositionDescriptor() : nullptr;
    NQActionBarUIPositionType kind = NQActionBarUIPositionType::PriorityBased;
    // A text in "@position" decides the kind by itself. Only the exact text "Custom" gives a
    // custom position; other texts give a priority-based one, even over a custom placement. The
    // placement's kind is used just when no text is given.
    if (std::optional<std::string> position = NQUtilities::nonEmptyStringFromObject(metadata["@position"])) {
        kind = *position == "Custom" ? NQActionBarUIPositionType::Custom
                                     : NQActionBarUIPositionType::PriorityBased;
    } else if (given) {
        kind = given->actionBarUIPosition();
    }
    // Values are inherited only between positions of the same kind. With "@position" set to
    // "Custom" over a priority-based placement this is false, so both alignments come from the
    // metadata alone.
    const bool givenOfKind = given && given->actionBarUIPosition() == kind;
    switch (kind) {
    case NQActionBarUIPositionType::Custom: {
        auto custom = std::make_shared<NQActionBarUIPositionCustomDescriptor>();
        auto* givenCustom =
            givenOfKind ? dynamic_cast<const NQActionBarUIPositionCustomDescriptorProtocol*>(given.get())
                        : nullptr;
        // The presence of the key decides, not its value. With only "@vAlign" in the metadata and
        // a custom placement, the horizontal alignment comes from the placement and the vertical
        // one from the metadata.
        custom->setBarUIHorizontalAlign(givenCustom && !metadata.contains("@hAlign")
                                            ? givenCustom->actionBarUIHorizontalAlign()
                                            : NQHorizontalAlignFromValue(metadata["@hAlign"]));
        custom->setBarUIVerticalAlign(givenCustom && !metadata.contains("@vAlign")
                                          ? givenCustom->actionBarUIVerticalAlign()
                                          : NQVerticalAlignFromValue(metadata["@vAlign"]));
        return custom;
    }
    case NQActionBarUIPositionType::PriorityBased: {
        auto byPriority = std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>();
        auto* givenPriority =
            givenOfKind
                ? dynamic_cast<const NQActionBarUIPositionPriorityBasedDescriptorProtocol*>(given.get())
                : nullptr;
        // If the entry has neither "@position" nor "@priority" and the placement is
        // priority-based, its priority carries over. Without a placement the conversion is given
        // no text and chooses the result.
        byPriority->setBarUIPriority(givenPriority && !metadata.contains("@priority")
                                         ? givenPriority->actionBarUIPriority()
                                         : NQActionBarUIPriorityFromString(
                                               NQUtilities::nonEmptyStringFromObject(metadata["@priority"])));
        return byPriority;
    }
    }
    return nullptr;
}

NQWorkWithLayoutActionBarItem::Look NQWorkWithLayoutActionBarItem::loadThemeClassName(
    const NQValue& metadata, const NQActionUIBaseDescriptorProtocol* actionUIDescriptor) {
    Look look;
    if (auto themeClass = givenText(metadata, "@class")) {
        look.themeClassName = std::move(*themeClass);
    } else if (actionUIDescriptor) {
        look.themeClassName = actionUIDescriptor->actionUIThemeClass();
    }
    // The action's flag serves as the fallback, or true when there is no action, so an item that
    // says nothing is visible and enabled.
    look.visible = NQUtilities::boolFromValue(
        metadata["@visible"], actionUIDescriptor ? actionUIDescriptor->actionUIVisible() : true);
    look.enabled = NQUtilities::boolFromValue(
        metadata["@enabled"], actionUIDescriptor ? actionUIDescriptor->actionUIEnabled() : true);
    return look;
}

NQWorkWithLayoutActionBarItem::CaptionAndImages
NQWorkWithLayoutActionBarItem::loadCaption(const NQValue& metadata,
                                           const NQActionUIDescriptorProtocol* actionUIDescriptor) {
    CaptionAndImages result;
    if (auto caption = givenText(metadata, "@caption")) {
        result.caption = std::move(*caption);
    } else if (actionUIDescriptor) {
        // The result holds an untranslated caption, so that accessor is preferred; descriptors
        // that do not offer it give their ordinary caption.
        result.caption = actionUIDescriptor->respondsToActionUICaptionWithoutTranslation()
                             ? actionUIDescriptor->actionUICaptionWithoutTranslation()
                             : actionUIDescriptor->actionUICaption();
    }
    // A present "@image" is final: if no image name can be read from it, the action's image does
    // not step in. The disabled image follows the same rule on its own key, so one may come from
    // the metadata and the other from the action.
    result.imageName = metadata.contains("@image") || !actionUIDescriptor
                           ? imageName(metadata["@image"])
                           : actionUIDescriptor->actionUIImage();
    result.disabledImageName = metadata.contains("@disabledImage") || !actionUIDescriptor
                                   ? imageName(metadata["@disabledImage"])
                                   : actionUIDescriptor->actionUIDisabledImage();
    // Here the fallback is passed to the conversion instead of being chosen by the presence of the
    // key.
    result.imagePosition =
        NQActionUIImagePositionFromString(NQUtilities::nonEmptyStringFromObject(metadata["@imagePosition"]),
                                          actionUIDescriptor ? actionUIDescriptor->actionUIImagePosition()
                                                             : NQActionUIImagePosition::BeforeText);
    return result;
}

std::string NQWorkWithLayoutActionBarItem::description() const {
    return NQObject::description() + "\n\tcontrolName: " + _controlName +
           "\n\tposition: " + NQPanelObjectDescription(_position);
}

void NQWorkWithLayoutActionBarItem::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_controlName, controlNameKey);
    coder.encodeObject(_position, positionKey);
}

bool NQWorkWithLayoutActionBarItem::initWithCoder(NQKeyedUnarchiver& coder) {
    auto controlName = coder.decodeString(controlNameKey);
    auto position = coder.decodeObjectOfClass<NQActionBarUIPositionDescriptor>(positionKey);
    // Both values are checked while still in locals, so a failed decode leaves these two members
    // as they were. Derived classes call this first and stop on false, before reading their own
    // keys.
    if (!controlName || !position) {
        return false;
    }
    _controlName = std::move(*controlName);
    _position = std::move(position);
    return true;
}
