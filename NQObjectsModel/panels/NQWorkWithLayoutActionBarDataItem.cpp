/*
 * Places a data element on an action bar. The element is handed in ready-made or decoded from an
 * archive, and this class adds only its storage, description and archive key to the base. Decoding
 * stops at the first part that fails, the base before the element.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarDataItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutActionBarDataItem)

namespace {
constexpr std::string_view dataElementKey = "dataElement.nq";
} // namespace

// There is no caption or image argument, since this kind derives from the base that has only a
// look.
NQWorkWithLayoutActionBarDataItem::NQWorkWithLayoutActionBarDataItem(
    std::shared_ptr<NQWorkWithLayoutElementData> dataElement, std::string controlName,
    std::shared_ptr<NQActionBarUIPositionDescriptor> position, Look look)
    : NQWorkWithLayoutActionBarItemWithBaseUIAction(std::move(controlName), std::move(position),
                                                    std::move(look)),
      _dataElement(std::move(dataElement)) {}

std::string NQWorkWithLayoutActionBarDataItem::description() const {
    return NQWorkWithLayoutActionBarItemWithBaseUIAction::description() +
           "\n\tdataElement: " + NQPanelObjectDescription(_dataElement);
}

void NQWorkWithLayoutActionBarDataItem::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutActionBarItemWithBaseUIAction::encodeWithCoder(coder);
    // The element may be null here, but an archive that yields none is refused by initWithCoder.
    coder.encodeObject(_dataElement, dataElementKey);
}

bool NQWorkWithLayoutActionBarDataItem::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutActionBarItemWithBaseUIAction::initWithCoder(coder)) {
        return false;
    }
    _dataElement = coder.decodeObjectOfClass<NQWorkWithLayoutElementData>(dataElementKey);
    return _dataElement != nullptr;
}
