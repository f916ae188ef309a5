/*
 * Puts a whole action bar behind a single item of another bar. The nested bar is shared rather
 * than copied, and is handed out through the general bar interface. Archiving nests in the same
 * way: the base's keys come first, then the bar as an object of its own.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarGroupItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBar.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutActionBarGroupItem)

namespace {
constexpr std::string_view actionGroupKey = "actionGroupDesc.nq";
} // namespace

NQWorkWithLayoutActionBarGroupItem::NQWorkWithLayoutActionBarGroupItem(
    std::shared_ptr<NQWorkWithLayoutActionBar> actionGroup, std::string controlName,
    std::shared_ptr<NQActionBarUIPositionDescriptor> position, CaptionAndImages captionAndImages, Look look)
    : NQWorkWithLayoutActionBarItemWithUIAction(std::move(controlName), std::move(position),
                                                std::move(captionAndImages), std::move(look)),
      _actionGroup(std::move(actionGroup)) {}

std::shared_ptr<NQLayoutActionBar> NQWorkWithLayoutActionBarGroupItem::layoutActionBarGroup() const {
    // The conversion to the interface needs the full type of the bar, which the header only
    // forward-declares, so the body has to stay in this file. The caller becomes a co-owner of the
    // bar.
    return _actionGroup;
}

std::string NQWorkWithLayoutActionBarGroupItem::description() const {
    return NQWorkWithLayoutActionBarItemWithUIAction::description() +
           "\n\tactionGroup: " + NQPanelObjectDescription(_actionGroup);
}

void NQWorkWithLayoutActionBarGroupItem::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutActionBarItemWithUIAction::encodeWithCoder(coder);
    coder.encodeObject(_actionGroup, actionGroupKey);
}

bool NQWorkWithLayoutActionBarGroupItem::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutActionBarItemWithUIAction::initWithCoder(coder)) {
        return false;
    }
    _actionGroup = coder.decodeObjectOfClass<NQWorkWithLayoutActionBar>(actionGroupKey);
    // An item without its bar counts as a failed decode, even when the base was read well.
    return _actionGroup != nullptr;
}
