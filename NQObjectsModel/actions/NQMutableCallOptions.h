#pragma once

#include "NQObjectsModel/actions/NQCallOptions.h"

// Call options that their holder fills in.
class NQMutableCallOptions : public NQCallOptions {
public:
    NQ_OBJECT_CLASS(NQMutableCallOptions)

    using NQCallOptions::NQCallOptions;

    void setEnterEffect(NQCallOptionEffect effect) { _enterEffect = effect; }
    void setCloseEffect(NQCallOptionEffect effect) { _closeEffect = effect; }
    void setType(NQCallOptionType type) { _type = type; }
    void setTargetName(std::optional<std::string> targetName) { _targetName = std::move(targetName); }
    void setTargetSize(NQCallOptionTargetSize size) { _targetSize = size; }
    void setTargetSizeCustomWidth(_nqLayoutDimension width) { _targetSizeCustomWidth = width; }
    void setTargetSizeCustomHeight(_nqLayoutDimension height) { _targetSizeCustomHeight = height; }
    void setHideTabs(bool hideTabs) { _hideTabs = hideTabs; }

    // Fills what these options leave unset from `other`: effects and type
    // that are unset, tabs that are shown, a default size, an absent or empty
    // target name; when `other` has a custom size, a custom width or height
    // of value 0 too. An unrecognised effect counts as set.
    void mergeWithOptions(const NQCallOptions& other);
};
