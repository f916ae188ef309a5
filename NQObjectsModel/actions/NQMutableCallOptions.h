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
};
