#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/application/NQInterfaceOrientation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The selection keys of one layout variant: its mode, the index of its
// platform among the application's valid platform names, its orientation,
// and the variant's metadata. Variants sort by platform first (one that names
// no platform after all that do), then mode (View, Edit, Any Mode), then
// orientation (Portrait, Landscape, Any Orientation).
class NQWorkWithLayoutModelLoadProperties : public NQObject {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutModelLoadProperties)

    enum class ModeType : uint8_t {
        View = 0,
        Edit = 1,
        AnyMode = 2,
    };

    NQWorkWithLayoutModelLoadProperties(ModeType modeType, uint64_t platformIndex,
                                        NQInterfaceOrientation orientation, NQValue metadata);

    // None for metadata that is no dictionary, lacks "@Type" or
    // "@Orientation" or has a value of them that is none of the three, or
    // names a "@Platform" that is not among the valid names.
    static std::shared_ptr<NQWorkWithLayoutModelLoadProperties>
    layoutModelLoadPropertiesFromMetadata(const NQValue& metadata,
                                          const std::vector<std::string>& validPlatformNames);

    ModeType modeType() const { return _modeType; }
    uint64_t platformIndex() const { return _platformIndex; }
    NQInterfaceOrientation orientation() const { return _orientation; }
    const NQValue& metadata() const { return _metadata; }

    // The variant's portrait or landscape layouts come from it.
    bool coversPortrait() const;
    bool coversLandscape() const;

    // -1 when this variant sorts before the other (always before none), 0 when
    // they tie, 1 when after.
    int compare(const NQWorkWithLayoutModelLoadProperties* other) const;

    std::string description() const override;

private:
    ModeType _modeType;
    uint64_t _platformIndex;
    NQInterfaceOrientation _orientation;
    NQValue _metadata;
};
