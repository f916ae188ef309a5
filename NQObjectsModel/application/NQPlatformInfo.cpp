/*
 * Selects platform entries that fit a device and orders them by preference. fittingPlatformInfo
 * checks OS, device kind, version and size, and builds an entry only if all of them fit; compare
 * then decides between entries by the first difference in OS, kind, size type, custom bounds and
 * minimum version. The first takes the device as a parameter, while compare asks for the current
 * device itself, so the two refer to the same device only when the parameter describes the current
 * one.
 */
#include "NQObjectsModel/application/NQPlatformInfo.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <algorithm>

namespace {

// Ranks of the ordering: a lower rank comes first; equal ranks go on to the next step.
int osRank(NQPlatformOSType type) {
    switch (type) {
    case NQPlatformOSType::iOS:
        return 0;
    case NQPlatformOSType::All:
        return 1;
    default:
        return 2;
    }
}

int deviceKindRank(NQPlatformDeviceKind kind) {
    // Tested ahead of the switch so that the current kind ranks first even if it has a case of its
    // own below.
    if (kind == NQPlatformInfo::currentDeviceKind()) {
        return 0;
    }
    switch (kind) {
    case NQPlatformDeviceKind::All:
        return 1;
    case NQPlatformDeviceKind::Other:
        return 2;
    default:
        return 3;
    }
}

int sizeTypeRank(NQPlatformSizeType type, NQPlatformSizeType currentSizeType) {
    // With Small as the current size the ranks are Custom 0, Small 1, All 2, Other 3 and Large 4.
    if (type == NQPlatformSizeType::Custom) {
        return 0;
    }
    if (type == currentSizeType) {
        return 1;
    }
    switch (type) {
    case NQPlatformSizeType::All:
        return 2;
    case NQPlatformSizeType::Other:
        return 3;
    default:
        return 4;
    }
}

int compareRanks(int selfRank, int otherRank) {
    return selfRank < otherRank ? -1 : selfRank > otherRank ? 1 : 0;
}

// Larger first (-1 when self is larger), or smaller first.
int largerFirst(uint64_t self, uint64_t other) {
    // Compares instead of subtracting, because an unsigned difference would wrap and lose its
    // sign.
    return self == other ? 0 : self > other ? -1 : 1;
}

int smallerFirst(uint64_t self, uint64_t other) {
    return self == other ? 0 : self < other ? -1 : 1;
}

bool boundHolds(const NQPlatformBound& bound, double side) {
    // Both ends are inclusive: a bound of 320 to 400 holds for 320 and 400 but not for 400.5.
    return side >= static_cast<double>(bound.minimum) && side <= static_cast<double>(bound.maximum);
}

std::string unsignedText(uint64_t value) {
    return std::to_string(value);
}

} // namespace

NQPlatformDevice NQPlatformDevice::current() {
    NQScreenSize screen = NQMainScreenSize();
    // Taking the smaller and larger side makes the result independent of rotation: 400 by 800 and
    // 800 by 400 both give 400 and 800.
    return {NQPlatformInfo::currentDeviceKind(), NQPlatformInfo::currentDeviceSizeType(),
            NQUtilities::deviceSystemVersion(), std::min(screen.width, screen.height),
            std::max(screen.width, screen.height)};
}

// Bounds are kept only for the Custom size type; for other types the ones passed are replaced by
// default values.
NQPlatformInfo::NQPlatformInfo(std::string name, NQPlatformOSType osType, std::optional<uint64_t> osVersion,
                               NQPlatformDeviceKind deviceKind, NQPlatformSizeType sizeType,
                               NQPlatformCustomSizeConstraints customSizeConstraints, NQValue metadata)
    : _name(std::move(name)), _osType(osType), _osVersion(osVersion), _deviceKind(deviceKind),
      _sizeType(sizeType),
      _customSizeConstraints(sizeType == NQPlatformSizeType::Custom ? customSizeConstraints
                                                                    : NQPlatformCustomSizeConstraints{}),
      _metadata(std::move(metadata)) {}

NQPlatformSizeType NQPlatformInfo::currentDeviceSizeType() {
    return NQUtilities::currentDeviceIPAD() ? NQPlatformSizeType::Large : NQPlatformSizeType::Small;
}

std::shared_ptr<NQPlatformInfo> NQPlatformInfo::fittingPlatformInfo(
    std::string name, NQPlatformOSType osType, std::optional<uint64_t> osVersion,
    NQPlatformDeviceKind deviceKind, NQPlatformSizeType sizeType,
    NQPlatformCustomSizeConstraints customSizeConstraints, NQValue metadata, const NQPlatformDevice& device) {
    if (osType != NQPlatformOSType::All && osType != NQPlatformOSType::iOS) {
        return nullptr;
    }
    if (deviceKind != NQPlatformDeviceKind::All && deviceKind != device.deviceKind) {
        return nullptr;
    }
    // The minimum version is tested only for iOS entries, and an equal version fits. An entry for
    // All keeps its version untested, yet compare still uses it for ordering.
    if (osType == NQPlatformOSType::iOS && osVersion && *osVersion > device.systemVersion) {
        return nullptr;
    }
    // A custom entry is judged by its bounds alone, both of which must hold, and not by the
    // device's size type.
    if (sizeType == NQPlatformSizeType::Custom) {
        if (!boundHolds(customSizeConstraints.shortestBound, device.shortestSide) ||
            !boundHolds(customSizeConstraints.longestBound, device.longestSide)) {
            return nullptr;
        }
    } else if (sizeType != NQPlatformSizeType::All && sizeType != device.sizeType) {
        return nullptr;
    }
    // All is stored as All and not narrowed to the device's value, because compare ranks a general
    // entry behind one that names the device's kind or size.
    NQPlatformDeviceKind storedKind =
        deviceKind == NQPlatformDeviceKind::All ? deviceKind : device.deviceKind;
    NQPlatformSizeType storedSize =
        sizeType == NQPlatformSizeType::Custom || sizeType == NQPlatformSizeType::All ? sizeType
                                                                                      : device.sizeType;
    return std::make_shared<NQPlatformInfo>(std::move(name), osType, osVersion, storedKind, storedSize,
                                            customSizeConstraints, std::move(metadata));
}

// A negative result puts this entry first, so a null other goes last. Each step returns only when
// its order is not zero, and otherwise leaves the decision to the next.
int NQPlatformInfo::compare(const std::shared_ptr<const NQPlatformInfo>& other) const {
    if (!other) {
        return -1;
    }
    if (int order = compareRanks(osRank(_osType), osRank(other->_osType))) {
        return order;
    }
    if (int order = compareRanks(deviceKindRank(_deviceKind), deviceKindRank(other->_deviceKind))) {
        return order;
    }
    NQPlatformSizeType currentSize = currentDeviceSizeType();
    if (int order =
            compareRanks(sizeTypeRank(_sizeType, currentSize), sizeTypeRank(other->_sizeType, currentSize))) {
        return order;
    }
    // The narrower range is preferred, one limit at a time: a shortest minimum of 600 goes before
    // 320 whatever the other limits are, and if the minimums are equal, a shortest maximum of 700
    // goes before 900.
    if (_sizeType == NQPlatformSizeType::Custom && other->_sizeType == NQPlatformSizeType::Custom) {
        const NQPlatformCustomSizeConstraints& mine = _customSizeConstraints;
        const NQPlatformCustomSizeConstraints& theirs = other->_customSizeConstraints;
        for (int order : {largerFirst(mine.shortestBound.minimum, theirs.shortestBound.minimum),
                          smallerFirst(mine.shortestBound.maximum, theirs.shortestBound.maximum),
                          largerFirst(mine.longestBound.minimum, theirs.longestBound.minimum),
                          smallerFirst(mine.longestBound.maximum, theirs.longestBound.maximum)}) {
            if (order) {
                return order;
            }
        }
    }
    // The higher minimum version first; entries without one last, and equal among themselves.
    if (_osVersion.has_value() != other->_osVersion.has_value()) {
        return _osVersion ? -1 : 1;
    }
    // Here either both entries have a version or neither has, so testing this one is enough before
    // reading both.
    return _osVersion ? largerFirst(*_osVersion, *other->_osVersion) : 0;
}

std::string NQPlatformInfo::description() const {
    const NQPlatformCustomSizeConstraints& bounds = _customSizeConstraints;
    // The OS, kind and size appear as enumerator numbers, and the bounds are printed for every
    // size type, with default values unless it is Custom.
    return NQObject::description() + "\n\tname: " + _name +
           "\n\tos: " + unsignedText(static_cast<uint8_t>(_osType)) +
           "\n\tversion: " + (_osVersion ? unsignedText(*_osVersion) : std::string("(null)")) +
           "\n\tkind: " + unsignedText(static_cast<uint8_t>(_deviceKind)) +
           "\n\tsize: " + unsignedText(static_cast<uint8_t>(_sizeType)) +
           "\n\tmin shortest bound: " + unsignedText(bounds.shortestBound.minimum) +
           "\n\tmax shortest bound: " + unsignedText(bounds.shortestBound.maximum) +
           "\n\tmin longuest bound: " + unsignedText(bounds.longestBound.minimum) +
           "\n\tmax longuest bound: " + unsignedText(bounds.longestBound.maximum);
}
