#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The objects that `read` (context, item -> NQResult<std::shared_ptr<T>>)
// makes of the items of a list found under `key`, in order, the key entered
// on the path; an item it answers with none is left out. The first error
// ends the read.
template <class T, class Read>
NQResult<std::vector<std::shared_ptr<T>>> NQReadItems(NQReadContext& context, std::string_view key,
                                                      const NQValue& items, Read&& read) {
    std::vector<std::shared_ptr<T>> objects;
    auto inKey = context.at(key);
    NQ_TRY_VOID(context.forEach(items, [&](const NQValue& item) -> std::optional<NQError> {
        if (std::shared_ptr<T> object = NQ_TRY(read(context, item))) {
            objects.push_back(std::move(object));
        }
        return std::nullopt;
    }));
    return objects;
}
