#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/actions/NQActionComponentResolver.h"
#include "NQObjectsModel/actions/NQActionDescriptor.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQActionDescriptorBase;
class NQReadContext;

// Reads the metadata of one action into its descriptor, with its parameters
// and, recursively, its component actions. The kind of action is not named:
// it is told by which keys the metadata holds, tried in a fixed order. Field
// names resolve against the context's data elements; errors say where in the
// document they were met, and the first one ends the reading of the tree.
class NQActionReader {
public:
    NQActionReader() = delete;

    // Actions nested deeper than this inside what is being read are refused.
    // No parsed document nests this deep, so only metadata built in code
    // reaches it; the reading recurses once per level.
    static constexpr std::size_t maximumNesting = NQJSON::maximumDepth;

    // One action. None, without an error, for a call whose "@call" (or
    // "@Data") is no object reference: the call is dropped, and a line naming
    // it is logged. "Expected metadata for an action descriptor to be a JSON
    // object." for metadata that is no dictionary.
    static NQResult<std::shared_ptr<NQActionDescriptorBase>>
    actionDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata,
                                 const NQActionComponentResolver& resolver);

    // The values under the keys, in key order, when every key holds a string
    // or a dictionary; none otherwise.
    static std::optional<std::vector<NQValue>> tryReadValues(std::span<const std::string_view> keys,
                                                             const NQValue& metadata);

    // A resolver that follows the keys from the action's metadata; an empty
    // path finds nothing. "Expected metadata for an action component to be a
    // JSON object." when a value on the way is no dictionary.
    static NQActionComponentResolver
    componentActionsMetadataResolverWithKeyPath(std::vector<std::string> keyPath);

    // The component actions the first-level resolver finds in the metadata,
    // each read with the recursive resolver (the first-level one when none is
    // given), in metadata order; an empty list when there are none. A call
    // that is dropped is left out.
    static NQResult<NQActionDescriptor::Actions>
    componentActionDescriptorsFromMetadata(NQReadContext& context, const NQValue& metadata,
                                           const NQActionComponentResolver& firstLevelResolver,
                                           const NQActionComponentResolver* recursiveResolver = nullptr);

    // The body of a loop: a dictionary is the body; in a list the first
    // element is the body and the others are added after its own component
    // actions. "Found For block without actions" when no body action is read;
    // "Expected metadata for an action descriptor to be a JSON object." for
    // an empty list.
    static NQResult<std::shared_ptr<NQActionDescriptorBase>>
    forBlockActionDescriptorFromMetadata(NQReadContext& context, const NQValue& body,
                                         const NQActionComponentResolver& resolver);
};
