/*
 * Archives the two kinds of action-bar position and tells whether they still hold their defaults.
 * Each enum is stored as a small integer under its own key and is cast back only after its number
 * has been read. The overrides also call the base class, which holds no state now, so anything
 * added there would be included.
 */
#include "NQObjectsModel/actions/NQActionBarUIPositionDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionBarUIPositionPriorityBasedDescriptor)
NQ_REGISTER_CODING_CLASS(NQActionBarUIPositionCustomDescriptor)

namespace {
constexpr std::string_view priorityKey = "barUIPriority.nq";
constexpr std::string_view horizontalAlignKey = "barUIHorizontalAlign.nq";
constexpr std::string_view verticalAlignKey = "barUIVerticalAlign.nq";
} // namespace

// Asks the virtual getter, not the field, so a subclass that overrides barUIPriority is judged by
// the value it reports.
bool NQActionBarUIPositionPriorityBasedDescriptor::hasAllPropertiesValuesDefault() const {
    return barUIPriority() == NQActionBarUIPriority::Normal &&
           NQActionBarUIPositionDescriptor::hasAllPropertiesValuesDefault();
}

void NQActionBarUIPositionPriorityBasedDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionBarUIPositionDescriptor::encodeWithCoder(coder);
    // The enumerator's number is what gets stored, so renumbering the enum changes the meaning of
    // existing archives.
    coder.encodeInteger(static_cast<uint8_t>(_barUIPriority), priorityKey);
}

bool NQActionBarUIPositionPriorityBasedDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    auto priority = NQDecodeOptionalUInt8(coder, priorityKey);
    // An empty result here means a refused value, not a missing key, so the dereference below
    // needs this test.
    if (!NQActionBarUIPositionDescriptor::initWithCoder(coder) || !priority) {
        return false;
    }
    _barUIPriority = static_cast<NQActionBarUIPriority>(*priority);
    return true;
}

bool NQActionBarUIPositionCustomDescriptor::hasAllPropertiesValuesDefault() const {
    return barUIHorizontalAlign() == NQHorizontalAlign::Default &&
           barUIVerticalAlign() == NQVerticalAlign::Default &&
           NQActionBarUIPositionDescriptor::hasAllPropertiesValuesDefault();
}

void NQActionBarUIPositionCustomDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionBarUIPositionDescriptor::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<uint8_t>(_barUIHorizontalAlign), horizontalAlignKey);
    coder.encodeInteger(static_cast<uint8_t>(_barUIVerticalAlign), verticalAlignKey);
}

bool NQActionBarUIPositionCustomDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    auto horizontal = NQDecodeOptionalUInt8(coder, horizontalAlignKey);
    auto vertical = NQDecodeOptionalUInt8(coder, verticalAlignKey);
    // Both numbers are held in locals until this test passes; when one is refused, neither
    // alignment changes.
    if (!NQActionBarUIPositionDescriptor::initWithCoder(coder) || !horizontal || !vertical) {
        return false;
    }
    _barUIHorizontalAlign = static_cast<NQHorizontalAlign>(*horizontal);
    _barUIVerticalAlign = static_cast<NQVerticalAlign>(*vertical);
    return true;
}
