#include "NQObjectsModel/panels/NQWorkWithLayout.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayout)

namespace {

constexpr std::string_view layoutTypeKey = "layoutType.nq";
constexpr std::string_view rootElementKey = "rootElement.nq";
constexpr std::string_view controlTypeKey = "controlType.nq";
constexpr std::string_view controlCustomPropertiesKey = "controlCustomProperties.nq";
constexpr std::string_view actionBarKey = "actionBar.nq";
constexpr std::string_view styleClassKey = "class.nq";
constexpr std::string_view actionGroupsKey = "actionGroups.nq";
constexpr std::string_view layoutIdKey = "layoutid.nq";

} // namespace

NQWorkWithLayout::NQWorkWithLayout(LayoutType layoutType,
                                   std::shared_ptr<NQWorkWithLayoutElement> rootElement,
                                   std::optional<std::string> controlType, NQValue controlCustomProperties,
                                   std::shared_ptr<NQObject> actionBar, ActionBars actionGroups,
                                   std::optional<std::string> styleClassName,
                                   std::optional<std::string> layoutId)
    : _layoutType(layoutType), _rootElement(std::move(rootElement)),
      _controlType(NQSharedValues::text(controlType)),
      _controlCustomProperties(NQSharedValues::value(controlCustomProperties.ownedCopy())),
      _actionBar(std::move(actionBar)), _actionGroups(std::move(actionGroups)),
      _styleClassName(NQSharedValues::text(styleClassName)), _layoutId(NQSharedValues::text(layoutId)) {}

void NQWorkWithLayout::setActionBar(std::shared_ptr<NQObject> actionBar) {
    if (NQUtilities::isZMW()) {
        _actionBar = std::move(actionBar);
    }
}

std::shared_ptr<NQLayoutElement> NQWorkWithLayout::layoutRootElement() const {
    return _rootElement;
}

std::string NQWorkWithLayout::description() const {
    return "<" + NQObject::description() + " type: " + std::to_string(layoutType()) +
           ", root: " + NQPanelObjectDescription(_rootElement) +
           ", controlType: " + NQDescriptionText(NQSharedValues::textOf(_controlType)) +
           ", class: " + NQDescriptionText(NQSharedValues::textOf(_styleClassName)) +
           ", id: " + NQDescriptionText(NQSharedValues::textOf(_layoutId)) + ">";
}

void NQWorkWithLayout::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeInt32(static_cast<int32_t>(_layoutType), layoutTypeKey);
    coder.encodeObject(_rootElement, rootElementKey);
    NQEncodeKeptText(coder, _controlType, controlTypeKey);
    if (!_controlCustomProperties.isAbsent()) {
        coder.encodeValue(_controlCustomProperties, controlCustomPropertiesKey);
    }
    coder.encodeObject(_actionBar, actionBarKey);
    NQEncodeKeptText(coder, _styleClassName, styleClassKey);
    if (!_actionGroups.empty()) {
        coder.encodeObjectArray(_actionGroups, actionGroupsKey);
    }
    NQEncodeKeptText(coder, _layoutId, layoutIdKey);
}

bool NQWorkWithLayout::initWithCoder(NQKeyedUnarchiver& coder) {
    const std::optional<uint8_t> layoutType = NQDecodeOptionalUInt8(coder, layoutTypeKey);
    auto rootElement = NQDecodeOptionalObject<NQWorkWithLayoutElement>(coder, rootElementKey);
    auto controlType = NQDecodeNullableString(coder, controlTypeKey);
    NQValue controlCustomProperties = coder.decodeValue(controlCustomPropertiesKey);
    auto actionBar = NQDecodeOptionalObject<NQObject>(coder, actionBarKey);
    auto styleClassName = NQDecodeNullableString(coder, styleClassKey);
    auto layoutId = NQDecodeNullableString(coder, layoutIdKey);
    if (!layoutType || *layoutType > static_cast<uint8_t>(LayoutType::Edit) || !rootElement || !controlType ||
        !actionBar || !styleClassName || !layoutId) {
        return false;
    }
    if (coder.containsValueForKey(actionGroupsKey)) {
        auto actionGroups = coder.decodeObjectArray<NQObject>(actionGroupsKey);
        if (!actionGroups) {
            return false;
        }
        _actionGroups = std::move(*actionGroups);
    }
    _layoutType = static_cast<LayoutType>(*layoutType);
    _rootElement = std::move(*rootElement);
    _controlType = NQSharedValues::text(*controlType);
    _controlCustomProperties = NQSharedValues::value(controlCustomProperties);
    _actionBar = std::move(*actionBar);
    _styleClassName = NQSharedValues::text(*styleClassName);
    _layoutId = NQSharedValues::text(*layoutId);
    return true;
}
