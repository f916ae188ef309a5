#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

enum class NQPlatformOSType : uint8_t {
    Other = 0,
    All = 1,
    iOS = 2,
};

enum class NQPlatformDeviceKind : uint8_t {
    Other = 0,
    All = 1,
    PhoneOrTablet = 2,
    TV = 3,
    Watch = 4,
};

enum class NQPlatformSizeType : uint8_t {
    Other = 0,
    All = 1,
    Small = 2,
    Medium = 3,
    Large = 4,
    Custom = 5,
};

// Screen bounds in points; the largest value means no maximum.
struct NQPlatformBound {
    static constexpr uint64_t noMaximum = std::numeric_limits<uint64_t>::max();

    uint64_t minimum = 0;
    uint64_t maximum = noMaximum;

    friend bool operator==(const NQPlatformBound&, const NQPlatformBound&) = default;
};

struct NQPlatformCustomSizeConstraints {
    NQPlatformBound shortestBound;
    NQPlatformBound longestBound;

    friend bool operator==(const NQPlatformCustomSizeConstraints&,
                           const NQPlatformCustomSizeConstraints&) = default;
};

// What an entry is checked against: the running device, read once per reading of the settings.
struct NQPlatformDevice {
    NQPlatformDeviceKind deviceKind = NQPlatformDeviceKind::PhoneOrTablet;
    NQPlatformSizeType sizeType = NQPlatformSizeType::Small;
    // The system version in the foundation's numeric version form.
    uint64_t systemVersion = 0;
    // The main screen's shorter and longer side, in points.
    double shortestSide = 0;
    double longestSide = 0;

    static NQPlatformDevice current();
};

// One entry of the settings document's platform list, reduced to what decides
// whether it fits the device and in which order fitting entries are consulted.
class NQPlatformInfo : public NQObject {
public:
    NQ_OBJECT_CLASS(NQPlatformInfo)

    // Constraints other than for a custom size type are replaced by "no bounds".
    NQPlatformInfo(std::string name, NQPlatformOSType osType, std::optional<uint64_t> osVersion,
                   NQPlatformDeviceKind deviceKind, NQPlatformSizeType sizeType,
                   NQPlatformCustomSizeConstraints customSizeConstraints, NQValue metadata);

    // The entry made from these values when it fits the device, stored with
    // the device's kind unless it was for all kinds, and with the device's size
    // type unless it was for all sizes or custom; none when it does not fit.
    // It fits when it is for all systems or iOS (with a minimum version not
    // above the device's), for all kinds or the device's kind, and for all
    // sizes, the device's size type, or custom bounds that hold the screen.
    static std::shared_ptr<NQPlatformInfo>
    fittingPlatformInfo(std::string name, NQPlatformOSType osType, std::optional<uint64_t> osVersion,
                        NQPlatformDeviceKind deviceKind, NQPlatformSizeType sizeType,
                        NQPlatformCustomSizeConstraints customSizeConstraints, NQValue metadata,
                        const NQPlatformDevice& device);

    // Always phone or tablet.
    static NQPlatformDeviceKind currentDeviceKind() { return NQPlatformDeviceKind::PhoneOrTablet; }
    // Large on a tablet, else small.
    static NQPlatformSizeType currentDeviceSizeType();

    const std::string& name() const { return _name; }
    NQPlatformOSType osType() const { return _osType; }
    const std::optional<uint64_t>& osVersion() const { return _osVersion; }
    NQPlatformDeviceKind deviceKind() const { return _deviceKind; }
    NQPlatformSizeType sizeType() const { return _sizeType; }
    const NQPlatformCustomSizeConstraints& customSizeConstraints() const { return _customSizeConstraints; }
    // The entry as it stood in the document.
    const NQValue& metadata() const { return _metadata; }

    // -1 when this entry is consulted before the other, 1 after, 0 when
    // either may come first. iOS entries come before entries for all systems,
    // then the device's kind, then custom sizes (the tighter bounds first),
    // the device's size type, all sizes; then the higher minimum version,
    // entries without a version last. A strict weak ordering, so sorting with
    // it is defined; none as the other entry orders after this one.
    int compare(const std::shared_ptr<const NQPlatformInfo>& other) const;

    std::string description() const override;

private:
    std::string _name;
    NQPlatformOSType _osType;
    std::optional<uint64_t> _osVersion;
    NQPlatformDeviceKind _deviceKind;
    NQPlatformSizeType _sizeType;
    NQPlatformCustomSizeConstraints _customSizeConstraints;
    NQValue _metadata;
};
