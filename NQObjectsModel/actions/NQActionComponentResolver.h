#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <functional>
#include <string>
#include <utility>

class NQReadContext;

// Finds, inside the metadata of an action, the metadata of its component
// actions (one object or a list): absent when it has none, an error when the
// metadata on the way is not what it should be. `place` is where the
// components are, relative to the action, as error paths show it.
class NQActionComponentResolver {
public:
    using Resolve = std::function<NQResult<NQValue>(NQReadContext& context, const NQValue& actionMetadata)>;

    NQActionComponentResolver(std::string place, Resolve resolve)
        : _place(std::move(place)), _resolve(std::move(resolve)) {}

    NQResult<NQValue> operator()(NQReadContext& context, const NQValue& actionMetadata) const {
        return _resolve(context, actionMetadata);
    }
    const std::string& place() const { return _place; }

private:
    std::string _place;
    Resolve _resolve;
};
