#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQValue;
class NQWorkWithLayoutElementAlignmentHelper;
class NQWorkWithLayoutElementContainerLayoutHelper;
class NQWorkWithLayoutElementExpandableBoundsHelper;

// The readers layout elements share. Metadata is a dictionary; anything else
// counts as none. Records equal to the defaults are none; equal alignment and
// expandable-bounds records are one shared instance, as they never change.
class NQWorkWithLayoutElementMetadataHelper {
public:
    // A model error (code 0) saying the text, followed by " for control
    // '<name>'" when the control name is known.
    static NQError defaultModelErrorWithDeveloperDescription(std::string_view developerDescription);
    static NQError defaultModelErrorWithDeveloperDescription(std::string_view developerDescription,
                                                             const std::optional<std::string>& controlName);
    // "@hAlign" and "@vAlign".
    static std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper>
    workWithLayoutElementAlignmentHelperFromMetadata(const NQLayoutElementMetadata& metadata);
    // "@AutoGrow".
    static bool workWithLayoutElementAutoGrowFromMetadata(const NQLayoutElementMetadata& metadata,
                                                          bool defaultValue);
    // "@pullToRefresh", "@inverseLoad", "@enableMultipleSelection"; false by default.
    static bool workWithLayoutElementPullToRefreshFromMetadata(const NQLayoutElementMetadata& metadata);
    static bool workWithLayoutElementInverseLoadingFromMetadata(const NQLayoutElementMetadata& metadata);
    static bool
    workWithLayoutElementEnableMultipleSelectionFromMetadata(const NQLayoutElementMetadata& metadata);
    // "@width", "@height", "@FixedWidthSum", "@FixedHeightSum".
    static std::shared_ptr<NQWorkWithLayoutElementContainerLayoutHelper>
    workWithLayoutElementContainerLayoutHelperFromMetadata(const NQLayoutElementMetadata& metadata);
    // "@expandBounds", "@expandDirection", "@expandLimit", over the given
    // defaults (2, 15, 1 when none are given).
    static std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper>
    workWithLayoutElementExpandableBoundsHelperFromMetadata(const NQLayoutElementMetadata& metadata);
    static std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper>
    workWithLayoutElementExpandableBoundsHelperFromMetadata(const NQLayoutElementMetadata& metadata,
                                                            uint8_t defaultBounds, uint8_t defaultDirection,
                                                            uint8_t defaultLimit);
};
