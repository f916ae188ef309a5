#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQReadContext;
class NQStyleKBObject;
class NQStyleObjectMetadataLoadInfo;
class NQValue;

// The style-object step of a load: the "themes" list names the style objects
// (themes and design systems), each read from its own document (lower-cased
// name + ".theme"). The dark themes and imported design systems they depend
// on are read too, listed or not, and the style objects are built in
// dependency order, so that a design system finds the ones it imports among
// those built before it.
class NQStyleObjectsReader {
public:
    NQStyleObjectsReader() = delete;

    // Reads the style objects into the theme and design-system tables, keyed
    // by lower-cased name, and names them (lower-cased, in building order) to
    // the resources.
    static std::optional<NQError> readStyleObjects(NQReadContext& context);

    // The style objects in building order; none read (and no error) without
    // a "themes" document or a "Themes" list. While the load is limited to
    // the settings' style object, only the entry of exactly that name (and
    // what it depends on) is read.
    static NQResult<std::vector<std::shared_ptr<NQStyleKBObject>>> loadStyleObjects(NQReadContext& context);

    // The infos (their closures computed) in an order where each comes after
    // every one it depends on; among those free to go, the earlier in the
    // given order goes first.
    static std::vector<std::shared_ptr<NQStyleObjectMetadataLoadInfo>>
    dependencyOrder(const std::vector<std::shared_ptr<NQStyleObjectMetadataLoadInfo>>& infos);
};
