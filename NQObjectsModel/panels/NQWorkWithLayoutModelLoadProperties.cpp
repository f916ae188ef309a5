#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadProperties.h"

#include "NQFoundation/utilities/NQUtilities.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using Properties = NQWorkWithLayoutModelLoadProperties;

constexpr std::array<std::pair<std::string_view, Properties::ModeType>, 3> modeNames{{
    {"View", Properties::ModeType::View},
    {"Edit", Properties::ModeType::Edit},
    {"Any Mode", Properties::ModeType::AnyMode},
}};

constexpr std::array<std::pair<std::string_view, NQInterfaceOrientation>, 3> orientationNames{{
    {"Portrait", NQInterfaceOrientation::Portrait},
    {"Landscape", NQInterfaceOrientation::Landscape},
    {"Any Orientation", NQInterfaceOrientation::Any},
}};

template <typename Code, std::size_t count>
std::optional<Code> codeNamed(const std::array<std::pair<std::string_view, Code>, count>& names,
                              const NQValue& value) {
    const std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    if (!text) {
        return std::nullopt;
    }
    for (const auto& [name, code] : names) {
        if (*text == name) {
            return code;
        }
    }
    return std::nullopt;
}

// The lower of two codes first, the "any" code last.
int compareCodes(uint8_t first, uint8_t second, uint8_t any) {
    if (first == second) {
        return 0;
    }
    if (first == any || second == any) {
        return first == any ? 1 : -1;
    }
    return first < second ? -1 : 1;
}

} // namespace

NQWorkWithLayoutModelLoadProperties::NQWorkWithLayoutModelLoadProperties(ModeType modeType,
                                                                         uint64_t platformIndex,
                                                                         NQInterfaceOrientation orientation,
                                                                         NQValue metadata)
    : _modeType(modeType), _platformIndex(platformIndex), _orientation(orientation),
      _metadata(std::move(metadata)) {}

std::shared_ptr<NQWorkWithLayoutModelLoadProperties>
NQWorkWithLayoutModelLoadProperties::layoutModelLoadPropertiesFromMetadata(
    const NQValue& metadata, const std::vector<std::string>& validPlatformNames) {
    if (!metadata.isDictionary()) {
        return nullptr;
    }
    const std::optional<ModeType> mode = codeNamed(modeNames, metadata["@Type"]);
    if (!mode) {
        return nullptr;
    }
    uint64_t platformIndex = validPlatformNames.size();
    if (const auto platform = NQUtilities::nonEmptyStringFromObject(metadata["@Platform"])) {
        const auto found = std::ranges::find(validPlatformNames, *platform);
        if (found == validPlatformNames.end()) {
            return nullptr;
        }
        platformIndex = static_cast<uint64_t>(found - validPlatformNames.begin());
    }
    const std::optional<NQInterfaceOrientation> orientation =
        codeNamed(orientationNames, metadata["@Orientation"]);
    if (!orientation) {
        return nullptr;
    }
    return std::make_shared<NQWorkWithLayoutModelLoadProperties>(*mode, platformIndex, *orientation,
                                                                 metadata);
}

bool NQWorkWithLayoutModelLoadProperties::coversPortrait() const {
    return _orientation == NQInterfaceOrientation::Portrait || _orientation == NQInterfaceOrientation::Any;
}

bool NQWorkWithLayoutModelLoadProperties::coversLandscape() const {
    return _orientation == NQInterfaceOrientation::Landscape || _orientation == NQInterfaceOrientation::Any;
}

int NQWorkWithLayoutModelLoadProperties::compare(const NQWorkWithLayoutModelLoadProperties* other) const {
    if (!other) {
        return -1;
    }
    if (_platformIndex != other->_platformIndex) {
        return _platformIndex < other->_platformIndex ? -1 : 1;
    }
    if (int byMode = compareCodes(static_cast<uint8_t>(_modeType), static_cast<uint8_t>(other->_modeType),
                                  static_cast<uint8_t>(ModeType::AnyMode))) {
        return byMode;
    }
    return compareCodes(static_cast<uint8_t>(_orientation), static_cast<uint8_t>(other->_orientation),
                        static_cast<uint8_t>(NQInterfaceOrientation::Any));
}

std::string NQWorkWithLayoutModelLoadProperties::description() const {
    return "<" + NQObject::description() + "\n\tmodeType: " + std::to_string(static_cast<int>(_modeType)) +
           "\n\tplatformIndex: " + std::to_string(_platformIndex) +
           "\n\torientation: " + std::to_string(static_cast<int>(_orientation)) +
           "\n\tmetadata: " + _metadata.description() + ">";
}
